#pragma once

#include "core/channelrecord.h"
#include "core/typenumch.h"

#include <QList>
#include <QString>

#include <memory>

// The simulated device's settings: every field the full-state dump carries,
// and what single commands set besides (link groups, presets, device id).
struct SimState
{
    static constexpr int channelCount = ChannelIndex::generator + 1;  // inputs, outputs, generator
    static constexpr int linkLists = 12;

    ChannelRecord channels[channelCount];
    QList<TypeNumCH> linkGroups[linkLists];
    QString presetNames[ModelLimits::presetSlots];
    quint8 currentMode = 0;
    quint8 deviceId = 0;
    quint8 generatorType = 0;
    quint8 generatorMute = 0;
    quint8 generatorLevel = 0;
    quint8 sweepTime = 0;
    quint16 generatorFrequency = 0;
    quint8 generatorRouting[ModelLimits::outputs] = {};
    bool online = false;

    // What a device fresh from the factory holds: flat equalizers at the
    // usual centre frequencies, stereo routing, names "INPUT A" .. "OUTPUT 8".
    static SimState factoryDefaults();

    // The record of a device address, or null for an address the device lacks.
    ChannelRecord *record(quint8 type, quint8 number);
};

// Lends the simulated state to the process-wide state model for the codec's
// dump builder and parser, which work on AllData: holds the model's lock,
// puts the device's state in, and on destruction takes it back out and
// restores what the model held before. So the simulator can share a process
// with a host (as in tests) without either seeing the other's state.
class SimModelLease
{
public:
    explicit SimModelLease(SimState &state);
    ~SimModelLease();
    SimModelLease(const SimModelLease &) = delete;
    SimModelLease &operator=(const SimModelLease &) = delete;

    // Copies between a state and the model (caller holds the model's lock).
    static void copyToModel(const SimState &state);
    static void copyFromModel(SimState &state);

private:
    SimState &m_state;
    std::unique_ptr<SimState> m_saved;  // the model's own state meanwhile
};

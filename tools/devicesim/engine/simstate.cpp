/*
 * Builds the factory state, finds the record of a device address, and exchanges a SimState with
 * the process-wide AllData. A lease saves the model, loads the device's state, and undoes both
 * when it ends, holding the model's lock throughout. The two copy functions list their fields by
 * hand and mirror each other, so a field added to one has to be added to the other.
 */
#include "devicesim/engine/simstate.h"

#include "core/alldata.h"

namespace {

const int peqFrequencies[15] = {40, 63, 100, 160, 250, 400, 620, 1000, 1600, 2500, 4000, 6300, 10000, 14000, 16000};
const int deqFrequencies[5] = {50, 155, 512, 2000, 7508};
const int geqFrequencies[31] = {20, 25, 31, 40, 50, 63, 80, 100, 125, 160, 200, 250, 315, 400, 500, 630,
                                800, 1000, 1250, 1600, 2000, 2500, 3150, 4000, 5000, 6300, 8000, 10000,
                                12500, 16000, 20000};
constexpr qint16 flatGain = 400;  // gain code of 0 dB

// Sets the first bands entries, so frequencies must hold at least that many values. The block as a
// whole is marked bypassed while its bands are not; entries past bandCount are left as they were.
void flatBlock(EqBlock &block, int bands, const int *frequencies, quint8 q)
{
    block.hpFreq = 20;
    block.lpFreq = 20000;
    block.hpType = 0;
    block.lpType = 0;
    block.bypass = 1;
    block.bandCount = bands;
    for (int b = 0; b < bands; ++b) {
        block.gain[b] = flatGain;
        block.q[b] = q;
        block.freq[b] = frequencies[b];
        block.type[b] = 0;
        block.bandBypass[b] = 0;
    }
}

}  // namespace

SimState SimState::factoryDefaults()
{
    SimState s;
    static const char *const names[12] = {"INPUT A", "INPUT B", "INPUT C", "INPUT D",
                                          "OUTPUT 1", "OUTPUT 2", "OUTPUT 3", "OUTPUT 4",
                                          "OUTPUT 5", "OUTPUT 6", "OUTPUT 7", "OUTPUT 8"};
    for (int i = 0; i < 12; ++i) {
        ChannelRecord &r = s.channels[i];
        r.name = QString::fromLatin1(names[i]);
        flatBlock(r.peq, 15, peqFrequencies, 10);
        flatBlock(r.deq, 5, deqFrequencies, 6);
        flatBlock(r.geq, 31, geqFrequencies, 43);
        for (auto &band : r.deqDynamics) {
            band[0] = 100;  // threshold
            band[1] = 1;    // mode
            band[2] = 1;    // ratio
            band[3] = 1;    // attack
            band[4] = 1;    // release
        }
        r.comp[0] = 85;     // threshold
        r.comp[5] = 68;     // gain
        // An output gets FIR settings, an input its routing row. There j counts from 0, so INPUT A
        // feeds j = 0, 2, 4 and 6, which are OUTPUT 1, 3, 5 and 7, while INPUT C and D feed none.
        if (i >= ChannelIndex::firstOutput) {
            r.fir.mode = 0;
            r.fir.lowFreq = 20;
            r.fir.highFreq = 20000;
            r.fir.attenuation = 21;
            r.fir.taps = 256;
        } else {
            // Stereo: A to the odd outputs, B to the even ones.
            for (int j = 0; j < ModelLimits::outputs; ++j)
                r.matrix[j] = (i == 0 && j % 2 == 0) || (i == 1 && j % 2 == 1) ? 1 : 0;
        }
    }
    for (QString &name : s.presetNames)
        name = QStringLiteral("UserPreset");
    s.generatorLevel = 20;
    s.generatorFrequency = 1000;
    return s;
}

// The number counts within its type: output 2 is the record at firstOutput + 2. The pointer leads
// into this state and is good only as long as the state lives.
ChannelRecord *SimState::record(quint8 type, quint8 number)
{
    if (type == ChannelIndex::typeInput && number < 4)
        return &channels[ChannelIndex::firstInput + number];
    if (type == ChannelIndex::typeOutput && number < ModelLimits::outputs)
        return &channels[ChannelIndex::firstOutput + number];
    if (type == ChannelIndex::typeGenerator && number == 0)
        return &channels[ChannelIndex::generator];
    return nullptr;
}

void SimModelLease::copyToModel(const SimState &state)
{
    for (int i = 0; i < SimState::channelCount; ++i)
        AllData::channels[i] = state.channels[i];
    for (int i = 0; i < SimState::linkLists; ++i)
        AllData::linkGroups[i] = state.linkGroups[i];
    for (int i = 0; i < ModelLimits::presetSlots; ++i)
        AllData::presetNames[i] = state.presetNames[i];
    AllData::currentMode = state.currentMode;
    AllData::deviceId = state.deviceId;
    AllData::generatorType = state.generatorType;
    AllData::generatorMute = state.generatorMute;
    AllData::generatorLevel = state.generatorLevel;
    AllData::sweepTime = state.sweepTime;
    AllData::generatorFrequency = state.generatorFrequency;
    for (int j = 0; j < ModelLimits::outputs; ++j)
        AllData::generatorRouting[j] = state.generatorRouting[j];
}

// A field that is copied in but not back here would lose what the parser changed during a lease.
void SimModelLease::copyFromModel(SimState &state)
{
    for (int i = 0; i < SimState::channelCount; ++i)
        state.channels[i] = AllData::channels[i];
    for (int i = 0; i < SimState::linkLists; ++i)
        state.linkGroups[i] = AllData::linkGroups[i];
    for (int i = 0; i < ModelLimits::presetSlots; ++i)
        state.presetNames[i] = AllData::presetNames[i];
    state.currentMode = AllData::currentMode;
    state.deviceId = AllData::deviceId;
    state.generatorType = AllData::generatorType;
    state.generatorMute = AllData::generatorMute;
    state.generatorLevel = AllData::generatorLevel;
    state.sweepTime = AllData::sweepTime;
    state.generatorFrequency = AllData::generatorFrequency;
    for (int j = 0; j < ModelLimits::outputs; ++j)
        state.generatorRouting[j] = AllData::generatorRouting[j];
}

SimModelLease::SimModelLease(SimState &state) : m_state(state), m_saved(std::make_unique<SimState>())
{
    // The lock comes before the first copy, since another thread could otherwise change the model
    // halfway through it.
    AllData::mutex().lock();
    // The model has to be saved before it is overwritten; in the other order m_saved would hold
    // the device's state and the model's own would be lost.
    copyFromModel(*m_saved);
    copyToModel(m_state);
}

SimModelLease::~SimModelLease()
{
    // The device's state is taken out before the saved one goes in, and the lock is released last,
    // so the next holder of the lock finds the model as it was before the lease.
    copyFromModel(m_state);
    copyToModel(*m_saved);
    AllData::mutex().unlock();
}

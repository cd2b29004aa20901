#pragma once

#include <QString>
#include <QtGlobal>

namespace ModelLimits {
constexpr int bandsPerBlock = 31;
constexpr int peqBands = 15;         // the parametric equalizer's bands in a section
constexpr int coefficientsPerOutput = 600;
constexpr int linkGroupLists = 32;
constexpr int presetSlots = 32;
constexpr int outputs = 8;
constexpr int deqBands = 5;
}

// Second index of ChannelRecord::deqDynamics[band][...].
namespace DeqParam {
constexpr int threshold = 0;
constexpr int mode = 1;
constexpr int ratio = 2;
constexpr int attack = 3;
constexpr int release = 4;
}

// Indexes into ChannelRecord::gate and ChannelRecord::comp.
namespace GateParam {
constexpr int level = 0, attack = 1, hold = 2, release = 3, sub1 = 4;
}
namespace CompParam {
constexpr int threshold = 0, ratio = 1, attack = 2, release = 3, sub1 = 4, gain = 5, mode = 6;
}

// One equalizer block: parametric (15 bands), dynamic (5) or graphic (31).
struct EqBlock
{
    qint32 hpFreq = 0;
    qint32 lpFreq = 0;
    quint8 hpType = 0;
    quint8 lpType = 0;
    quint8 bypass = 0;
    qint16 gain[ModelLimits::bandsPerBlock] = {};
    quint8 q[ModelLimits::bandsPerBlock] = {};      // Q x 10, 3..150
    qint32 freq[ModelLimits::bandsPerBlock] = {};
    quint8 type[ModelLimits::bandsPerBlock] = {};
    quint8 bandBypass[ModelLimits::bandsPerBlock] = {};
    qint32 bandCount = 0;
};

// FIR filter of one output.
struct FirBlock
{
    qint32 lowFreq = 0;
    qint32 highFreq = 0;
    quint8 mode = 0;             // 0 bypass .. 5 coefficients from a file
    quint8 attenuationIndex = 0; // for the FIR page only, never sent
    quint8 window = 0;
    quint8 attenuation = 0;
    quint16 taps = 0;
    quint16 coefCount = 0;       // at most 600
    float coefficients[ModelLimits::coefficientsPerOutput] = {};
};

// State of one channel. Field order follows the device's parameter blocks.
struct ChannelRecord
{
    quint8 gain = 0;
    quint8 mute = 0;
    quint8 param09 = 0;
    quint8 phase = 0;
    qint16 delay = 0;            // 0.1 ms units
    quint8 gate[5] = {};         // level, attack, hold, release, sub-selector 1
    quint8 comp[7] = {};         // threshold, ratio, attack, release, sub 1, gain, mode
    quint8 matrix[8] = {};       // inputs only: 1 = routed to output j + 1
    quint8 delayBypass = 0;
    quint8 linkGroup = 0;        // 0 = not linked, else lowest member's index + 1
    quint8 deqDynamics[ModelLimits::deqBands][5] = {}; // threshold, mode, ratio, attack, release
    qint16 deqMeter[ModelLimits::deqBands] = {};
    EqBlock peq;
    EqBlock deq;
    EqBlock geq;
    qint32 level = 0;
    qint32 compMeter = 0;        // compressor gain reduction of an output
    FirBlock fir;
    QString name;
};

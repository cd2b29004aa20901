/*
 * Fills the shared channel records with fixed start values taken from the constant tables below.
 * The work runs in layers: apply() writes the names and hands each record to applyInput() or
 * applyOutput(), which both start with applyCommon() and then add the blocks only their side has.
 * One routine, applyBlock(), serves all three equalizer kinds. The helpers take no lock
 * themselves, so they must run inside the guard that apply() holds. clearRoutes() stands apart and
 * touches only the inputs' crosspoints.
 */
#include "app/channeldefaults.h"

#include "core/alldata.h"

#include <iterator>

namespace {

// The position is the channel record's index, so the order must stay: entry 4 names the first
// output.
const char *const channelNames[] = {
    "INPUT A",  "INPUT B",  "INPUT C",  "INPUT D",  "OUTPUT 1", "OUTPUT 2",
    "OUTPUT 3", "OUTPUT 4", "OUTPUT 5", "OUTPUT 6", "OUTPUT 7", "OUTPUT 8",
};
// The loop in apply() reads one entry for each record before the generator; a shorter table would
// be read past its end.
static_assert(std::size(channelNames) == ChannelIndex::generator, "one name per channel record");

constexpr qint16 gainZeroDb = 400;  // band gain code of 0 dB

constexpr int peqFrequencies[] = {40, 63, 100, 160, 250, 400, 620, 1000,
                                  1600, 2500, 4000, 6300, 10000, 14000, 16000};
constexpr int deqFrequencies[] = {50, 155, 512, 2000, 7508};
// One-third-octave centres (31.5 Hz written as 31).
constexpr int geqFrequencies[] = {20,   25,   31,   40,   50,   63,    80,    100,   125,   160,  200,
                                  250,  315,  400,  500,  630,  800,   1000,  1250,  1600,  2000, 2500,
                                  3150, 4000, 5000, 6300, 8000, 10000, 12500, 16000, 20000};

// The band part of an equalizer block.
struct BandDefaults
{
    // Borrowed pointer to a table that lives as long as the program; it must hold at least count
    // entries.
    const int *frequencies;
    int count;
    quint8 qCode;  // Q x 10
};

// The codes 10, 6 and 43 stand for a Q of 1.0, 0.6 and 4.3.
constexpr BandDefaults peqBands{peqFrequencies, int(std::size(peqFrequencies)), 10};
constexpr BandDefaults deqBands{deqFrequencies, int(std::size(deqFrequencies)), 6};
constexpr BandDefaults geqBands{geqFrequencies, int(std::size(geqFrequencies)), 43};
static_assert(std::size(peqFrequencies) == 15 && std::size(deqFrequencies) == ModelLimits::deqBands
                  && std::size(geqFrequencies) == ModelLimits::bandsPerBlock,
              "band tables");

// Per channel.
constexpr quint8 compThreshold = 85;  // -50 dB
constexpr quint8 compGain = 68;       // -12 dB

// Per dynamic-equalizer band of an input.
constexpr quint8 deqThreshold = 100;  // -35 dB
constexpr quint8 deqMode = 1;         // "Cut Above"
constexpr quint8 deqRatio = 1, deqAttack = 1, deqRelease = 1;

// FIR block of an output.
constexpr int firLowFreq = 20, firHighFreq = 20000;
// 0xA0 is 160 unsigned, and 160 - 256 = -96 when the byte is read as signed.
constexpr quint8 firAttenuationIndex = 0xA0;  // -96 as a signed byte
constexpr quint8 firAttenuation = 21;
constexpr quint16 firTaps = 256;

constexpr quint8 generatorLevel = 20;  // -60 dB
const char *const presetName = "UserPreset";

// Writes only the first bands.count entries of the band arrays; entries behind them keep their old
// values, and bandCount tells readers where to stop.
void applyBlock(EqBlock &block, const BandDefaults &bands)
{
    block.hpFreq = 20;
    block.lpFreq = 20000;
    block.hpType = 0;
    block.lpType = 0;
    block.bypass = 1;  // in circuit
    block.bandCount = bands.count;
    for (int b = 0; b < bands.count; ++b) {
        // A flat band needs the code 400 here, because a stored 0 would not mean 0 dB.
        block.gain[b] = gainZeroDb;
        block.q[b] = bands.qCode;
        block.type[b] = 0;
        block.freq[b] = bands.frequencies[b];
    }
}

void applyCommon(ChannelRecord &r)
{
    r.linkGroup = 0;
    r.gain = 0;
    r.mute = 0;
    r.phase = 0;
    r.comp[CompParam::threshold] = compThreshold;
    r.comp[CompParam::ratio] = 0;
    r.comp[CompParam::attack] = 0;
    r.comp[CompParam::release] = 0;
    r.comp[CompParam::sub1] = 0;
    r.comp[CompParam::gain] = compGain;
    r.comp[CompParam::mode] = 0;  // hard
    applyBlock(r.peq, peqBands);
}

void applyInput(ChannelRecord &r)
{
    applyCommon(r);
    applyBlock(r.deq, deqBands);
    for (int b = 0; b < ModelLimits::deqBands; ++b) {
        // applyBlock() leaves bandBypass alone, so the dynamic equalizer's flags are cleared here.
        r.deq.bandBypass[b] = 0;
        quint8 *dynamics = r.deqDynamics[b];
        dynamics[DeqParam::threshold] = deqThreshold;
        dynamics[DeqParam::mode] = deqMode;
        dynamics[DeqParam::ratio] = deqRatio;
        dynamics[DeqParam::attack] = deqAttack;
        dynamics[DeqParam::release] = deqRelease;
    }
    applyBlock(r.geq, geqBands);
}

void applyOutput(ChannelRecord &r)
{
    applyCommon(r);
    FirBlock &fir = r.fir;
    fir.lowFreq = firLowFreq;
    fir.highFreq = firHighFreq;
    fir.mode = 0;  // bypass
    fir.attenuationIndex = firAttenuationIndex;
    fir.window = 0;  // rectangular
    fir.attenuation = firAttenuation;
    fir.taps = firTaps;
}

} // namespace

namespace ChannelDefaults {

void apply()
{
    // Held to the end of the function, so that other code taking the guard meets either the old
    // values or the full set of defaults.
    AllData::Guard guard;
    for (bool &drawn : matrixRouteDrawn)
        drawn = false;
    // All three channel loops stop before the generator record, which therefore stays untouched.
    for (int i = ChannelIndex::firstInput; i < ChannelIndex::generator; ++i)
        AllData::channels[i].name = QString::fromLatin1(channelNames[i]);
    for (int i = ChannelIndex::firstInput; i < ChannelIndex::firstOutput; ++i)
        applyInput(AllData::channels[i]);
    for (int i = ChannelIndex::firstOutput; i < ChannelIndex::generator; ++i)
        applyOutput(AllData::channels[i]);
    AllData::generatorLevel = generatorLevel;
    for (QString &name : AllData::presetNames)
        name = QString::fromLatin1(presetName);
    AllData::deviceId = 0;
}

void clearRoutes()
{
    AllData::Guard guard;
    for (int i = ChannelIndex::firstInput; i < ChannelIndex::firstOutput; ++i) {
        for (quint8 &crosspoint : AllData::channels[i].matrix)
            crosspoint = 0;
    }
}

}

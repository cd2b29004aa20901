/*
 * Turns a band's settings into biquad coefficients; a type outside 1..5 becomes a peaking section,
 * and the bypass flag is not looked at, so leaving a bypassed band out is up to the caller.
 */
#include "dsp/peqcurveset.h"

#include "dsp/filtersections.h"

quint8 peqSectionType(quint8 bandType)
{
    switch (bandType) {
    case 1: return SectionType::LowShelf;
    case 2: return SectionType::HighShelf;
    case 3: return SectionType::FirstOrderAllPass;
    case 4: return SectionType::AllPass;
    case 5: return SectionType::AllPassVariant;
    default: return SectionType::Peaking;
    }
}

BiquadCoeffs peqBandSection(const PeqBand &band)
{
    return peqBandSection(band, band.gain);
}

BiquadCoeffs peqBandSection(const PeqBand &band, float gainDb)
{
    return makeBiquad(peqSectionType(band.type), float(band.freq), gainDb, band.q, 0);
}

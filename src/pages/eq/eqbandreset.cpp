/*
 * Puts a block's bands back to zero gain and to the frequencies of a given table, leaving its
 * other settings alone.
 */
#include "pages/eq/eqbandreset.h"

#include "pages/eq/eqvaluecodes.h"

#include <QtGlobal>

namespace EqBandReset {

const int graphicFrequencies[graphicBands] = {
    20,   25,   31,   40,   50,   63,   80,   100,  125,  160,   200,   250,   315,   400,   500,  630,
    800,  1000, 1250, 1600, 2000, 2500, 3150, 4000, 5000, 6300, 8000, 10000, 12500, 16000, 20000};

const int parametricFrequencies[parametricBands] = {40,   63,   100,  160,  250,   400,   620,  1000,
                                                    1600, 2500, 4000, 6300, 10000, 14000, 16000};

void reset(EqBlock &block, const int *frequencies, int tableLength)
{
    // The smaller of band count and table length limits the loop, so neither array is overrun; a
    // negative count resets nothing.
    const int bands = qBound(0, qMin(block.bandCount, tableLength), ModelLimits::bandsPerBlock);
    for (int j = 0; j < bands; ++j) {
        block.gain[j] = EqValueCodes::zeroGain;
        block.freq[j] = frequencies[j];
    }
}

} // namespace EqBandReset

/*
 * Overwrites the global AllData model with values drawn from the caller's generator: twelve
 * channel records first, then the generator settings and routing. Equal seeds give equal states
 * only while the order of draws and the band counts stay the same.
 */
#pragma once

#include "core/alldata.h"

#include <QRandomGenerator>

// Gives every field that block writes carry a random value in the host's
// model (FIR modes below 5 and names untouched: whole-state writes carry
// neither coefficients nor names). Hold the model's lock around it.
inline void scrambleHostState(QRandomGenerator &random)
{
    // The bound is exclusive: byte() gives 0 to 255, byte(2) gives 0 or 1. A bound above 256 would
    // wrap in the cast.
    auto byte = [&random](int below = 256) { return quint8(random.bounded(below)); };
    for (int i = 0; i < 12; ++i) {
        ChannelRecord &r = AllData::channels[i];
        r.gain = byte();
        r.mute = byte(2);
        r.phase = byte(2);
        r.delay = qint16(random.bounded(30000));
        r.delayBypass = byte(2);
        for (quint8 &v : r.gate)
            v = byte();
        for (quint8 &v : r.comp)
            v = byte();
        // Channels 4 to 11 keep the matrix values they had.
        if (i < 4)
            for (quint8 &v : r.matrix)
                v = byte(2);
        for (auto &band : r.deqDynamics)
            for (quint8 &v : band)
                v = byte();
        // Pointers, so that the draws land in the record itself and not in copies.
        for (EqBlock *block : {&r.peq, &r.deq, &r.geq}) {
            block->bypass = byte(2);
            block->hpType = byte(8);
            block->lpType = byte(8);
            block->hpFreq = random.bounded(20, 20000);
            block->lpFreq = random.bounded(20, 20000);
            // bandCount is read, not drawn; entries beyond it stay as they were.
            for (int b = 0; b < block->bandCount; ++b) {
                block->gain[b] = qint16(random.bounded(800));
                block->q[b] = quint8(random.bounded(3, 151));
                block->freq[b] = random.bounded(20, 20000);
                block->type[b] = byte(4);
                block->bandBypass[b] = byte(2);
            }
        }
        r.fir.mode = byte(5);
        // 64 to 512, as the upper bound is exclusive.
        r.fir.taps = quint16(random.bounded(64, 513));
        r.fir.window = byte(4);
        r.fir.lowFreq = random.bounded(20, 20000);
        r.fir.highFreq = random.bounded(20, 20000);
        r.fir.attenuation = byte();
    }
    AllData::generatorType = byte(4);
    AllData::generatorLevel = byte();
    AllData::generatorMute = byte(2);
    AllData::sweepTime = byte();
    AllData::generatorFrequency = quint16(random.bounded(20, 20000));
    for (quint8 &v : AllData::generatorRouting)
        v = byte(2);
}

#pragma once

#include <QMetaType>
#include <QtGlobal>

// One dragged point of the graphic-equalizer chart, reported to the page.
struct GEQ_Param
{
    qint32 reserved = 0; // written as 0
    float gain = 0.0f;   // dB; 0 for a handle
    float q = 0.0f;      // 0 for a handle
    quint16 freq = 0;    // Hz, truncated toward zero
    qint16 index = 0;    // band 0..30; 100 the high-pass, 200 the low-pass handle
};
static_assert(sizeof(GEQ_Param) == 16, "GEQ_Param is a 16-byte record");

Q_DECLARE_METATYPE(GEQ_Param)

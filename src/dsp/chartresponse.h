#pragma once

// Analog-prototype magnitude responses of the graphic-equalizer chart: peaking
// and shelving bands, crossovers as cascades of tabled second-order sections,
// the two frequency grids and the plot geometry.

#include "dsp/chartparams.h"

#include <QPointF>
#include <QVector>

inline constexpr int chartSectionSlots = 18;
inline constexpr int chartDeqBands = 5;

// Grids: band curve i = 8..252, sum curve i = 27..743.
float bandGridFreq(int i);
float sumGridFreq(int i);
inline constexpr int bandGridFirst = 8, bandGridLast = 252;
inline constexpr int sumGridFirst = 27, sumGridLast = 743;

float peakDb(float f, float f0, float Q, float A);
float lowShelfDb(float f, float f0, float Q, float A);
float highShelfDb(float f, float f0, float Q, float A);
float highPassSectionDb(float f, float fc, float Q);
float lowPassSectionDb(float f, float fc, float Q);

// Writes the section Q values of family 1..3 and order 0..8 into table (zeros
// after them), or zeros when bypass is 1. Returns false and leaves the table as
// it was for any other family or order.
bool fillSectionTable(double (&table)[chartSectionSlots], int family, int order, int bypass);

// Plot rectangle and scales for a widget of W x H pixels: 20 Hz..20 kHz across,
// +24 dB..-42 dB down.
struct ChartGeometry
{
    float widgetWidth = -1.0f;
    float widgetHeight = -1.0f;
    float plotLeft = 0.0f;
    float plotTop = 0.0f;
    float plotWidth = 0.0f;
    float plotHeight = 0.0f;
    int plotRight = 0;
    int plotBottom = 0; // y of the -42 dB grid line, see gridBottom()
    float pxPerDb = 0.0f;
    float pxPerLn = 0.0f;
    float zeroDbY = 0.0f;

    static ChartGeometry fromSize(int width, int height);
    // y of the -42 dB line: 22 steps of 3 dB summed in single precision.
    int gridBottom() const;
    QPointF map(float f, float db) const;
};

// The chart's curve maths over its parameter block and section tables.
class ChartResponse
{
public:
    ChartParams params;
    bool deqPass[chartDeqBands] = {true, true, true, true, true};
    double hpSectionQ[chartSectionSlots] = {};
    double lpSectionQ[chartSectionSlots] = {};
    ChartGeometry geometry;
    QVector<QPointF> bandPoints;
    QVector<QPointF> sumPoints;

    // side 0 fills hpSectionQ, side 1 lpSectionQ; other sides change nothing.
    void fillSectionTable(int side, int family, int order, int bypass);
    // Level of one band; 0 dB for a band whose frequency or Q is 0.
    float bandLevelDb(int band, float f) const;
    // All sections of both tables at f.
    float cutResponseDb(float f) const;
    // Bands in use: count bounded to 0..31.
    int bandCount() const;
    void computeBandCurve(int band); // 245 points
    void computeSumCurve();          // 717 points
};

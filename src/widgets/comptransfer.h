#pragma once

#include <QPointF>
#include <QRect>

// Geometry of the compressor's static transfer curve: output level against
// input level, both over -60..+30 dB, in widget pixels (y grows downwards).
struct CompTransferInput
{
    double width = 0;
    double height = 0;
    double top = 11;
    double bottom = 18;
    double left = 22;
    double right = 9;
    double level = -10;  // knee, dB (input = output there)
    double ratio = 0;    // percent: 0 keeps 1:1 above the knee, 100 is flat
    int kneeRadius = 0;  // pixels along each segment; 0 or less is a sharp corner
    double offset = 0;   // make-up gain, dB; lifts the whole curve
};

struct CompTransferGeometry
{
    // The plain curve: start (-60, -60), knee (level, level), end at +30 dB input.
    QPointF start, knee, end;
    // The same curve lifted by the make-up gain.
    QPointF liftedStart, liftedKnee, liftedEnd;
    double lift = 0;  // make-up gain in pixels
    // Rounded knee: a cubic from kneeIn to kneeOut with both control points on
    // the knee. Only when the radius is non-zero and both segments are at least
    // a pixel long (a shorter segment has no direction to round along).
    bool rounded = false;
    QPointF kneeIn, kneeOut, liftedKneeIn, liftedKneeOut;
    // Where the curve is clipped, and the taller clip for the dots.
    QRect clip, dotClip;
    // Where the lifted 1:1 line leaves the plot (top or right edge).
    QPointF unityDot;
    // The end dot: the lifted end, or where the upper segment crosses the top edge.
    QPointF endDot;

    // Where the plain / lifted curve leaves the knee towards its end.
    QPointF kneeExit() const { return rounded ? kneeOut : knee; }
    QPointF liftedKneeExit() const { return rounded ? liftedKneeOut : liftedKnee; }
};

CompTransferGeometry compTransferGeometry(const CompTransferInput &in);

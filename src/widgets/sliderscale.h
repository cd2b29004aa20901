#pragma once

#include <QColor>
#include <QLine>
#include <QSlider>
#include <QVector>

// The scale lines that the fader draws beside its groove, left and right.
struct SliderScale
{
    QColor colour;
    QVector<QLine> lines;
};

// For a fader of width x height pixels whose groove spans grooveLeft..grooveRight:
// with ticks on both sides eight groups of three lines, without ticks four
// groups of two short lines and one long line; none for other tick positions.
SliderScale sliderScale(QSlider::TickPosition ticks, int width, int height, int grooveLeft, int grooveRight);

#pragma once

#include <QLine>
#include <QPoint>
#include <QRect>
#include <QVector>

// Where the routing diagram puts its boxes: one row of input boxes along the
// top and one row of output boxes along the bottom, spaced for the model.
struct RoutingLayout
{
    QVector<QPoint> inputs;   // box centres, index 0 = input A
    QVector<QPoint> outputs;  // box centres, index 0 = output 1

    bool isEmpty() const { return inputs.isEmpty() && outputs.isEmpty(); }
};

// The layout of a model with `outputCount` outputs (8, 6 or 4, with 4, 3 or 2
// inputs) on a widget of w x h pixels; empty for any other output count.
RoutingLayout routingLayout(int outputCount, int w, int h);

// A box of w/9 x h/12 centred on `anchor`.
QRect routingBoxRect(const QPoint &anchor, int w, int h);

// A route from the middle of the input box's bottom edge to the middle of the
// output box's top edge.
QLine routingLine(const QPoint &input, const QPoint &output, int h);

// The connection point of an input (below its box) and of an output (above it).
QPoint routingInputDot(const QPoint &input, int h);
QPoint routingOutputDot(const QPoint &output, int h);

// The dot of dotWidth x dotHeight centred on `centre`.
QRect routingDotRect(const QPoint &centre, int dotWidth, int dotHeight);

#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QVector>

// Outlines of response curves from points in widget pixels. Each keeps only
// the points that lie right of the last one taken. Points whose x is not
// finite or whose y is NaN are left out. Levels beyond the plot (a deep
// notch, minus infinity) are drawn along a line a few pixels outside it,
// with the exact crossings kept, so what shows inside the plot is the same
// and the rasterizer never sees huge coordinates.
namespace CurvePaths {

// Polyline through the points.
QPainterPath monotone(const QVector<QPointF> &points, const QRectF &plot);
// The same, lifted between two neighbouring points taken that lie more than
// maxStepY apart vertically (a wrapped phase crossing its scale's edge): one
// subpath per run.
QPainterPath monotoneRuns(const QVector<QPointF> &points, const QRectF &plot, qreal maxStepY);
// Area between the points and the line y = zeroY, from the plot's left edge
// to its right edge.
QPainterPath bandArea(const QVector<QPointF> &points, const QRectF &plot, qreal zeroY);
// Area between the points and the bottom of the plot.
QPainterPath sumArea(const QVector<QPointF> &points, const QRectF &plot);

} // namespace CurvePaths

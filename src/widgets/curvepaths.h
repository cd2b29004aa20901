#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QVector>

// Outlines of response curves from points in widget pixels. Each keeps only
// the points that lie right of the last one taken. Points that are not
// finite (a level of minus infinity, a frequency of 0) are left out, and far
// levels are held a few plot heights outside the plot, so the rasterizer
// never sees huge coordinates.
namespace CurvePaths {

// Polyline through the points.
QPainterPath monotone(const QVector<QPointF> &points, const QRectF &plot);
// Area between the points and the line y = zeroY, from the plot's left edge
// to its right edge.
QPainterPath bandArea(const QVector<QPointF> &points, const QRectF &plot, qreal zeroY);
// Area between the points and the bottom of the plot.
QPainterPath sumArea(const QVector<QPointF> &points, const QRectF &plot);

} // namespace CurvePaths

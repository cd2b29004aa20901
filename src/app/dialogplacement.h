#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Top-left corner that centres a window of the given size in an area (the
// available geometry of a screen): half the spare room on each side, rounded
// down as integer division does, so a window larger than the area starts
// before it by half the excess.
QPoint centredTopLeft(const QRect &area, const QSize &size);

/*
 * Centres a size in an area whose origin need not be zero.
 */
#include "app/dialogplacement.h"

QPoint centredTopLeft(const QRect &area, const QSize &size)
{
    return QPoint(area.x() + (area.width() - size.width()) / 2,
                  area.y() + (area.height() - size.height()) / 2);
}

#include "widgets/curvegrid.h"

#include <QPainter>
#include <QPen>

namespace {

QPen gridPen(const QColor &color, qreal width)
{
    return QPen(QBrush(color), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

} // namespace

void CurveGrid::paint(QPainter &painter) const
{
    if (!frame.isNull()) {
        painter.setPen(gridPen(Qt::white, 1.0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(frame);
    }
    for (const Line &line : lines) {
        painter.setPen(gridPen(line.color, line.width));
        painter.drawLine(line.from, line.to);
    }
    painter.setPen(gridPen(Qt::white, 1.0));
    for (const Label &label : labels)
        painter.drawText(label.box, label.alignment, label.text);
}

#include "widgets/curvegrid.h"

#include "widgets/labelfit.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>

namespace {

QPen gridPen(const QColor &color, qreal width)
{
    return QPen(QBrush(color), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

} // namespace

QFont CurveGrid::labelFont(const QFont &base) const
{
    QVector<LabelFit::Text> texts;
    texts.reserve(labels.size());
    for (const Label &label : labels)
        texts.append({label.text, label.box.width()});
    return LabelFit::shrinkToFit(base, texts);
}

QVector<CurveGrid::Label> CurveGrid::placedLabels(const QFont &font) const
{
    if (textArea.isNull())
        return labels;
    const QFontMetricsF metrics(font);
    QVector<Label> placed = labels;
    for (Label &label : placed)
        label.box = LabelFit::keepInside(metrics, label.box, label.alignment, label.text, textArea);
    return placed;
}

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
    if (labels.isEmpty())
        return;
    painter.save();
    const QFont font = labelFont(painter.font());
    painter.setFont(font);
    painter.setPen(gridPen(Qt::white, 1.0));
    for (const Label &label : placedLabels(font))
        painter.drawText(label.box, label.alignment, label.text);
    painter.restore();
}

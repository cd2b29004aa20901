#include "widgets/curvegrid.h"

#include "widgets/labelfit.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>

#include <algorithm>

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

QVector<CurveGrid::Label> CurveGrid::shownLabels(const QFont &font) const
{
    // A pixel of black between two texts keeps them apart.
    constexpr qreal gap = 1.0;
    const QFontMetricsF metrics(font);
    QVector<Label> shown;
    QVector<QRectF> taken;
    for (const Label &label : placedLabels(font)) {
        const QRectF text = LabelFit::textRect(metrics, label.box, label.alignment, label.text);
        const QRectF room = text.adjusted(-gap, -gap, gap, gap);
        const bool free = std::none_of(taken.begin(), taken.end(), [&room](const QRectF &t) { return t.intersects(room); });
        if (!free)
            continue;
        taken.append(text);
        shown.append(label);
    }
    return shown;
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
    for (const Label &label : shownLabels(font))
        painter.drawText(label.box, label.alignment, label.text);
    painter.restore();
}

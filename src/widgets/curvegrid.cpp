/*
 * Paints a frame, grid lines and those axis labels that have room. The labels first get one common
 * font, are then moved inside the text area, and are finally thinned out, within each axis and
 * then between axes. Measuring and drawing must use the same font, or the chosen labels could
 * still collide.
 */
#include "widgets/curvegrid.h"

#include "widgets/axislabelchoice.h"
#include "widgets/labelfit.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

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
    // One size serves all labels, each text being paired with the width of its own box.
    return LabelFit::shrinkToFit(base, texts);
}

QVector<CurveGrid::Label> CurveGrid::placedLabels(const QFont &font) const
{
    // A grid without a text area keeps its boxes where they are.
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
    const QVector<Label> placed = placedLabels(font);
    QVector<QRectF> texts;
    texts.reserve(placed.size());
    for (const Label &label : placed)
        texts.append(LabelFit::textRect(metrics, label.box, label.alignment, label.text));

    QVector<bool> kept(placed.size(), true);
    for (const Axis axis : {Axis::left, Axis::right, Axis::bottom}) {
        QVector<int> members;
        QVector<AxisLabelChoice::Mark> marks;
        for (int i = 0; i < placed.size(); ++i) {
            if (placed.at(i).axis != axis)
                continue;
            const QRectF &t = texts.at(i);
            members.append(i);
            // Marks hold each text's extent along its axis: left to right for the bottom axis, top
            // to bottom for the sides.
            marks.append(axis == Axis::bottom ? AxisLabelChoice::Mark{placed.at(i).rank, t.left(), t.right()}
                                              : AxisLabelChoice::Mark{placed.at(i).rank, t.top(), t.bottom()});
            kept[i] = false;
        }
        // The choice returns positions within marks; members turns them back into label indices.
        for (const int k : AxisLabelChoice::shown(marks, gap))
            kept[members.at(k)] = true;
    }

    QVector<Label> shown;
    QVector<QRectF> taken;
    for (int i = 0; i < placed.size(); ++i) {
        if (!kept.at(i))
            continue;
        // Labels of different axes can still meet in a corner, where the earlier in the list wins.
        // With the gap of 1, a text ending at 40 rules out one beside it starting at 40.5 but not
        // one starting at 41.
        const QRectF room = texts.at(i).adjusted(-gap, -gap, gap, gap);
        const bool free = std::none_of(taken.begin(), taken.end(), [&room](const QRectF &t) { return t.intersects(room); });
        if (!free)
            continue;
        taken.append(texts.at(i));
        shown.append(placed.at(i));
    }
    return shown;
}

// Gives rank 0 to the label whose value is nearest the anchor and counts outwards in list order.
// The values must be in the order of that axis's labels: 20, 100, 1000, 10000 with anchor 1000
// give -2, -1, 0, 1. On a tie the first value wins, and with no values ranks start at 0.
void CurveGrid::rankAlong(Axis axis, const QVector<double> &values, double anchor)
{
    int nearest = 0;
    for (int k = 1; k < values.size(); ++k)
        if (std::abs(values.at(k) - anchor) < std::abs(values.at(nearest) - anchor))
            nearest = k;
    int place = 0;
    for (Label &label : labels)
        if (label.axis == axis)
            label.rank = place++ - nearest;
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
    // Restores the painter's own font, which serves as the base for the fitting.
    painter.save();
    const QFont font = labelFont(painter.font());
    painter.setFont(font);
    painter.setPen(gridPen(Qt::white, 1.0));
    for (const Label &label : shownLabels(font))
        painter.drawText(label.box, label.alignment, label.text);
    painter.restore();
}

/*
 * Builds the compressor view's grid as plain data, lines and labels in widget pixels, which
 * CurveGrid later fits and paints. A single loop walks both axes in steps of 10 dB, from the top
 * down for output and from the left for input.
 */
#include "widgets/compgrid.h"

#include "widgets/labelfit.h"

#include <QFontMetricsF>

namespace CompGrid {

namespace {
constexpr double labelGap = 3;  // pixels between two horizontal-axis labels
}

QFont labelFont()
{
    QFont font(QStringLiteral("Norasi"), 7);
    font.setWeight(QFont::Bold);
    return font;
}

CurveGrid build(const CompTransferInput &in)
{
    CurveGrid grid;
    grid.textArea = LabelFit::textArea(QSizeF(in.width, in.height));
    const double x0 = in.left;
    const double y0 = in.top;
    // Ten dB is a ninth of the plot: a height of 209 with margins 11 and 18 leaves 180 pixels, so
    // lines are 20 apart.
    const double dy = 10 * (in.height - in.top - in.bottom) / 90.0;
    const double dx = 10 * (in.width - in.left - in.right) / 90.0;
    const double labelTop = in.height - in.bottom;
    // Output levels end 2 pixels left of the plot.
    const double levelRight = x0 - 2;
    for (int k = 0; k <= 9; ++k) {
        const double y = y0 + k * dy;
        const double x = x0 + k * dx;
        grid.lines.append({QPointF(x0, y), QPointF(in.width - in.right - 4, y), 2.0, gridColor});
        grid.lines.append({QPointF(x, y0), QPointF(x, in.height - in.bottom - 4), 2.0, gridColor});
        // The lowest line, -60, gets no output label. Ranks count tens of dB from the 0 dB label,
        // which is k = 3 here and k = 6 on the input axis.
        if (k <= 8)
            grid.labels.append({QRectF(LabelFit::edgeMargin, y - 7, qMax(0.0, levelRight - LabelFit::edgeMargin), 14),
                                QString::number(30 - 10 * k), int(Qt::AlignRight | Qt::AlignVCenter),
                                CurveGrid::Axis::left, 3 - k});
        const int input = -60 + 10 * k;
        if (k == 0) {
            // The first label carries the unit: it reaches left, into the
            // margin, and ends clear of the next column's number.
            const QString text = QString::number(input) + QStringLiteral("(db)");
            const QFontMetricsF metrics(labelFont());
            const double next = metrics.horizontalAdvance(QString::number(input + 10));
            // Centred on its line unless that would touch the next number. With columns 20 apart,
            // a text 30 wide and a next number 12 wide, the limits are x + 15 and x + 11, so it
            // ends at x + 11.
            const double right =
                qMin(x + metrics.horizontalAdvance(text) / 2, x + qMax(dx, 1.0) - next / 2 - labelGap);
            const double left = LabelFit::edgeMargin;
            grid.labels.append({QRectF(left, labelTop, qMax(0.0, right - left), in.bottom), text,
                                int(Qt::AlignRight | Qt::AlignTop), CurveGrid::Axis::bottom, input / 10});
            continue;
        }
        // Two columns wide and centred on the line; qMax keeps the width positive in a very narrow
        // widget.
        grid.labels.append({QRectF(x - qMax(dx, 1.0), labelTop, 2 * qMax(dx, 1.0), in.bottom),
                            QString::number(input), int(Qt::AlignHCenter | Qt::AlignTop), CurveGrid::Axis::bottom,
                            input / 10});
    }
    return grid;
}

} // namespace CompGrid

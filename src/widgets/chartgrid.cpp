/*
 * Turns a chart's geometry into the lines and labels of its background, without painting them. The
 * dB scale is walked downwards first, because the depth that loop reaches fixes where the vertical
 * lines end and where the frequency labels stand. Frequencies are then placed by their natural
 * logarithm, counted from 20 Hz. Each label carries a rank from 0 dB or 1 kHz, by which an even
 * choice can be made when room is short.
 */
#include "widgets/chartgrid.h"

#include "widgets/labelfit.h"

#include <cmath>

namespace {

constexpr double ln20 = 2.995732273553991;

} // namespace

namespace ChartGrid {

QString frequencyText(int freqHz)
{
    if (freqHz < 1000)
        return QString::number(freqHz);
    // Integer division keeps whole thousands only: 2000 gives 2K, and 1500 would give 1K.
    return QString::number(freqHz / 1000) + QLatin1Char('K');
}

CurveGrid build(const ChartGeometry &g)
{
    CurveGrid grid;
    grid.textArea = LabelFit::textArea(QSizeF(g.widgetWidth, g.widgetHeight));
    const int left = int(g.plotLeft);
    const int right = int(g.plotLeft + g.plotWidth);
    const float step = 3.0f * g.pxPerDb;
    const int centred = int(Qt::AlignHCenter | Qt::AlignTop);

    float offset = 0.0f;
    float bottomOffset = 0.0f;
    for (int db = 24; db >= -42; db -= 3, offset += step) {
        const int y = int(g.plotTop + offset);
        const bool edge = db == 24 || db == 0 || db == -42;
        grid.lines.append({QPointF(left, y), QPointF(right, y), 0.8, edge ? QColor(Qt::white) : gridColor});
        if (db % 6 == 0)
            grid.labels.append({QRectF(g.plotLeft - 25, y - 9, 25, 18), QString::number(db), centred,
                                CurveGrid::Axis::left, db / 6});
        bottomOffset = offset;
    }
    const int bottom = int(g.plotTop + bottomOffset);
    const int labelTop = int(g.plotTop + bottomOffset + 2);
    // The frequencies from 20 Hz, where the plot begins, in steps of 1, 2
    // and 5 counted from 1 kHz.
    grid.labels.append({QRectF(int(g.plotLeft - 15), labelTop, 30, 15), QStringLiteral("20"), int(Qt::AlignCenter),
                        CurveGrid::Axis::bottom, -5});
    grid.lines.append({QPointF(g.plotLeft, g.plotTop), QPointF(g.plotLeft, bottom), 0.8, Qt::white});

    for (int decade : {10, 100, 1000}) {
        // Decade 10 starts at 30 Hz, as 20 Hz is the left frame line. The others start at k = 2,
        // since k = 10 of the decade before has drawn their first line and a second translucent
        // one would look brighter.
        for (int k = decade == 10 ? 3 : 2; k <= 10; ++k) {
            const int f = k * decade;
            const int x = left + int((std::log(double(f)) - ln20) * g.pxPerLn);
            grid.lines.append({QPointF(x, g.plotTop), QPointF(x, g.plotTop + bottomOffset), 0.8, gridColor});
        }
    }
    grid.lines.append({QPointF(g.plotLeft + g.plotWidth, g.plotTop),
                       QPointF(g.plotLeft + g.plotWidth, g.plotTop + bottomOffset), 0.8, Qt::white});

    int rank = -4;
    for (int f : {50, 100, 200, 500, 1000, 2000, 5000, 10000, 20000}) {
        const int x = f == 20000 ? int(g.plotLeft + g.plotWidth)
                                 : left + int((std::log(double(f)) - ln20) * g.pxPerLn);
        grid.labels.append({QRectF(x - 15, labelTop, 30, 15), frequencyText(f), int(Qt::AlignCenter),
                            CurveGrid::Axis::bottom, rank++});
    }
    return grid;
}

} // namespace ChartGrid

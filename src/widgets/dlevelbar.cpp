/*
 * Draws a meter from two cached pixmaps: m_background holds the dimmed strip and the labels, and
 * m_composite is a copy of it with the lit part painted on top. Apart from setZones, the setters
 * for the look rebuild both, while setLevels rebuilds only the composite; paintEvent just copies
 * the composite to the widget. The drawing code assumes an upright bar, and applyDirection turns
 * the painter for the others. Nothing shows before the first resizeEvent, which creates the
 * background and lays out the strip. Set the scale before the levels, because setLevels converts
 * the value through it.
 */
#include "widgets/dlevelbar.h"

#include "widgets/levelbarscale.h"

#include <QPainter>
#include <QResizeEvent>

#include <algorithm>

namespace {

const QColor lowColor(0, 255, 0);
const QColor highColor(255, 255, 0);
const QColor restColor(89, 87, 87);
const QColor peakColor(255, 0, 0);
const QColor litColor(239, 130, 0);

QColor withAlpha(QColor color, int alpha)
{
    color.setAlpha(alpha);
    return color;
}

// A band of the continuous strip between two heights (top above bottom).
QRectF band(int width, double top, double bottom)
{
    return QRectF(0, top, width, bottom - top);
}

} // namespace

DLevelBar::DLevelBar(QWidget *parent) : QWidget(parent) {}

void DLevelBar::setLevels(double value, double peak)
{
    if (value == m_value && peak == m_secondValue)
        return;
    m_value = value;
    m_secondValue = peak;
    // The lit position is worked out here and kept, so rebuilds for a new size or alpha reuse it.
    m_lit = quint8(LevelBarScale::litValue(value, m_values, m_positions));
    m_secondLit = quint8(LevelBarScale::litValue(peak, m_values, m_positions));
    rebuildComposite();
    // repaint() paints a visible widget before it returns, where update() would only queue the
    // paint.
    repaint();
}

void DLevelBar::setScale(const QList<double> &values, const QList<int> &positions, const QStringList &labels)
{
    m_values = values;
    m_positions = positions;
    m_labels = labels;
    rebuild();
}

void DLevelBar::setSegmentHeight(int height)
{
    // The field is one byte, so 256 would become 0. A height of 0 or 1 selects the continuous
    // strip.
    m_segmentHeight = quint8(height);
    rebuild();
}

void DLevelBar::setSegmentSpace(int space)
{
    m_segmentSpace = quint8(space);
    rebuild();
}

void DLevelBar::setScaleWidth(int width)
{
    m_stripWidth = quint8(width);
    rebuild();
}

void DLevelBar::setAlpha(int alpha)
{
    m_alpha = quint8(alpha);
    rebuild();
}

void DLevelBar::setDirection(int direction)
{
    m_direction = quint8(direction);
    rebuild();
}

void DLevelBar::setScaleVisible(bool visible)
{
    m_scaleVisible = visible;
    rebuild();
}

void DLevelBar::setZones(int low, int high)
{
    // A refused pair leaves both old zones in place. Zero is accepted and switches that zone off:
    // with low 0 and high 90 the yellow band begins at the bottom end.
    if (low < 0 || low > high || high >= m_zoneCeiling)
        return;
    m_lowZone = quint8(low);
    m_highZone = quint8(high);
}

void DLevelBar::paintEvent(QPaintEvent *)
{
    if (m_composite.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_composite);
}

void DLevelBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_background = QPixmap(event->size());
    m_background.fill(Qt::transparent);
    // A bar turned by 90 degrees is laid out with the sides swapped: a widget of 200 by 40 is
    // treated as 40 wide and 200 high, and the painter's rotation brings it back.
    const bool turned = m_direction == 1;
    const int logicalWidth = turned ? height() : width();
    const int logicalHeight = turned ? width() : height();
    // Both corners belong to a QRect, so the strip is one wider than m_stripWidth: width 6 with a
    // margin of 1 covers columns 1 to 7, which is seven. A logical height of 101 gives rows 1 to
    // 100.
    m_barRect = QRect(QPoint(m_leftMargin, m_topMargin),
                      QPoint(m_leftMargin + m_stripWidth, logicalHeight - m_bottomMargin));
    m_secondBarRect = QRect(QPoint(logicalWidth - m_rightMargin - m_stripWidth, m_topMargin),
                            QPoint(logicalWidth - m_rightMargin, logicalHeight - m_bottomMargin));
    // A widget too narrow for the labels gets no label room (not a wrapped one).
    m_labelRoom = quint8(qBound(0, logicalWidth - m_leftMargin - m_rightMargin - 2 * m_stripWidth, 255));
    rebuild();
}

void DLevelBar::rebuild()
{
    rebuildBackground();
    rebuildComposite();
}

double DLevelBar::unit() const
{
    // Divides in double so that a position times the unit keeps its fraction until it is drawn.
    return m_barRect.height() / double(LevelBarScale::unitsPerStrip);
}

void DLevelBar::applyDirection(QPainter &painter) const
{
    const int w = width();
    const int h = height();
    if (m_direction == 1) {
        // The turn is about (w/2, w/2), not the widget's centre, because the logical height is w.
        // With w = 200 the logical point (10, 200) lands on (0, 10), so the bottom of the bar
        // comes to the left edge and the bar fills to the right.
        painter.translate(w / 2, w / 2);
        painter.rotate(90);
        painter.translate(-(w / 2), -(w / 2));
    } else if (m_direction == 3) {
        painter.translate(w / 2, h / 2);
        painter.rotate(180);
        painter.translate(-(w / 2), -(h / 2));
    }
}

void DLevelBar::rebuildBackground()
{
    // Setters may call this before the first resize, when there is no pixmap to paint on.
    if (m_background.isNull())
        return;
    m_background.fill(Qt::transparent);
    QPainter painter(&m_background);
    painter.setRenderHint(QPainter::Antialiasing);
    applyDirection(painter);
    // The drawing methods rely on this origin: y is 0 at the strip's top and grows to its height
    // at the bottom.
    painter.translate(m_barRect.topLeft());
    painter.setPen(Qt::NoPen);
    if (segmented())
        drawSegmentedBackground(painter);
    else
        drawContinuousBackground(painter);
    drawLabels(painter);
}

void DLevelBar::drawSegmentedBackground(QPainter &painter) const
{
    const int sw = m_barRect.width();
    const int sh = m_barRect.height();
    // Reached only with a segment height of 2 or more, so the pitch is never 0. Height 3 and space
    // 2 give 5, and a strip of 100 rows then holds 20 segments.
    const int pitch = m_segmentHeight + m_segmentSpace;
    const int count = sh / pitch;
    const double u = unit();
    auto segment = [&](int k) { return LevelBarScale::segmentRect(k, sw, sh, m_segmentHeight, pitch); };

    int k = 0;
    if (m_lowZone != 0) {
        const int end = qMin(count, LevelBarScale::segmentsCovering(m_lowZone, u, pitch));
        for (; k < end; ++k)
            painter.fillRect(segment(k), withAlpha(lowColor, m_alpha));
    }
    if (m_highZone != 0) {
        // k goes on from where the green segments ended, so no segment is painted twice with a
        // translucent colour.
        const int end = qMin(count, LevelBarScale::segmentsCovering(m_highZone, u, pitch));
        for (; k < end; ++k)
            painter.fillRect(segment(k), withAlpha(highColor, m_alpha));
    }
    const QColor rest = withAlpha(restColor, m_alpha);
    // The body runs before the test, so k is at least 1 below, where segment k - 1 is asked for.
    do {
        painter.fillRect(segment(k), rest);
        ++k;
    } while (k < count);
    const QRect remainder = LevelBarScale::topRemainder(segment(k - 1).top(), sw, m_segmentHeight, pitch);
    if (!remainder.isNull())
        painter.fillRect(remainder, rest);
}

void DLevelBar::drawContinuousBackground(QPainter &painter) const
{
    const int sw = m_barRect.width();
    const int sh = m_barRect.height();
    const double u = unit();
    // Both corners count, so the black reaches one pixel beyond the strip on each side. It also
    // darkens the translucent bands: green at alpha 100 comes out as about (0, 100, 0).
    painter.fillRect(QRect(QPoint(-1, -1), QPoint(sw, sh)), Qt::black);
    // Without a green band below it, a band stops one row short of the bottom.
    double bottom = sh - 1;
    if (m_lowZone != 0) {
        const double top = sh - m_lowZone * u;
        painter.fillRect(band(sw, top, sh), withAlpha(lowColor, m_alpha));
        bottom = top;
    }
    if (m_highZone != 0) {
        const double top = sh - m_highZone * u;
        painter.fillRect(band(sw, top, bottom), withAlpha(highColor, m_alpha));
        bottom = top;
    }
    painter.fillRect(band(sw, 0, bottom), withAlpha(peakColor, m_alpha));
}

void DLevelBar::drawLabels(QPainter &painter) const
{
    if (!m_scaleVisible || m_labels.isEmpty())
        return;
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(Qt::NoBrush);
    painter.setFont(font());
    const int sw = m_barRect.width();
    const int sh = m_barRect.height();
    const double u = unit();
    const int room = m_labelRoom;
    // The lists may differ in length; stopping at the shortest keeps every at() in range.
    const int n = std::min({m_values.size(), m_positions.size(), m_labels.size()});
    for (int i = 0; i < n; ++i) {
        double y = sh - m_positions.at(i) * u;
        if (!segmented()) {
            painter.drawText(QRectF(sw - 1, y - 10, room, 20), Qt::AlignCenter, m_labels.at(i));
        } else if (m_direction != 3) {
            // The box is centred room/6 + room/2 = 2/3 of the room from the strip, the same centre
            // the turned case below translates to.
            painter.drawText(QRectF(sw - 1 + room / 6, y - 15, room, 30), Qt::AlignCenter, m_labels.at(i));
        } else {
            // Turned by 180 degrees: mirror the text back so that it reads upright.
            if (i == 0)
                y -= 5;
            if (i == n - 1)
                y += 2;
            painter.save();
            painter.translate(sw - 1 + 2 * room / 3, y);
            painter.scale(-1, -1);
            painter.drawText(QRectF(-(room / 2), -15, room, 30), Qt::AlignCenter, m_labels.at(i));
            painter.restore();
        }
    }
}

void DLevelBar::rebuildComposite()
{
    // A real copy, so the lit part never gets into the cached background. It is null until a
    // resize has made one.
    QPixmap composite = m_background.copy();
    if (composite.isNull())
        return;
    {
        QPainter painter(&composite);
        painter.setRenderHint(QPainter::Antialiasing);
        applyDirection(painter);
        painter.translate(m_barRect.topLeft());
        painter.setPen(Qt::NoPen);
        if (segmented())
            drawSegmentedLit(painter);
        else
            drawContinuousLit(painter);
    }
    m_composite = composite;
}

void DLevelBar::drawSegmentedLit(QPainter &painter) const
{
    const int sw = m_barRect.width();
    const int sh = m_barRect.height();
    const int pitch = m_segmentHeight + m_segmentSpace;
    const int count = sh / pitch;
    const double u = unit();
    const int v = m_lit;
    auto segment = [&](int k) { return LevelBarScale::segmentRect(k, sw, sh, m_segmentHeight, pitch); };

    int k = 0;
    // Shares k between calls, so each colour starts where the last one stopped, and caps the end
    // at the segments that fit.
    auto lightUpTo = [&](int end, const QColor &color) {
        for (end = qMin(end, count); k < end; ++k)
            painter.fillRect(segment(k), color);
    };
    if (m_lowZone != 0) {
        // Each zone is lit up to the value or its own end, whichever is lower. With zones 60 and
        // 90, a value of 75 lights green to 60 and yellow to 75, then returns; 95 goes on to the
        // orange part.
        lightUpTo(LevelBarScale::segmentsCovering(qMin(v, int(m_lowZone)), u, pitch), lowColor);
        if (v <= m_lowZone)
            return;
    }
    if (m_highZone != 0) {
        lightUpTo(LevelBarScale::segmentsCovering(qMin(v, int(m_highZone)), u, pitch), highColor);
        if (v <= m_highZone)
            return;
    }
    if (v > m_zoneCeiling)
        return;
    const int end = LevelBarScale::segmentsCovering(v, u, pitch);
    if (end < count) {
        lightUpTo(end, litColor);
        return;
    }
    // Full scale: every remaining segment and the piece above the last one.
    do {
        painter.fillRect(segment(k), litColor);
        ++k;
    } while (k < count);
    const QRect remainder = LevelBarScale::topRemainder(segment(k - 1).top(), sw, m_segmentHeight, pitch);
    if (!remainder.isNull())
        painter.fillRect(remainder, litColor);
}

void DLevelBar::drawContinuousLit(QPainter &painter) const
{
    const int sw = m_barRect.width();
    const int sh = m_barRect.height();
    const double u = unit();
    const int v = m_lit;
    double bottom = sh - 1;
    // The end of the last zone entered, not the level reached in it. For 75 with zones 60 and 90
    // it becomes 90, so no orange is drawn; for 95 orange fills the stretch from 90 to 95.
    int passed = 0;
    if (m_lowZone != 0) {
        const double top = sh - qMin(v, int(m_lowZone)) * u;
        painter.fillRect(band(sw, top, sh), lowColor);
        bottom = top;
        passed = m_lowZone;
    }
    if (m_highZone != 0 && v > m_lowZone) {
        const double top = sh - qMin(v, int(m_highZone)) * u;
        painter.fillRect(band(sw, top, bottom), highColor);
        bottom = top;
        passed = m_highZone;
    }
    if (v > passed && v <= m_zoneCeiling)
        painter.fillRect(band(sw, sh - v * u, bottom), litColor);
}

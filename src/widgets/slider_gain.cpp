/*
 * Draws a level meter in two layers: the trough is rendered into m_background on a resize or range
 * change, and the bar is painted over it from m_value at each repaint. Both layers take their
 * measures from m_background, so nothing is drawn until a resize has given it a size.
 */
#include "widgets/slider_gain.h"

#include <QLinearGradient>
#include <QPainter>
#include <QResizeEvent>

#include <algorithm>

slider_gain::slider_gain(QWidget *parent) : QWidget(parent) {}

void slider_gain::setColors(QColor middle, QColor top, QColor bottom)
{
    m_middleColor = middle;
    m_topColor = top;
    m_bottomColor = bottom;
}

void slider_gain::setZones(int low, int mid, int high)
{
    // Worked out with the maximum held now; a later setRange() does not redo it.
    m_zones = GainMeter::splitZones(m_zones, m_maximum, low, mid, high);
}

void slider_gain::setRange(int minimum, int maximum)
{
    // Keeps minimum below maximum, which std::clamp in setValue() needs. When both ends move one
    // at a time the order matters: from 0..100 to 200..300 the maximum must go first, or the new
    // minimum is ignored.
    if (minimum >= maximum)
        return;
    m_minimum = minimum;
    m_maximum = maximum;
    rebuildBackground();
    update();
}

void slider_gain::setValue(int value)
{
    if (value == m_value)
        return;
    m_value = std::clamp(value, m_minimum, m_maximum);
    update();
}

void slider_gain::setMinimum(int minimum)
{
    setRange(minimum, m_maximum);
}

void slider_gain::setMaximum(int maximum)
{
    setRange(m_minimum, maximum);
}

// The trough as drawn at the last resize, the bar over it as the level is
// now: a meter's many updates copy no picture.
void slider_gain::paintEvent(QPaintEvent *)
{
    if (m_background.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_background);
    drawBar(painter);
}

void slider_gain::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_background = QPixmap(event->size());
    // A new pixmap's contents are undefined until it is filled.
    m_background.fill(Qt::transparent);
    rebuildBackground();
}

int slider_gain::troughHeight() const
{
    const int h = m_background.height();
    // The trough takes nine tenths of the height: 90 of 100 pixels, drawn from y = 5 on.
    return h - h / 10;
}

void slider_gain::rebuildBackground()
{
    if (m_background.isNull())
        return;
    m_background.fill(Qt::transparent);
    {
        // The block ends this painter before the pixmap is used elsewhere.
        QPainter painter(&m_background);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(87, 97, 106));
        const int w = m_background.width();
        painter.drawRoundedRect(QRect(w / 2 - w / 8, 5, w / 4, troughHeight()), w / 8, w / 8, Qt::AbsoluteSize);
    }
}

void slider_gain::drawBar(QPainter &painter) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const int w = m_background.width();
    const int bh = troughHeight();
    const int x = w / 2 - w / 8;
    const int barHeight = GainMeter::barHeight(bh, m_maximum, m_value);
    // The gradient is tied to the trough, not to the bar, so a height has the same colour at any
    // level. For bh = 90 it runs from y = 22 to 60.
    QLinearGradient gradient(x, bh / 4, x, 2 * bh / 3);
    gradient.setColorAt(0, m_topColor);
    gradient.setColorAt(0.5, m_middleColor);
    gradient.setColorAt(1, m_bottomColor);
    gradient.setSpread(QGradient::PadSpread);
    painter.setBrush(gradient);
    // The bar grows up from the trough's bottom: with bh = 90 a bar of 30 starts at y = 65, so it
    // shows the bottom colour alone.
    painter.drawRoundedRect(QRect(x, int(bh + 5 - barHeight), w / 4, barHeight), w / 8, w / 8, Qt::AbsoluteSize);
}

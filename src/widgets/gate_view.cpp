/*
 * Keeps the scale and a fixed array of dots as plain fields and paints them with the geometry of
 * GateScale. resizeEvent turns the widget's size into margins and spacings, which paintEvent only
 * reads, so these follow the size and not the range. The row count is derived again in each paint,
 * so a changed range or step shows at the next one. The dots are drawn last, over the grid.
 */
#include "widgets/gate_view.h"

#include "widgets/gatescale.h"

#include <QPainter>
#include <QResizeEvent>

Gate_View::Gate_View(QWidget *parent) : QWidget(parent) {}

void Gate_View::setRange(int max, int min)
{
    m_maximum = max;
    m_minimum = min;
}

void Gate_View::setScaleStep(int dbPerStep, int labelEvery)
{
    // A step below 1 would divide by zero; an interval below 1 labels nothing sensible.
    if (dbPerStep >= 1)
        m_step = dbPerStep;
    if (labelEvery >= 1)
        m_labelEvery = labelEvery;
}

void Gate_View::setPoint(int index, float value, QColor color)
{
    if (index < 0 || index >= pointCount)
        return;
    // Replaces the whole record, so a dot hidden earlier becomes visible again.
    m_points[index] = {index, color, value, true};
    repaint();
}

void Gate_View::setPointValue(int index, float value)
{
    if (index < 0 || index >= pointCount)
        return;
    // The value is stored for a disabled dot too, but it stays undrawn until setPoint enables it.
    m_points[index].value = value;
    repaint();
}

void Gate_View::setPointVisible(int index, bool visible)
{
    if (index < 0 || index >= pointCount || m_points[index].visible == visible)
        return;
    m_points[index].visible = visible;
    update();
}

void Gate_View::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_width = float(event->size().width());
    m_height = float(event->size().height());
    // A 500 by 420 widget gets spacings of 100 and 35, a left margin of 100 and a bottom margin of
    // 30.
    m_horizontalStep = m_width / 5;
    m_verticalStep = m_height / 12;
    m_leftMargin = int(m_width / 5);
    m_bottomMargin = int(m_height / 14);
}

void Gate_View::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRect(0, 0, int(m_width), int(m_height)), Qt::black);
    QFont font(QStringLiteral("Norasi"), 8);
    font.setWeight(QFont::Normal);
    painter.setFont(font);

    m_rowCount = GateScale::rowCount(m_maximum, m_minimum, m_step);
    const QColor gridColor(255, 255, 255, 100);
    const QPen thinPen(gridColor, 0.8, Qt::SolidLine);
    const QPen labelPen(gridColor, 1, Qt::SolidLine);
    const double lineEnd = int(m_leftMargin + 2 * m_horizontalStep);
    for (int i = 0; i < m_rowCount; ++i) {
        const double y = GateScale::rowY(i, m_height, m_bottomMargin, m_verticalStep);
        painter.setPen(thinPen);
        painter.drawLine(QLineF(m_leftMargin, int(y), lineEnd, int(y)));
        if (GateScale::rowLabelled(i, m_labelEvery)) {
            painter.setPen(labelPen);
            const QRectF box(m_leftMargin + 2 * m_horizontalStep, y - m_labelHeight / 2, m_labelWidth,
                             m_labelHeight);
            painter.drawText(box, Qt::AlignHCenter | Qt::AlignTop, QString::number(m_minimum + i * m_step));
        }
    }

    const double bottom = int(m_height - m_bottomMargin);
    // The guide lines end at the top row, and n rows have n - 1 gaps: 11 rows spaced 35 above a
    // bottom of 390 end at 390 - 350 = 40.
    const double top = int(m_height - m_bottomMargin - (m_rowCount - 1) * m_verticalStep);
    for (int j = 0; j < 3; ++j) {
        const double x = int(m_leftMargin + j * m_horizontalStep);
        painter.setPen(QPen(gridColor, j == 1 ? 1.5 : 0.8, Qt::SolidLine));
        painter.drawLine(QLineF(x, bottom, x, top));
    }

    if (!m_points[0].enabled)
        return;
    painter.setPen(QPen(Qt::white, 1));
    // The dots sit on the middle guide line, the thicker one drawn for j == 1.
    const double x = m_leftMargin + m_horizontalStep;
    const double r = m_dotRadius;
    // The first disabled record ends the list.
    for (int i = 0; i < pointCount && m_points[i].enabled; ++i) {
        // Skips this dot only; ending the loop here would drop the enabled dots after it.
        if (!m_points[i].visible)
            continue;
        const double y =
            GateScale::dotY(m_points[i].value, m_rowCount, m_step, m_height, m_bottomMargin, m_verticalStep);
        painter.setBrush(m_points[i].color);
        painter.drawEllipse(QRectF(x - r, y - r, 2 * r, 2 * r));
    }
}

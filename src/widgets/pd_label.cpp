#include "widgets/pd_label.h"

#include <QPainter>

PD_Label::PD_Label(QWidget *parent) : QLabel(parent) {}

void PD_Label::setRotatedText(const QString &text)
{
    rotatedText = text;
    update();
}

void PD_Label::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.rotate(90);
    // Baseline start 1 pixel from the left edge, 10 pixels from the top.
    painter.drawText(10, -1, rotatedText);
}

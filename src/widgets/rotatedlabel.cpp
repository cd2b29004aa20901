/*
 * Draws a label's text turned clockwise, in a widget whose fixed size is the text's own with the
 * sides swapped.
 */
#include "widgets/rotatedlabel.h"

#include <QFontMetrics>
#include <QPainter>

RotatedLabel::RotatedLabel(QWidget *parent) : QLabel(parent)
{
    fixSizeToText();
}

void RotatedLabel::setText(const QString &text)
{
    QLabel::setText(text);
    fixSizeToText();
}

void RotatedLabel::fixSizeToText()
{
    // Measured with the font of this moment, so set the font before the text. A text of 60x14
    // gives a widget of 18x64.
    const QSize textSize = fontMetrics().size(Qt::TextSingleLine, text());
    // Width and height swap places: the text stands upright.
    setFixedSize(textSize.height() + 4, textSize.width() + 4);
}

void RotatedLabel::paintEvent(QPaintEvent *)
{
    const int w = width();
    const int h = height();
    QPainter painter(this);
    painter.translate(w / 2, h / 2);
    painter.rotate(90);
    // After the turn the painter's x axis runs down the widget, so the rect is h wide and w high
    // around the centre.
    painter.drawText(QRect(-(h / 2), -(w / 2), h, w), Qt::AlignCenter, text());
}

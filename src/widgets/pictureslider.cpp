/*
 * Lays pictures over the handle that QSlider has just painted. The setters only store a path and
 * ask for a repaint; the picture is fetched from the shared registry while painting.
 */
#include "widgets/pictureslider.h"

#include "widgets/pictures.h"

#include <QPainter>
#include <QStyleOptionSlider>

PictureSlider::PictureSlider(QWidget *parent) : QSlider(parent) {}

void PictureSlider::setHandlePicture(const QString &path)
{
    m_handlePicture = path;
    update();
}

void PictureSlider::setHandleBorderPicture(const QString &path)
{
    m_handleBorderPicture = path;
    update();
}

void PictureSlider::paintEvent(QPaintEvent *event)
{
    QSlider::paintEvent(event);
    if (m_handlePicture.isEmpty() && m_handleBorderPicture.isEmpty())
        return;
    QPainter painter(this);
    paintHandlePictures(painter);
}

void PictureSlider::paintHandlePictures(QPainter &painter)
{
    // Checked here as well, since a subclass can call this without going through paintEvent().
    if (m_handlePicture.isEmpty() && m_handleBorderPicture.isEmpty())
        return;
    QStyleOptionSlider option;
    initStyleOption(&option);
    // Asked of the style at each paint, so the pictures follow the slider's value, size and style
    // sheet.
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    // In the order of the style sheet's rule: the border image, then the image.
    if (!m_handleBorderPicture.isEmpty())
        Pictures::paintStretched(painter, handle, m_handleBorderPicture);
    if (!m_handlePicture.isEmpty())
        Pictures::paint(painter, handle, m_handlePicture);
}

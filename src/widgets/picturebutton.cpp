/*
 * Lets the tool button paint itself first, then draws the picture on top, inset by the border
 * width on all four sides; an empty path leaves the plain button.
 */
#include "widgets/picturebutton.h"

#include "widgets/pictures.h"

#include <QPainter>

PictureButton::PictureButton(QWidget *parent) : QToolButton(parent) {}

void PictureButton::setPicture(const QString &path)
{
    m_picture = path;
    update();
}

void PictureButton::setPictureBorder(int width)
{
    m_border = width;
    update();
}

void PictureButton::paintEvent(QPaintEvent *event)
{
    QToolButton::paintEvent(event);
    if (m_picture.isEmpty())
        return;
    QPainter painter(this);
    Pictures::paint(painter, rect().adjusted(m_border, m_border, -m_border, -m_border), m_picture);
}

#include "widgets/borderpicturebutton.h"

#include "widgets/pictures.h"

#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

BorderPictureButton::BorderPictureButton(QWidget *parent) : QPushButton(parent) {}

void BorderPictureButton::setPicture(const QString &path)
{
    m_picture = path;
    update();
}

void BorderPictureButton::setCheckedPicture(const QString &path)
{
    m_checkedPicture = path;
    update();
}

void BorderPictureButton::setPictureBorder(int width)
{
    m_border = width;
    update();
}

QString BorderPictureButton::shownPicture() const
{
    return isChecked() && !m_checkedPicture.isEmpty() ? m_checkedPicture : m_picture;
}

// The steps the style takes for a push button, with the picture where a
// style sheet's rule draws its border image: after the bevel (background and
// border), before the label and the focus frame.
void BorderPictureButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    painter.drawControl(QStyle::CE_PushButtonBevel, option);
    const QString shown = shownPicture();
    if (!shown.isEmpty())
        Pictures::paintStretched(painter, rect(), shown, m_border);
    QStyleOptionButton label = option;
    label.rect = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    painter.drawControl(QStyle::CE_PushButtonLabel, label);
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(option);
        focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

#pragma once

#include <QPushButton>
#include <QString>

// A push button that shows one of the bundle's pictures as its style sheet's
// `border-image:` would, decoded once for all such buttons: over the
// background, under the text and the focus frame, the picture's outer
// pictureBorder pixels on the border (the rule's border width, which the
// rule keeps in a transparent colour), the rest stretched over the inside.
// A checked button shows checkedPicture instead, when it has one.
class BorderPictureButton : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(QString picture READ picture WRITE setPicture)
    Q_PROPERTY(QString checkedPicture READ checkedPicture WRITE setCheckedPicture)
    Q_PROPERTY(int pictureBorder READ pictureBorder WRITE setPictureBorder)

public:
    explicit BorderPictureButton(QWidget *parent = nullptr);

    void setPicture(const QString &path);
    QString picture() const { return m_picture; }
    void setCheckedPicture(const QString &path);
    QString checkedPicture() const { return m_checkedPicture; }
    void setPictureBorder(int width);
    int pictureBorder() const { return m_border; }

    // The picture the button shows in its present state.
    QString shownPicture() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_picture;
    QString m_checkedPicture;
    int m_border = 0;
};

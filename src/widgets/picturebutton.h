#pragma once

#include <QString>
#include <QToolButton>

// A tool button that shows one of the bundle's pictures over its style
// sheet's background and border, as a style sheet `image:` would (inside
// the border, scaled to fit, centred), decoded once for all such buttons.
class PictureButton : public QToolButton
{
    Q_OBJECT
    // The picture, and the width of the style sheet's border it stays inside.
    Q_PROPERTY(QString picture READ picture WRITE setPicture)
    Q_PROPERTY(int pictureBorder READ pictureBorder WRITE setPictureBorder)

public:
    explicit PictureButton(QWidget *parent = nullptr);

    void setPicture(const QString &path);
    QString picture() const { return m_picture; }
    void setPictureBorder(int width);
    int pictureBorder() const { return m_border; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_picture;
    int m_border = 0;
};

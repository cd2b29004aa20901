#pragma once

#include <QSlider>
#include <QString>

// A slider whose handle shows one of the bundle's pictures, decoded once for
// all sliders, as its style sheet's handle rule would show it: handlePicture
// as `image:` does (scaled into the handle, centred), handleBorderPicture as
// `border-image:` does (stretched over the handle). The handle rule keeps the
// handle's size and margins and names no picture of its own.
class PictureSlider : public QSlider
{
    Q_OBJECT
    Q_PROPERTY(QString handlePicture READ handlePicture WRITE setHandlePicture)
    Q_PROPERTY(QString handleBorderPicture READ handleBorderPicture WRITE setHandleBorderPicture)

public:
    explicit PictureSlider(QWidget *parent = nullptr);

    void setHandlePicture(const QString &path);
    QString handlePicture() const { return m_handlePicture; }
    void setHandleBorderPicture(const QString &path);
    QString handleBorderPicture() const { return m_handleBorderPicture; }

protected:
    void paintEvent(QPaintEvent *event) override;
    // The pictures where the style draws the handle; called once the slider
    // is painted, since the style draws the handle last.
    void paintHandlePictures(QPainter &painter);

private:
    QString m_handlePicture;
    QString m_handleBorderPicture;
};

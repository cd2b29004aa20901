#pragma once

#include <QSlider>
#include <QString>

// The pages' fader: scale lines beside the groove, exactly one step per wheel
// event, and position 120 (kept within the range) on a double-click.
class DSlider : public QSlider
{
    Q_OBJECT
    Q_PROPERTY(QString handlePicture READ handlePicture WRITE setHandlePicture)

public:
    explicit DSlider(QWidget *parent = nullptr);

    // A picture drawn on the handle as a style sheet `image:` would draw it
    // (scaled into the handle, centred), decoded once for all faders. The
    // style sheet's handle rule keeps the handle's size and margins.
    void setHandlePicture(const QString &path);
    QString handlePicture() const { return m_handlePicture; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QString m_handlePicture;
};

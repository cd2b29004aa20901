#pragma once

#include "widgets/pictureslider.h"

#include <QPoint>

class QTimer;

// The graphic equalizer's band fader. It drags relative to where the press
// happened, from anywhere on the widget (the handle keeps its distance to the
// pointer), re-announces its position on every wheel and key event, and
// jumps on a long press. Its handle's picture comes from PictureSlider.
class GX_Slider : public PictureSlider
{
    Q_OBJECT

public:
    explicit GX_Slider(QWidget *parent = nullptr);

    // The value under a coordinate along the fader's axis.
    int valueAtPosition(int position) const;

protected slots:
    // 700 ms after a press that was neither moved nor released.
    void onTimerLPress();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    int axisCoordinate(const QPoint &point) const;

    QTimer *longPressTimer = nullptr;
    QPoint pressPoint{0, 0};
    bool longPressFired = false;
    int snapValue = 190;
    int grabOffset = 0;
};

#pragma once

#include "widgets/pictureslider.h"

// The pages' fader: scale lines beside the groove, exactly one step per wheel
// event, and position 120 (kept within the range) on a double-click. Its
// handle's picture comes from PictureSlider.
class DSlider : public PictureSlider
{
    Q_OBJECT

public:
    explicit DSlider(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};

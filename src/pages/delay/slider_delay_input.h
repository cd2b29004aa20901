#pragma once

#include "pages/delay/delaystrip.h"

// The delay strip of one input (A..D): fader 0..2500 (250.0 ms) and the link
// buttons A..D.
class Slider_Delay_Input : public DelayStrip
{
    Q_OBJECT

public:
    explicit Slider_Delay_Input(QWidget *parent = nullptr);

signals:
    void sigABCButtonChange(int id, bool state);

private slots:
    void onABC_ButtonObj(int num);
};

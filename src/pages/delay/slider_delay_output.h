#pragma once

#include "pages/delay/delaystrip.h"

// The delay strip of one output (1..8): fader 0..5000 (500.0 ms) and the
// link buttons 1..8.
class Slider_Delay_Output : public DelayStrip
{
    Q_OBJECT

public:
    explicit Slider_Delay_Output(QWidget *parent = nullptr);

signals:
    void sigNumButtonChange(int id, bool state);

private slots:
    void onNum_ButtonObj(int num);
};

#pragma once

#include "pages/gain/gainstrip.h"

// The gain strip of one input (A..D), with the link buttons A..D.
class Slider_Gain_Input : public GainStrip
{
    Q_OBJECT

public:
    explicit Slider_Gain_Input(QWidget *parent = nullptr);
};

#pragma once

#include "pages/gain/gainstrip.h"

// The gain strip of one output (1..8), with the link buttons 1..8.
class Slider_Gain_Output : public GainStrip
{
    Q_OBJECT

public:
    explicit Slider_Gain_Output(QWidget *parent = nullptr);
};

#include "pages/gain/slider_gain_input.h"

#include "ui_slider_gain_input.h"

Slider_Gain_Input::Slider_Gain_Input(QWidget *parent) : GainStrip(parent)
{
    // The strip keeps the form's controls, not the form.
    Ui_Slider_Gain_Input form;
    // The form's fader value is set before its slots are bound, so it is not reported.
    form.setupUi(this);
    // Buttons 5..8 belong to output strips only.
    for (QWidget *unused : {form.toolButton_5, form.toolButton_6, form.toolButton_7, form.toolButton_8})
        unused->hide();
    bindForm(form, {form.toolButton_A, form.toolButton_B, form.toolButton_C, form.toolButton_D}, 0);
}

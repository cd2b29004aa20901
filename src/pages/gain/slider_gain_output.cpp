#include "pages/gain/slider_gain_output.h"

#include "ui_slider_gain_output.h"

Slider_Gain_Output::Slider_Gain_Output(QWidget *parent) : GainStrip(parent)
{
    // The strip keeps the form's controls, not the form.
    Ui_Slider_Gain_Output form;
    form.setupUi(this);
    bindForm(form,
             {form.toolButton_1, form.toolButton_2, form.toolButton_3, form.toolButton_4, form.toolButton_5,
              form.toolButton_6, form.toolButton_7, form.toolButton_8},
             4);
}

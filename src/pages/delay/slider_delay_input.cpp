/*
 * Joins an input's form to the shared strip and reports each link click with the state toggleLink
 * returns.
 */
#include "pages/delay/slider_delay_input.h"

#include "ui_slider_delay_input.h"

#include <QButtonGroup>

Slider_Delay_Input::Slider_Delay_Input(QWidget *parent) : DelayStrip(parent)
{
    // The strip keeps the form's controls, not the form.
    Ui_Slider_Delay_Input form;
    form.setupUi(this);
    // With 0 as first channel, ids 0 to 3 name channels 0 to 3.
    QButtonGroup *links = bindForm(form, ControlRanges::inputDelay,
                                   {form.toolButton_A, form.toolButton_B, form.toolButton_C, form.toolButton_D}, 0);
    connect(links, &QButtonGroup::idClicked, this, &Slider_Delay_Input::onABC_ButtonObj);
}

void Slider_Delay_Input::onABC_ButtonObj(int num)
{
    const bool state = toggleLink(num);
    emit sigABCButtonChange(num, state);
}

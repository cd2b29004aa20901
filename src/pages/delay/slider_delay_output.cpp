/*
 * Joins an output's form to the shared strip and reports each link click with the state toggleLink
 * returns.
 */
#include "pages/delay/slider_delay_output.h"

#include "ui_slider_delay_output.h"

#include <QButtonGroup>

Slider_Delay_Output::Slider_Delay_Output(QWidget *parent) : DelayStrip(parent)
{
    // The strip keeps the form's controls, not the form.
    Ui_Slider_Delay_Output form;
    form.setupUi(this);
    // Ids count from 0 but channels from 4: id 0 names channel 4, id 7 channel 11. The signal
    // carries the id.
    QButtonGroup *links = bindForm(form, ControlRanges::outputDelay,
                                   {form.toolButton_1, form.toolButton_2, form.toolButton_3, form.toolButton_4,
                                    form.toolButton_5, form.toolButton_6, form.toolButton_7, form.toolButton_8},
                                   4);
    connect(links, &QButtonGroup::idClicked, this, &Slider_Delay_Output::onNum_ButtonObj);
}

void Slider_Delay_Output::onNum_ButtonObj(int num)
{
    const bool state = toggleLink(num);
    emit sigNumButtonChange(num, state);
}

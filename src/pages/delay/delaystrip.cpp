/*
 * Links a strip's controls to its page: user input leaves as signals, and values come back through
 * the setters. bindControls has to run first, as the setters and the field slots use the pointers
 * it stores.
 */
#include "pages/delay/delaystrip.h"

#include "pages/delay/delayconversion.h"
#include "widgets/controlrange.h"
#include "widgets/dslider.h"

#include <QAbstractButton>
#include <QLineEdit>

DelayStrip::DelayStrip(QWidget *parent) : ChannelStrip(parent) {}

QButtonGroup *DelayStrip::bindControls(const Controls &controls, ControlRanges::Range range,
                                       const QList<QAbstractButton *> &links, int firstChannel)
{
    m_controls = controls;
    setLabels(controls.title, controls.caption, QT_TRANSLATE_NOOP("QLabel", "Delay"));
    applyRange(controls.fader, range);
    QButtonGroup *group = initButtonGroup(links, firstChannel);
    // Has to follow initButtonGroup, which creates the link buttons this call goes through.
    applyChannelCount();
    using namespace DelayConversion;
    // The largest delay gives each field its widest text: 2500 gives "250.0 ms", "85.00m" and
    // "278.87ft".
    fitFields({{controls.ms, delayToMsText(range.max), 0},
               {controls.m, delayToMText(range.max), 0},
               {controls.ft, delayToFtText(range.max), 0}});
    return group;
}

// A changed value makes the fader emit valueChanged, so a load comes back as sigSliderChange; the
// page ignores it while refreshing.
void DelayStrip::setDelay(int value) { m_controls.fader->setValue(value); }
// setChecked does not emit clicked, so a loaded bypass is not reported as an edit.
void DelayStrip::setBypass(bool checked) { m_controls.bypass->setChecked(checked); }
void DelayStrip::setMsText(const QString &text) { m_controls.ms->setText(text); }
void DelayStrip::setMText(const QString &text) { m_controls.m->setText(text); }
void DelayStrip::setFtText(const QString &text) { m_controls.ft->setText(text); }

void DelayStrip::on_verticalSlider_delay_valueChanged(int value) { emit sigSliderChange(value); }
void DelayStrip::on_toolButton_bypass_clicked(bool checked) { emit sigBypassState(checked); }

void DelayStrip::on_lineEdit_delay_ms_editingFinished()
{
    // The text goes out as typed, unit included; the page converts and clamps it.
    finishEdit(m_controls.ms, [this](const QString &text) { emit sigTextChange_ms(text); });
}

void DelayStrip::on_lineEdit_delay_m_editingFinished()
{
    finishEdit(m_controls.m, [this](const QString &text) { emit sigTextChange_m(text); });
}

void DelayStrip::on_lineEdit_delay_ft_editingFinished()
{
    finishEdit(m_controls.ft, [this](const QString &text) { emit sigTextChange_ft(text); });
}

/*
 * Carries values both ways between one gain strip's controls and its owner. The setters write to
 * the controls stored by bindControls, which has to run first because those pointers start out
 * null. The slots go the other way and turn user actions into the strip's own signals, leaving the
 * records alone.
 */
#include "pages/gain/gainstrip.h"

#include "pages/gain/gainmeterstyle.h"
#include "pages/gain/gaintext.h"
#include "widgets/controlrange.h"
#include "widgets/dslider.h"
#include "widgets/slider_gain.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLineEdit>

GainStrip::GainStrip(QWidget *parent) : ChannelStrip(parent) {}

void GainStrip::bindControls(const Controls &controls, const QList<QAbstractButton *> &links, int firstChannel)
{
    m_controls = controls;
    setLabels(controls.title, controls.caption, QT_TRANSLATE_NOOP("QLabel", "Gain"));
    applyRange(controls.fader, ControlRanges::channelGain);
    connect(initButtonGroup(links, firstChannel), &QButtonGroup::idClicked, this, &GainStrip::onCH_ButtonObj);
    applyChannelCount();
    // Code 0 gives "-80dB", the longest text a gain in range can have.
    fitFields({{controls.field, GainText::gainToText(GainText::minCode), 60}});
}

void GainStrip::setGain(int value) { m_controls.fader->setValue(value); }
void GainStrip::setGainText(const QString &text) { m_controls.field->setText(text); }
// setChecked emits no clicked signal, so loading a mute or polarity state is not reported back as
// an edit.
void GainStrip::setMute(bool checked) { m_controls.mute->setChecked(checked); }
void GainStrip::setPhase(bool checked) { m_controls.phase->setChecked(checked); }
void GainStrip::setLevel(int value) { m_controls.meter->setValue(value); }
void GainStrip::initLevelMeter() { GainMeterStyle::apply(m_controls.meter); }

void GainStrip::onCH_ButtonObj(int num)
{
    // The reported state is what toggleLink returns, not the button's own checked state.
    const bool state = toggleLink(num);
    emit sigButtonChange(num, state);
}

void GainStrip::on_verticalSlider_gain_valueChanged(int value) { emit sigSliderChange(value); }
void GainStrip::on_toolButton_phaser_clicked(bool checked) { emit sigPhaserState(checked); }
void GainStrip::on_toolButton_mute_clicked(bool checked) { emit sigMuteState(checked); }

void GainStrip::on_lineEdit_gain_editingFinished()
{
    finishEdit(m_controls.field, [this](const QString &text) { emit sigTextChange(text); });
}

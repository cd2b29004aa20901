#include "pages/gain/slider_gain_input.h"

#include "pages/controlrange.h"
#include "pages/fieldcommit.h"
#include "pages/fieldwidth.h"
#include "pages/gain/gainmeterstyle.h"
#include "pages/gain/gaintext.h"

#include "ui_slider_gain_input.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QEvent>

Slider_Gain_Input::Slider_Gain_Input(QWidget *parent)
    : QWidget(parent), ui(new Ui_Slider_Gain_Input)
{
    // The form's fader value is set before its slots are bound, so it is not reported.
    ui->setupUi(this);
    applyRange(ui->verticalSlider_gain, ControlRanges::channelGain);
    // Buttons 5..8 belong to output strips only.
    for (QWidget *unused : {ui->toolButton_5, ui->toolButton_6, ui->toolButton_7, ui->toolButton_8})
        unused->hide();
    initButtonGroup();
    applyChannelCount();
    fitFields();
}

Slider_Gain_Input::~Slider_Gain_Input()
{
    dropUnfinishedEdits(this);
}

void Slider_Gain_Input::initButtonGroup()
{
    m_links.reset(new StripLinkButtons(
        this, {ui->toolButton_A, ui->toolButton_B, ui->toolButton_C, ui->toolButton_D}, 0));
    connect(m_links->group(), &QButtonGroup::idClicked, this, &Slider_Gain_Input::onCH_ButtonObj);
}

void Slider_Gain_Input::fitFields()
{
    fitFieldWidth(ui->lineEdit_gain, GainText::gainToText(GainText::minCode), 60);
}

void Slider_Gain_Input::setGain(int value) { ui->verticalSlider_gain->setValue(value); }
void Slider_Gain_Input::setGainText(const QString &text) { ui->lineEdit_gain->setText(text); }
void Slider_Gain_Input::setMute(bool checked) { ui->toolButton_mute->setChecked(checked); }
void Slider_Gain_Input::setPhase(bool checked) { ui->toolButton_phaser->setChecked(checked); }
void Slider_Gain_Input::setLevel(int value) { ui->widget_level->setValue(value); }
void Slider_Gain_Input::setTitle(const QString &text) { ui->label_num->setText(text); }
void Slider_Gain_Input::setLinkStyle(int id, const QString &styleSheet) { m_links->setStyle(id, styleSheet); }
void Slider_Gain_Input::setLinkState(int id, bool state) { m_links->setState(id, state); }
void Slider_Gain_Input::setLinkEnabled(int id, bool enabled) { m_links->setEnabled(id, enabled); }
void Slider_Gain_Input::initLevelMeter() { GainMeterStyle::apply(ui->widget_level); }
void Slider_Gain_Input::applyChannelCount() { m_links->applyChannelCount(); }

void Slider_Gain_Input::retranslate()
{
    ui->label_title->setText(QCoreApplication::translate("QLabel", "Gain"));
}

void Slider_Gain_Input::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    else if (event->type() == QEvent::FontChange && m_links)  // not while the form is being built
        fitFields();
    QWidget::changeEvent(event);
}

void Slider_Gain_Input::onCH_ButtonObj(int num)
{
    const bool state = m_links->toggle(num);
    emit sigButtonChange(num, state);
}

void Slider_Gain_Input::on_verticalSlider_gain_valueChanged(int value) { emit sigSliderChange(value); }
void Slider_Gain_Input::on_toolButton_phaser_clicked(bool checked) { emit sigPhaserState(checked); }
void Slider_Gain_Input::on_toolButton_mute_clicked(bool checked) { emit sigMuteState(checked); }

void Slider_Gain_Input::on_lineEdit_gain_editingFinished()
{
    finishFieldEdit(ui->lineEdit_gain, m_committing, [this](const QString &text) { emit sigTextChange(text); });
}

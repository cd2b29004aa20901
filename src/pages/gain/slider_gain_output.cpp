#include "pages/gain/slider_gain_output.h"

#include "pages/controlrange.h"
#include "pages/fieldcommit.h"
#include "pages/fieldwidth.h"
#include "pages/gain/gainmeterstyle.h"
#include "pages/gain/gaintext.h"

#include "ui_slider_gain_output.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QEvent>

Slider_Gain_Output::Slider_Gain_Output(QWidget *parent)
    : QWidget(parent), ui(new Ui_Slider_Gain_Output)
{
    // The form's fader value is set before its slots are bound, so it is not reported.
    ui->setupUi(this);
    applyRange(ui->verticalSlider_gain, ControlRanges::channelGain);
    initButtonGroup();
    applyChannelCount();
    fitFields();
}

Slider_Gain_Output::~Slider_Gain_Output()
{
    dropUnfinishedEdits(this);
}

void Slider_Gain_Output::initButtonGroup()
{
    m_links.reset(new StripLinkButtons(
        this, {ui->toolButton_1, ui->toolButton_2, ui->toolButton_3, ui->toolButton_4, ui->toolButton_5,
               ui->toolButton_6, ui->toolButton_7, ui->toolButton_8},
        4));
    connect(m_links->group(), &QButtonGroup::idClicked, this, &Slider_Gain_Output::onCH_ButtonObj);
}

void Slider_Gain_Output::fitFields()
{
    fitFieldWidth(ui->lineEdit_gain, GainText::gainToText(GainText::minCode), 60);
}

void Slider_Gain_Output::setGain(int value) { ui->verticalSlider_gain->setValue(value); }
void Slider_Gain_Output::setGainText(const QString &text) { ui->lineEdit_gain->setText(text); }
void Slider_Gain_Output::setMute(bool checked) { ui->toolButton_mute->setChecked(checked); }
void Slider_Gain_Output::setPhase(bool checked) { ui->toolButton_phaser->setChecked(checked); }
void Slider_Gain_Output::setLevel(int value) { ui->widget_level->setValue(value); }
void Slider_Gain_Output::setTitle(const QString &text) { ui->label_num->setText(text); }
void Slider_Gain_Output::setLinkStyle(int id, const QString &styleSheet) { m_links->setStyle(id, styleSheet); }
void Slider_Gain_Output::setLinkState(int id, bool state) { m_links->setState(id, state); }
void Slider_Gain_Output::setLinkEnabled(int id, bool enabled) { m_links->setEnabled(id, enabled); }
void Slider_Gain_Output::initLevelMeter() { GainMeterStyle::apply(ui->widget_level); }
void Slider_Gain_Output::applyChannelCount() { m_links->applyChannelCount(); }

void Slider_Gain_Output::retranslate()
{
    ui->label_title->setText(QCoreApplication::translate("QLabel", "Gain"));
}

void Slider_Gain_Output::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    else if (event->type() == QEvent::FontChange && m_links)  // not while the form is being built
        fitFields();
    QWidget::changeEvent(event);
}

void Slider_Gain_Output::onCH_ButtonObj(int num)
{
    const bool state = m_links->toggle(num);
    emit sigButtonChange(num, state);
}

void Slider_Gain_Output::on_verticalSlider_gain_valueChanged(int value) { emit sigSliderChange(value); }
void Slider_Gain_Output::on_toolButton_phaser_clicked(bool checked) { emit sigPhaserState(checked); }
void Slider_Gain_Output::on_toolButton_mute_clicked(bool checked) { emit sigMuteState(checked); }

void Slider_Gain_Output::on_lineEdit_gain_editingFinished()
{
    finishFieldEdit(ui->lineEdit_gain, m_committing, [this](const QString &text) { emit sigTextChange(text); });
}

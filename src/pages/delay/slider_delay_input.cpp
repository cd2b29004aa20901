#include "pages/delay/slider_delay_input.h"

#include "pages/controlrange.h"
#include "pages/delay/delayconversion.h"
#include "pages/fieldcommit.h"
#include "pages/fieldwidth.h"

#include "ui_slider_delay_input.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QEvent>

Slider_Delay_Input::Slider_Delay_Input(QWidget *parent)
    : QWidget(parent), ui(new Ui_Slider_Delay_Input)
{
    ui->setupUi(this);
    applyRange(ui->verticalSlider_delay, ControlRanges::inputDelay);
    initButtonGroup();
    applyChannelCount();
    fitFields();
}

Slider_Delay_Input::~Slider_Delay_Input()
{
    dropUnfinishedEdits(this);
}

void Slider_Delay_Input::initButtonGroup()
{
    m_links.reset(new StripLinkButtons(
        this, {ui->toolButton_A, ui->toolButton_B, ui->toolButton_C, ui->toolButton_D}, 0));
    connect(m_links->group(), &QButtonGroup::idClicked, this, &Slider_Delay_Input::onABC_ButtonObj);
}

void Slider_Delay_Input::fitFields()
{
    using namespace DelayConversion;
    fitFieldWidth(ui->lineEdit_delay_ms, delayToMsText(maxInputDelay));
    fitFieldWidth(ui->lineEdit_delay_m, delayToMText(maxInputDelay));
    fitFieldWidth(ui->lineEdit_delay_ft, delayToFtText(maxInputDelay));
}

void Slider_Delay_Input::setDelay(int value) { ui->verticalSlider_delay->setValue(value); }
void Slider_Delay_Input::setBypass(bool checked) { ui->toolButton_bypass->setChecked(checked); }
void Slider_Delay_Input::setMsText(const QString &text) { ui->lineEdit_delay_ms->setText(text); }
void Slider_Delay_Input::setMText(const QString &text) { ui->lineEdit_delay_m->setText(text); }
void Slider_Delay_Input::setFtText(const QString &text) { ui->lineEdit_delay_ft->setText(text); }
void Slider_Delay_Input::setTitle(const QString &text) { ui->label_num->setText(text); }
void Slider_Delay_Input::setLinkStyle(int id, const QString &styleSheet) { m_links->setStyle(id, styleSheet); }
void Slider_Delay_Input::setLinkState(int id, bool state) { m_links->setState(id, state); }
void Slider_Delay_Input::setLinkEnabled(int id, bool enabled) { m_links->setEnabled(id, enabled); }
void Slider_Delay_Input::applyChannelCount() { m_links->applyChannelCount(); }

void Slider_Delay_Input::retranslate()
{
    ui->label_title->setText(QCoreApplication::translate("QLabel", "Delay"));
}

void Slider_Delay_Input::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    else if (event->type() == QEvent::FontChange && m_links)  // not while the form is being built
        fitFields();
    QWidget::changeEvent(event);
}

void Slider_Delay_Input::on_verticalSlider_delay_valueChanged(int value) { emit sigSliderChange(value); }
void Slider_Delay_Input::on_toolButton_bypass_clicked(bool checked) { emit sigBypassState(checked); }

void Slider_Delay_Input::finishEdit(QLineEdit *field, void (Slider_Delay_Input::*signal)(QString))
{
    finishFieldEdit(field, m_committing, [this, signal](const QString &text) { emit(this->*signal)(text); });
}

void Slider_Delay_Input::on_lineEdit_delay_ms_editingFinished()
{
    finishEdit(ui->lineEdit_delay_ms, &Slider_Delay_Input::sigTextChange_ms);
}

void Slider_Delay_Input::on_lineEdit_delay_m_editingFinished()
{
    finishEdit(ui->lineEdit_delay_m, &Slider_Delay_Input::sigTextChange_m);
}

void Slider_Delay_Input::on_lineEdit_delay_ft_editingFinished()
{
    finishEdit(ui->lineEdit_delay_ft, &Slider_Delay_Input::sigTextChange_ft);
}

void Slider_Delay_Input::onABC_ButtonObj(int num)
{
    const bool state = m_links->toggle(num);
    emit sigABCButtonChange(num, state);
}

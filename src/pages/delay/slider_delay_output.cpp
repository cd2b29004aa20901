#include "pages/delay/slider_delay_output.h"

#include "pages/controlrange.h"
#include "pages/delay/delayconversion.h"
#include "pages/fieldcommit.h"
#include "pages/fieldwidth.h"

#include "ui_slider_delay_output.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QEvent>

Slider_Delay_Output::Slider_Delay_Output(QWidget *parent)
    : QWidget(parent), ui(new Ui_Slider_Delay_Output)
{
    ui->setupUi(this);
    applyRange(ui->verticalSlider_delay, ControlRanges::outputDelay);
    initButtonGroup();
    applyChannelCount();
    fitFields();
}

Slider_Delay_Output::~Slider_Delay_Output()
{
    dropUnfinishedEdits(this);
}

void Slider_Delay_Output::initButtonGroup()
{
    m_links.reset(new StripLinkButtons(
        this, {ui->toolButton_1, ui->toolButton_2, ui->toolButton_3, ui->toolButton_4, ui->toolButton_5,
               ui->toolButton_6, ui->toolButton_7, ui->toolButton_8},
        4));
    connect(m_links->group(), &QButtonGroup::idClicked, this, &Slider_Delay_Output::onNum_ButtonObj);
}

void Slider_Delay_Output::fitFields()
{
    using namespace DelayConversion;
    fitFieldWidth(ui->lineEdit_delay_ms, delayToMsText(maxOutputDelay));
    fitFieldWidth(ui->lineEdit_delay_m, delayToMText(maxOutputDelay));
    fitFieldWidth(ui->lineEdit_delay_ft, delayToFtText(maxOutputDelay));
}

void Slider_Delay_Output::setDelay(int value) { ui->verticalSlider_delay->setValue(value); }
void Slider_Delay_Output::setBypass(bool checked) { ui->toolButton_bypass->setChecked(checked); }
void Slider_Delay_Output::setMsText(const QString &text) { ui->lineEdit_delay_ms->setText(text); }
void Slider_Delay_Output::setMText(const QString &text) { ui->lineEdit_delay_m->setText(text); }
void Slider_Delay_Output::setFtText(const QString &text) { ui->lineEdit_delay_ft->setText(text); }
void Slider_Delay_Output::setTitle(const QString &text) { ui->label_num->setText(text); }
void Slider_Delay_Output::setLinkStyle(int id, const QString &styleSheet) { m_links->setStyle(id, styleSheet); }
void Slider_Delay_Output::setLinkState(int id, bool state) { m_links->setState(id, state); }
void Slider_Delay_Output::setLinkEnabled(int id, bool enabled) { m_links->setEnabled(id, enabled); }
void Slider_Delay_Output::applyChannelCount() { m_links->applyChannelCount(); }

void Slider_Delay_Output::retranslate()
{
    ui->label_title->setText(QCoreApplication::translate("QLabel", "Delay"));
}

void Slider_Delay_Output::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    else if (event->type() == QEvent::FontChange && m_links)  // not while the form is being built
        fitFields();
    QWidget::changeEvent(event);
}

void Slider_Delay_Output::on_verticalSlider_delay_valueChanged(int value) { emit sigSliderChange(value); }
void Slider_Delay_Output::on_toolButton_bypass_clicked(bool checked) { emit sigBypassState(checked); }

void Slider_Delay_Output::finishEdit(QLineEdit *field, void (Slider_Delay_Output::*signal)(QString))
{
    finishFieldEdit(field, m_committing, [this, signal](const QString &text) { emit(this->*signal)(text); });
}

void Slider_Delay_Output::on_lineEdit_delay_ms_editingFinished()
{
    finishEdit(ui->lineEdit_delay_ms, &Slider_Delay_Output::sigTextChange_ms);
}

void Slider_Delay_Output::on_lineEdit_delay_m_editingFinished()
{
    finishEdit(ui->lineEdit_delay_m, &Slider_Delay_Output::sigTextChange_m);
}

void Slider_Delay_Output::on_lineEdit_delay_ft_editingFinished()
{
    finishEdit(ui->lineEdit_delay_ft, &Slider_Delay_Output::sigTextChange_ft);
}

void Slider_Delay_Output::onNum_ButtonObj(int num)
{
    const bool state = m_links->toggle(num);
    emit sigNumButtonChange(num, state);
}

#pragma once

#include "pages/striplinkbuttons.h"

#include <QWidget>

#include <memory>

class QLineEdit;
class Ui_Slider_Delay_Input;

// The delay strip of one input (A..D): fader in tenths of a millisecond
// (0..2500), bypass button, fields in ms, m and ft, title and the link
// buttons A..D. It keeps only the link flags; the delay page turns its
// signals into edits. Each field commits at the end of an edit it was typed
// in (Return, Enter, loss of focus) and then drops the focus.
class Slider_Delay_Input : public QWidget
{
    Q_OBJECT

public:
    explicit Slider_Delay_Input(QWidget *parent = nullptr);
    ~Slider_Delay_Input() override;

    void setDelay(int value);
    void setBypass(bool checked);
    void setMsText(const QString &text);
    void setMText(const QString &text);
    void setFtText(const QString &text);
    void setTitle(const QString &text);
    void setLinkStyle(int id, const QString &styleSheet);
    void setLinkState(int id, bool state);
    void setLinkEnabled(int id, bool enabled);
    void applyChannelCount();
    void retranslate();

signals:
    void sigSliderChange(int value);
    void sigTextChange_ms(QString text);
    void sigTextChange_m(QString text);
    void sigTextChange_ft(QString text);
    void sigBypassState(bool state);
    void sigABCButtonChange(int id, bool state);

protected:
    void changeEvent(QEvent *event) override;

private slots:
    void on_verticalSlider_delay_valueChanged(int value);
    void on_toolButton_bypass_clicked(bool checked);
    void on_lineEdit_delay_ms_editingFinished();
    void on_lineEdit_delay_m_editingFinished();
    void on_lineEdit_delay_ft_editingFinished();
    void onABC_ButtonObj(int num);

private:
    void initButtonGroup();
    // The fields' widths for their longest texts in the current font.
    void fitFields();
    void finishEdit(QLineEdit *field, void (Slider_Delay_Input::*signal)(QString));

    std::unique_ptr<Ui_Slider_Delay_Input> ui;
    std::unique_ptr<StripLinkButtons> m_links;
    bool m_committing = false;
};

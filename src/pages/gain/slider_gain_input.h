#pragma once

#include "pages/striplinkbuttons.h"

#include <QWidget>

#include <memory>

class Ui_Slider_Gain_Input;

// The gain strip of one input (A..D): fader, gain field, polarity and mute
// buttons, level meter, title and the link buttons A..D. It keeps only the
// link flags; the gain page turns its signals into edits. The field commits
// at the end of an edit it was typed in (Return, Enter, loss of focus) and
// then drops the focus.
class Slider_Gain_Input : public QWidget
{
    Q_OBJECT

public:
    explicit Slider_Gain_Input(QWidget *parent = nullptr);
    ~Slider_Gain_Input() override;

    void setGain(int value);
    void setGainText(const QString &text);
    void setMute(bool checked);
    void setPhase(bool checked);
    void setLevel(int value);
    void setTitle(const QString &text);
    void setLinkStyle(int id, const QString &styleSheet);
    void setLinkState(int id, bool state);
    void setLinkEnabled(int id, bool enabled);
    void initLevelMeter();
    void applyChannelCount();
    void retranslate();

signals:
    void sigSliderChange(int value);
    void sigTextChange(QString text);
    void sigPhaserState(bool state);
    void sigMuteState(bool state);
    void sigButtonChange(int id, bool state);

protected:
    void changeEvent(QEvent *event) override;

private slots:
    void onCH_ButtonObj(int num);
    void on_verticalSlider_gain_valueChanged(int value);
    void on_toolButton_phaser_clicked(bool checked);
    void on_toolButton_mute_clicked(bool checked);
    void on_lineEdit_gain_editingFinished();

private:
    void initButtonGroup();
    // The fields' widths for their longest texts in the current font.
    void fitFields();

    std::unique_ptr<Ui_Slider_Gain_Input> ui;
    std::unique_ptr<StripLinkButtons> m_links;
    bool m_committing = false;
};

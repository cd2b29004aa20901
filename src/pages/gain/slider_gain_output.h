#pragma once

#include "pages/striplinkbuttons.h"

#include <QWidget>

#include <memory>

class Ui_Slider_Gain_Output;

// The gain strip of one output (1..8): fader, gain field, polarity and mute
// buttons, level meter, title and the link buttons 1..8. It keeps only the
// link flags; the gain page turns its signals into edits. The field commits
// at every end of editing (Return, Enter, loss of focus) after typing, and
// then drops the focus.
class Slider_Gain_Output : public QWidget
{
    Q_OBJECT

public:
    explicit Slider_Gain_Output(QWidget *parent = nullptr);
    ~Slider_Gain_Output() override;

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

    std::unique_ptr<Ui_Slider_Gain_Output> ui;
    std::unique_ptr<StripLinkButtons> m_links;
    bool m_committing = false;
};

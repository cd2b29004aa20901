#pragma once

#include "pages/channelstrip.h"

class DSlider;
class slider_gain;

// A gain strip: fader (the gain code, 0..92), gain field, polarity and mute
// buttons and level meter, besides what every strip has (ChannelStrip). It
// keeps only the link flags; the gain page turns its signals into edits. The
// field commits at every end of editing (Return, Enter, loss of focus) after
// typing, and then drops the focus. Slider_Gain_Input and Slider_Gain_Output
// build the two forms.
class GainStrip : public ChannelStrip
{
    Q_OBJECT

public:
    void setGain(int value);
    void setGainText(const QString &text);
    void setMute(bool checked);
    void setPhase(bool checked);
    void setLevel(int value);
    void initLevelMeter();

signals:
    void sigSliderChange(int value);
    void sigTextChange(QString text);
    void sigPhaserState(bool state);
    void sigMuteState(bool state);
    void sigButtonChange(int id, bool state);

protected:
    explicit GainStrip(QWidget *parent);

    // Takes over the controls of a built form (both forms name them alike);
    // link button id names channel firstChannel + id.
    template <typename Form>
    void bindForm(Form &form, const QList<QAbstractButton *> &links, int firstChannel)
    {
        bindControls({form.label_num, form.label_title, form.verticalSlider_gain, form.lineEdit_gain,
                      form.toolButton_phaser, form.toolButton_mute, form.widget_level},
                     links, firstChannel);
    }

private slots:
    void onCH_ButtonObj(int num);
    void on_verticalSlider_gain_valueChanged(int value);
    void on_toolButton_phaser_clicked(bool checked);
    void on_toolButton_mute_clicked(bool checked);
    void on_lineEdit_gain_editingFinished();

private:
    struct Controls
    {
        QLabel *title;
        QLabel *caption;
        DSlider *fader;
        QLineEdit *field;
        QAbstractButton *phase;
        QAbstractButton *mute;
        slider_gain *meter;
    };

    void bindControls(const Controls &controls, const QList<QAbstractButton *> &links, int firstChannel);

    Controls m_controls{};
};

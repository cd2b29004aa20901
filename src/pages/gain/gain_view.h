#pragma once

#include "core/messagectl.h"
#include "pages/strippage.h"

class GainStrip;
class Slider_Gain_Input;
class Slider_Gain_Output;
class Ui_Gain_View;

// Page 0 of the main window's function stack: one gain strip per channel
// (inputs A..D, outputs 1..8) in a horizontally scrolling area. Every edit of
// gain, mute, polarity or a link group is written into the state model and
// then reported under "UI_GAIN"; the page redraws from the model when the
// main window asks (refreshAll, onMessageHandle, onLevelChange).
class Gain_View : public StripPage
{
    Q_OBJECT

public:
    explicit Gain_View(QWidget *parent = nullptr);
    ~Gain_View() override;

    // Adapts the strips to the identified model, if any, and loads every
    // control from the records; sends nothing.
    void refreshAll();

signals:
    void sigDataChange(QString key, MessageCtl msg);

public slots:
    // The twelve channel levels on the strips' meters.
    void onLevelChange();
    // Redraws after a change made elsewhere ("UI_GAIN", "LINK_GAIN",
    // "UI_LINK", "RECV_DATA"; commands 2, 3, 52, 72, 79).
    void onMessageHandle(const QString &send, const MessageCtl &msg);

protected:
    void changeEvent(QEvent *event) override;

private slots:
    // What the fader bindings do; nothing is connected to it.
    void onSliderValueChange(int CH, int value);
    void onTextChange(int CH, QString text);
    void onPhaserChange(int CH, bool state);
    void onMuteChange(int CH, bool state);
    void onButtonChange(int CH, int num, bool state);

private:
    void sendData(quint16 command, TypeNumCH channel, int value);
    void applySliderValue(int ch, int value);
    void updateGainSlider(int ch);
    void updateGainText(int ch);
    void updateMuteButton(int ch);
    void updatePhaseButton(int ch);
    void initConnections();

    GainStrip *strip(int ch) const;
    ChannelStrip *channelStrip(int ch) const override;

    Ui_Gain_View *ui;
    TypeNumCH messageChannel;
    Slider_Gain_Input *m_inputs[4] = {};
    Slider_Gain_Output *m_outputs[8] = {};
};

#pragma once

#include "core/messagectl.h"
#include "pages/strippage.h"

#include <optional>

class DelayStrip;
class Slider_Delay_Input;
class Slider_Delay_Output;
class Ui_Delay_View;

// Page 1 of the main window's function stack: one delay strip per channel
// (inputs A..D, outputs 1..8). Delay is set with the fader in tenths of a
// millisecond or typed in ms, m or ft; every edit of delay, bypass or a link
// group is written into the state model and then reported under "UI_DELAY".
class Delay_View : public StripPage
{
    Q_OBJECT

public:
    explicit Delay_View(QWidget *parent = nullptr);
    ~Delay_View() override;

    // Adapts the strips to the identified model, if any, and loads every
    // control from the records; sends nothing.
    void refreshAll();

signals:
    void sigDataChange(QString key, MessageCtl msg);

public slots:
    // Redraws after a change made elsewhere ("UI_DELAY", "LINK_DELAY",
    // "UI_LINK"; commands 49, 79, 96).
    void onMessageHandle(const QString &send, const MessageCtl &msg);

private slots:
    void onSliderValueChange(int CH, int value);
    void onTextChange_ms(int CH, QString text);
    void onTextChange_m(int CH, QString text);
    void onTextChange_ft(int CH, QString text);
    void onBypassChange(int CH, bool state);
    void onButtonChange(int CH, int num, bool state);

private:
    using TextReader = std::optional<double> (*)(const QString &);
    using TextWriter = QString (*)(int);

    void sendData(quint16 command, TypeNumCH channel, int value);
    void applySliderValue(int ch, int value);
    void commitText(int ch, const QString &text, TextReader read, TextWriter written);
    void updateDelaySlider(int ch);
    void updateDelayTexts(int ch);
    void updateBypassButton(int ch);
    void initConnections();

    DelayStrip *strip(int ch) const;
    ChannelStrip *channelStrip(int ch) const override;

    Ui_Delay_View *ui;
    TypeNumCH messageChannel;
    Slider_Delay_Input *m_inputs[4] = {};
    Slider_Delay_Output *m_outputs[8] = {};
};

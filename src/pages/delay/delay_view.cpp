#include "pages/delay/delay_view.h"

#include "core/commandids.h"
#include "core/controlranges.h"
#include "core/messagekind.h"
#include "core/recordaccess.h"
#include "pages/delay/delayconversion.h"
#include "pages/delay/delaystrip.h"
#include "pages/delay/slider_delay_input.h"
#include "pages/delay/slider_delay_output.h"
#include "pages/pageslogging.h"
#include "pages/scrollbarstyle.h"
#include "pages/stripplacement.h"
#include "pages/scrollroom.h"
#include "widgets/fieldcommit.h"
#include "widgets/shownvalue.h"

#include "ui_delay_view.h"

#include <QScopedValueRollback>

namespace {
constexpr int channels = StripLinks::strips;
const QString pageKey = QStringLiteral("UI_DELAY");
constexpr int stripStretch = 3;  // against 1 for each of the two labels

// The delay word holds tenths of a millisecond; a strip shows it held to
// its fader's range.
int shownDelay(int ch)
{
    return ShownValue::delay(RecordAccess::read(ch, &ChannelRecord::delay), DelayConversion::range(ch));
}

void storeDelay(int ch, int tenths)
{
    RecordAccess::write(ch, &ChannelRecord::delay, qint16(quint16(tenths)));
}
} // namespace

DelayStrip *Delay_View::strip(int ch) const
{
    return StripPlacement::at<DelayStrip>(m_inputs, m_outputs, ch);
}

ChannelStrip *Delay_View::channelStrip(int ch) const
{
    return strip(ch);
}

Delay_View::Delay_View(QWidget *parent) : StripPage(parent), ui(new Ui_Delay_View)
{
    ui->setupUi(this);
    StripPlacement::place(ui->widget, ui->horizontalLayout_2, m_inputs, m_outputs, stripStretch);
    initConnections();
    initStrips();
    refreshAll();
    ScrollBarStyle::apply(ui->scrollArea);
    ScrollRoom::keepContentHeight(ui->scrollArea);
}

Delay_View::~Delay_View()
{
    dropUnfinishedEdits(this);
    delete ui;
}

void Delay_View::initConnections()
{
    for (int ch = 0; ch < channels; ++ch) {
        DelayStrip *s = strip(ch);
        connect(s, &DelayStrip::sigSliderChange, this, [this, ch](int value) {
            // The page's own fader moves come back here while it loads.
            if (!refreshing)
                applySliderValue(ch, value);
        });
        connect(s, &DelayStrip::sigTextChange_ms, this, [this, ch](const QString &t) { onTextChange_ms(ch, t); });
        connect(s, &DelayStrip::sigTextChange_m, this, [this, ch](const QString &t) { onTextChange_m(ch, t); });
        connect(s, &DelayStrip::sigTextChange_ft, this, [this, ch](const QString &t) { onTextChange_ft(ch, t); });
        connect(s, &DelayStrip::sigBypassState, this, [this, ch](bool state) { onBypassChange(ch, state); });
    }
    for (int ch = 0; ch < 4; ++ch)
        connect(m_inputs[ch], &Slider_Delay_Input::sigABCButtonChange, this,
                [this, ch](int num, bool state) { onButtonChange(ch, num, state); });
    for (int ch = 4; ch < channels; ++ch)
        connect(m_outputs[ch - 4], &Slider_Delay_Output::sigNumButtonChange, this,
                [this, ch](int num, bool state) { onButtonChange(ch, num, state); });
}

void Delay_View::sendData(quint16 command, TypeNumCH channel, int value)
{
    emit sigDataChange(pageKey, MessageCtl{command, channel, value, {}, {}});
}

// ---- edits ------------------------------------------------------------------

void Delay_View::onSliderValueChange(int CH, int value)
{
    if (!refreshing)
        applySliderValue(CH, value);
}

void Delay_View::applySliderValue(int ch, int value)
{
    if (!isStrip(ch))
        return;
    // The fader's range (0..2500 or 0..5000) bounds the value.
    storeDelay(ch, value);
    updateDelayTexts(ch);
    messageChannel = channelToTypeNum(ch);
    sendData(CMD_DELAY, messageChannel, -1);
}

// A typed delay other than the one the strip shows: stored, shown and sent
// once. One that arrives while the page loads is stored and shown only.
void Delay_View::commitText(int ch, const QString &text, TextReader read, TextWriter written)
{
    if (!isStrip(ch))
        return;
    // The page's own text for the value it shows (the field tabbed through,
    // or clicked in and out) changes nothing, although its rounding may read
    // back lower.
    if (text.trimmed() == written(shownDelay(ch)))
        return;
    const std::optional<double> tenths = read(text);
    if (!tenths) {
        // Not a number: the channel keeps its delay and the fields show it again.
        updateDelayTexts(ch);
        return;
    }
    const int delay = DelayConversion::clampDelay(*tenths, DelayConversion::maximumDelay(ch));
    // The delay the strip shows already is no edit: the channel keeps what it holds.
    if (delay == shownDelay(ch)) {
        updateDelayTexts(ch);
        return;
    }
    storeDelay(ch, delay);
    const bool loading = refreshing;
    {
        QScopedValueRollback<bool> following(refreshing, true);
        updateDelaySlider(ch);
    }
    updateDelayTexts(ch);
    if (loading)
        return;
    messageChannel = channelToTypeNum(ch);
    sendData(CMD_DELAY, messageChannel, -1);
}

void Delay_View::onTextChange_ms(int CH, QString text)
{
    qCDebug(lcDelayPage) << "ms text" << text;
    commitText(CH, text, &DelayConversion::msTextToDelay, &DelayConversion::delayToMsText);
}

void Delay_View::onTextChange_m(int CH, QString text)
{
    qCDebug(lcDelayPage) << "m text" << text;
    commitText(CH, text, &DelayConversion::mTextToDelay, &DelayConversion::delayToMText);
}

void Delay_View::onTextChange_ft(int CH, QString text)
{
    qCDebug(lcDelayPage) << "ft text" << text;
    commitText(CH, text, &DelayConversion::ftTextToDelay, &DelayConversion::delayToFtText);
}

void Delay_View::onBypassChange(int CH, bool state)
{
    if (!isStrip(CH))
        return;
    RecordAccess::write(CH, &ChannelRecord::delayBypass, state ? ControlRanges::switchOn : ControlRanges::switchOff);
    messageChannel = channelToTypeNum(CH);
    sendData(CMD_DELAY_BYPASS, messageChannel, -1);
}

void Delay_View::onButtonChange(int CH, int num, bool state)
{
    // A report that does not fit the groups changes nothing and is not announced.
    if (applyLinkClick(CH, num, state))
        sendData(CMD_LINK, TypeNumCH{quint8(CH), 0}, -1);
}

// ---- reloads ----------------------------------------------------------------

void Delay_View::updateDelaySlider(int ch)
{
    if (!isStrip(ch))
        return;
    strip(ch)->setDelay(shownDelay(ch));
}

void Delay_View::updateDelayTexts(int ch)
{
    if (!isStrip(ch))
        return;
    const int delay = shownDelay(ch);
    DelayStrip *s = strip(ch);
    s->setMsText(DelayConversion::delayToMsText(delay));
    s->setMText(DelayConversion::delayToMText(delay));
    s->setFtText(DelayConversion::delayToFtText(delay));
}

void Delay_View::updateBypassButton(int ch)
{
    if (!isStrip(ch))
        return;
    const bool bypassed = RecordAccess::read(ch, &ChannelRecord::delayBypass) != 0;
    strip(ch)->setBypass(bypassed);
}

void Delay_View::refreshAll()
{
    refreshing = true;
    // Without a device the strips stay as they are and show the records; all
    // twelve take the model's link buttons.
    if (showModelChannels())
        for (int ch = 0; ch < channels; ++ch)
            strip(ch)->applyChannelCount();
    for (int ch = 0; ch < channels; ++ch) {
        updateDelaySlider(ch);
        updateDelayTexts(ch);
        updateBypassButton(ch);
    }
    rebuildLinkMatrix();
    applyLinkButtons();
    refreshing = false;
}

void Delay_View::onMessageHandle(const QString &send, const MessageCtl &msg)
{
    switch (classifyKey(send)) {
    case MessageKind::DelayEdit:
    case MessageKind::LinkedDelay:
    case MessageKind::LinkEdit:
        break;
    default:
        return;
    }
    refreshing = true;
    switch (msg.command) {
    case CMD_LINK:
        rebuildLinkMatrix();
        applyLinkButtons();
        break;
    case CMD_DELAY_BYPASS:
        for (int ch = 0; ch < channels; ++ch)
            updateBypassButton(ch);
        break;
    case CMD_DELAY:
        for (int ch = 0; ch < channels; ++ch) {
            updateDelaySlider(ch);
            updateDelayTexts(ch);
        }
        break;
    default:
        break;
    }
    refreshing = false;
}

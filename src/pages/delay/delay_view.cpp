#include "pages/delay/delay_view.h"

#include "core/commandids.h"
#include "core/controlranges.h"
#include "core/messagekind.h"
#include "pages/delay/delayconversion.h"
#include "pages/delay/slider_delay_input.h"
#include "pages/delay/slider_delay_output.h"
#include "pages/fieldcommit.h"
#include "pages/modelchannels.h"
#include "pages/pageslogging.h"
#include "pages/recordaccess.h"
#include "pages/scrollbarstyle.h"
#include "pages/stripplacement.h"

#include "ui_delay_view.h"

#include <QScopedValueRollback>

#include <type_traits>

namespace {
constexpr int channels = StripLinks::strips;
constexpr const char *titles[channels] = {"A", "B", "C", "D", "1", "2", "3", "4", "5", "6", "7", "8"};
const QString pageKey = QStringLiteral("UI_DELAY");
constexpr int stripStretch = 3;  // against 1 for each of the two labels

bool isStrip(int ch)
{
    return ch >= 0 && ch < channels;
}

// The delay word holds tenths of a millisecond and is read as unsigned.
int storedDelay(int ch)
{
    return quint16(RecordAccess::read(ch, &ChannelRecord::delay));
}

void storeDelay(int ch, int tenths)
{
    RecordAccess::write(ch, &ChannelRecord::delay, qint16(quint16(tenths)));
}
} // namespace

QWidget *Delay_View::strip(int ch) const
{
    if (!isStrip(ch))
        return nullptr;
    return ch < 4 ? static_cast<QWidget *>(m_inputs[ch]) : static_cast<QWidget *>(m_outputs[ch - 4]);
}

// Calls f with the input or output strip of the channel; nothing for another index.
template <typename F>
void Delay_View::withStrip(int ch, F f) const
{
    if (ch >= 0 && ch < 4)
        f(m_inputs[ch]);
    else if (ch >= 4 && ch < channels)
        f(m_outputs[ch - 4]);
}

Delay_View::Delay_View(QWidget *parent) : QWidget(parent), ui(new Ui_Delay_View)
{
    ui->setupUi(this);
    StripPlacement::place(ui->widget, ui->horizontalLayout_2, m_inputs, m_outputs, stripStretch);
    initConnections();
    initStrips();
    refreshAll();
    ScrollBarStyle::apply(ui->scrollArea);
}

Delay_View::~Delay_View()
{
    dropUnfinishedEdits(this);
    delete ui;
}

void Delay_View::initConnections()
{
    for (int ch = 0; ch < channels; ++ch)
        withStrip(ch, [this, ch](auto *s) {
            using Strip = std::remove_pointer_t<decltype(s)>;
            connect(s, &Strip::sigSliderChange, this, [this, ch](int value) {
                // The page's own fader moves come back here while it loads.
                if (!refreshing)
                    applySliderValue(ch, value);
            });
            connect(s, &Strip::sigTextChange_ms, this, [this, ch](const QString &t) { onTextChange_ms(ch, t); });
            connect(s, &Strip::sigTextChange_m, this, [this, ch](const QString &t) { onTextChange_m(ch, t); });
            connect(s, &Strip::sigTextChange_ft, this, [this, ch](const QString &t) { onTextChange_ft(ch, t); });
            connect(s, &Strip::sigBypassState, this, [this, ch](bool state) { onBypassChange(ch, state); });
        });
    for (int ch = 0; ch < 4; ++ch)
        connect(m_inputs[ch], &Slider_Delay_Input::sigABCButtonChange, this,
                [this, ch](int num, bool state) { onButtonChange(ch, num, state); });
    for (int ch = 4; ch < channels; ++ch)
        connect(m_outputs[ch - 4], &Slider_Delay_Output::sigNumButtonChange, this,
                [this, ch](int num, bool state) { onButtonChange(ch, num, state); });
}

void Delay_View::initStrips()
{
    for (int ch = 0; ch < channels; ++ch)
        withStrip(ch, [ch](auto *s) { s->setTitle(QString::fromLatin1(titles[ch])); });
    linkMatrix = StripLinks::initialMatrix();
    refreshing = false;
    // A channel is never linked with itself.
    for (int ch = 0; ch < channels; ++ch)
        withStrip(ch, [ch](auto *s) { s->setLinkEnabled(StripLinks::ownButton(ch), false); });
}

void Delay_View::sendData(quint16 command, TypeNumCH channel, int value)
{
    MessageCtl msg;
    msg.command = command;
    msg.channel = channel;
    msg.value = value;
    emit sigDataChange(pageKey, msg);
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

// A typed delay: stored and shown; a new value is sent once, whether or not
// the fader moves (a device may report a delay beyond the fader's top).
// One that arrives while the page loads is stored and shown only.
void Delay_View::commitText(int ch, const QString &text, TextReader read, TextWriter written)
{
    if (!isStrip(ch))
        return;
    // The page's own text for the stored value (the field tabbed through, or
    // clicked in and out) changes nothing, although its rounding may read back lower.
    if (text.trimmed() == written(storedDelay(ch)))
        return;
    const std::optional<double> tenths = read(text);
    if (!tenths) {
        // Not a number: the channel keeps its delay and the fields show it again.
        updateDelayTexts(ch);
        return;
    }
    const int delay = DelayConversion::clampDelay(*tenths, DelayConversion::maximumDelay(ch));
    const bool changed = delay != storedDelay(ch);
    storeDelay(ch, delay);
    const bool loading = refreshing;
    {
        QScopedValueRollback<bool> following(refreshing, true);
        updateDelaySlider(ch);
    }
    updateDelayTexts(ch);
    if (!changed || loading)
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
    const bool changed = StripLinks::applyClick(CH, num, state);
    rebuildLinkMatrix();
    applyLinkButtons();
    // A report that does not fit the groups changes nothing and is not announced.
    if (changed)
        sendData(CMD_LINK, TypeNumCH{quint8(CH), 0}, -1);
}

// ---- reloads ----------------------------------------------------------------

void Delay_View::updateDelaySlider(int ch)
{
    if (!isStrip(ch))
        return;
    const int delay = storedDelay(ch);
    withStrip(ch, [delay](auto *s) { s->setDelay(delay); });
}

void Delay_View::updateDelayTexts(int ch)
{
    if (!isStrip(ch))
        return;
    const int delay = storedDelay(ch);
    withStrip(ch, [delay](auto *s) {
        s->setMsText(DelayConversion::delayToMsText(delay));
        s->setMText(DelayConversion::delayToMText(delay));
        s->setFtText(DelayConversion::delayToFtText(delay));
    });
}

void Delay_View::updateBypassButton(int ch)
{
    if (!isStrip(ch))
        return;
    const bool bypassed = RecordAccess::read(ch, &ChannelRecord::delayBypass) != 0;
    withStrip(ch, [bypassed](auto *s) { s->setBypass(bypassed); });
}

void Delay_View::refreshAll()
{
    refreshing = true;
    // Without a device the strips stay as they are and show the records.
    const std::optional<int> outputs = AllData::identifiedOutputCount();
    bool adapted = false;
    for (int ch = 0; outputs && ch < channels; ++ch) {
        const std::optional<bool> present = ModelChannels::hasChannel(*outputs, ch);
        if (!present)
            continue;
        adapted = true;
        QWidget *s = strip(ch);
        if (*present) {
            s->show();
        } else {
            s->hide();
            // Hidden strips keep their place, so the others do not spread out.
            QSizePolicy policy = s->sizePolicy();
            policy.setRetainSizeWhenHidden(true);
            s->setSizePolicy(policy);
        }
    }
    if (adapted)
        for (int ch = 0; ch < channels; ++ch)
            withStrip(ch, [](auto *s) { s->applyChannelCount(); });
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

// ---- link buttons -------------------------------------------------------------

void Delay_View::refreshLinkButtons()
{
    refreshing = true;
    rebuildLinkMatrix();
    applyLinkButtons();
    refreshing = false;
}

void Delay_View::rebuildLinkMatrix()
{
    linkMatrix = StripLinks::matrixFromModel();
}

void Delay_View::applyLinkButtons()
{
    StripLinks::forEachButton(linkMatrix, [this](int ch, int button, bool lit) {
        setStripLinkStyle(ch, button, lit ? StripLinks::litStyle() : QString());
        setStripLinkState(ch, button, lit);
    });
}

void Delay_View::setStripLinkStyle(int ch, int button, const QString &style)
{
    withStrip(ch, [button, &style](auto *s) { s->setLinkStyle(button, style); });
}

void Delay_View::setStripLinkState(int ch, int button, bool state)
{
    withStrip(ch, [button, state](auto *s) { s->setLinkState(button, state); });
}

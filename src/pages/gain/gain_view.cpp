#include "pages/gain/gain_view.h"

#include "core/commandids.h"
#include "core/controlranges.h"
#include "core/messagekind.h"
#include "pages/fieldcommit.h"
#include "pages/gain/gaintext.h"
#include "pages/gain/slider_gain_input.h"
#include "pages/gain/slider_gain_output.h"
#include "pages/modelchannels.h"
#include "pages/recordaccess.h"
#include "pages/scrollbarstyle.h"
#include "pages/stripplacement.h"

#include "ui_gain_view.h"

#include <QEvent>
#include <QScopedValueRollback>
#include <QScrollBar>

#include <array>
#include <type_traits>

namespace {
constexpr int channels = StripLinks::strips;
constexpr const char *titles[channels] = {"A", "B", "C", "D", "1", "2", "3", "4", "5", "6", "7", "8"};
const QString pageKey = QStringLiteral("UI_GAIN");
constexpr int stripStretch = 4;  // against 1 for each of the two labels

bool isStrip(int ch)
{
    return ch >= 0 && ch < channels;
}
} // namespace

QWidget *Gain_View::strip(int ch) const
{
    if (!isStrip(ch))
        return nullptr;
    return ch < 4 ? static_cast<QWidget *>(m_inputs[ch]) : static_cast<QWidget *>(m_outputs[ch - 4]);
}

// Calls f with the input or output strip of the channel; nothing for another index.
template <typename F>
void Gain_View::withStrip(int ch, F f) const
{
    if (ch >= 0 && ch < 4)
        f(m_inputs[ch]);
    else if (ch >= 4 && ch < channels)
        f(m_outputs[ch - 4]);
}

Gain_View::Gain_View(QWidget *parent) : QWidget(parent), ui(new Ui_Gain_View)
{
    ui->setupUi(this);
    StripPlacement::place(ui->widget, ui->horizontalLayout_2, m_inputs, m_outputs, stripStretch);
    ui->scrollArea->horizontalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    initConnections();
    initStrips();
    refreshAll();
    for (int ch = 0; ch < channels; ++ch)
        withStrip(ch, [](auto *s) { s->initLevelMeter(); });
}

Gain_View::~Gain_View()
{
    dropUnfinishedEdits(this);
    delete ui;
}

void Gain_View::initConnections()
{
    // Strip by strip, fader bindings first, then texts, polarity, mute and links.
    for (int ch = 0; ch < channels; ++ch)
        withStrip(ch, [this, ch](auto *s) {
            using Strip = std::remove_pointer_t<decltype(s)>;
            connect(s, &Strip::sigSliderChange, this, [this, ch](int value) {
                // The page's own fader moves come back here while it loads.
                if (!refreshing)
                    applySliderValue(ch, value);
            });
        });
    for (int ch = 0; ch < channels; ++ch)
        withStrip(ch, [this, ch](auto *s) {
            using Strip = std::remove_pointer_t<decltype(s)>;
            connect(s, &Strip::sigTextChange, this, [this, ch](const QString &text) { onTextChange(ch, text); });
        });
    for (int ch = 0; ch < channels; ++ch)
        withStrip(ch, [this, ch](auto *s) {
            using Strip = std::remove_pointer_t<decltype(s)>;
            connect(s, &Strip::sigPhaserState, this, [this, ch](bool state) { onPhaserChange(ch, state); });
        });
    for (int ch = 0; ch < channels; ++ch)
        withStrip(ch, [this, ch](auto *s) {
            using Strip = std::remove_pointer_t<decltype(s)>;
            connect(s, &Strip::sigMuteState, this, [this, ch](bool state) { onMuteChange(ch, state); });
        });
    for (int ch = 0; ch < channels; ++ch)
        withStrip(ch, [this, ch](auto *s) {
            using Strip = std::remove_pointer_t<decltype(s)>;
            connect(s, &Strip::sigButtonChange, this,
                    [this, ch](int num, bool state) { onButtonChange(ch, num, state); });
        });
}

void Gain_View::initStrips()
{
    ScrollBarStyle::apply(ui->scrollArea);
    for (int ch = 0; ch < channels; ++ch)
        withStrip(ch, [ch](auto *s) { s->setTitle(QString::fromLatin1(titles[ch])); });
    linkMatrix = StripLinks::initialMatrix();
    refreshing = false;
    // A channel is never linked with itself.
    for (int ch = 0; ch < channels; ++ch)
        withStrip(ch, [ch](auto *s) { s->setLinkEnabled(StripLinks::ownButton(ch), false); });
}

void Gain_View::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QWidget::changeEvent(event);
}

void Gain_View::sendData(quint16 command, TypeNumCH channel, int value)
{
    MessageCtl msg;
    msg.command = command;
    msg.channel = channel;
    msg.value = value;
    emit sigDataChange(pageKey, msg);
}

// ---- edits ------------------------------------------------------------------

void Gain_View::onSliderValueChange(int CH, int value)
{
    if (!refreshing)
        applySliderValue(CH, value);
}

void Gain_View::applySliderValue(int ch, int value)
{
    if (!isStrip(ch))
        return;
    // The fader's range (0..92) bounds the value.
    RecordAccess::write(ch, &ChannelRecord::gain, value);
    updateGainText(ch);
    messageChannel = channelToTypeNum(ch);
    sendData(CMD_GAIN, messageChannel, -1);
}

void Gain_View::onTextChange(int CH, QString text)
{
    if (refreshing || !isStrip(CH))
        return;
    const std::optional<int> code = GainText::textToGain(text);
    if (!code) {
        // Not a number: the channel keeps its gain and the field shows it again.
        updateGainText(CH);
        return;
    }
    const bool changed = RecordAccess::read(CH, &ChannelRecord::gain) != *code;
    RecordAccess::write(CH, &ChannelRecord::gain, *code);
    {
        // The fader follows without reporting: the edit is sent once, below.
        QScopedValueRollback<bool> following(refreshing, true);
        updateGainSlider(CH);
    }
    updateGainText(CH);
    // The gain the channel holds already goes nowhere: the controller would
    // copy it onto every member of the channel's link group.
    if (!changed)
        return;
    messageChannel = channelToTypeNum(CH);
    sendData(CMD_GAIN, messageChannel, -1);
}

void Gain_View::onPhaserChange(int CH, bool state)
{
    if (!isStrip(CH))
        return;
    RecordAccess::write(CH, &ChannelRecord::phase, state ? ControlRanges::switchOn : ControlRanges::switchOff);
    messageChannel = channelToTypeNum(CH);
    sendData(CMD_PHASE, messageChannel, -1);
}

void Gain_View::onMuteChange(int CH, bool state)
{
    if (!isStrip(CH))
        return;
    RecordAccess::write(CH, &ChannelRecord::mute, state ? ControlRanges::switchOn : ControlRanges::switchOff);
    messageChannel = channelToTypeNum(CH);
    sendData(CMD_MUTE, messageChannel, -1);
}

void Gain_View::onButtonChange(int CH, int num, bool state)
{
    const bool changed = StripLinks::applyClick(CH, num, state);
    rebuildLinkMatrix();
    applyLinkButtons();
    // A report that does not fit the groups changes nothing and is not announced.
    if (changed)
        sendData(CMD_LINK, TypeNumCH{quint8(CH), 0}, -1);
}

// ---- reloads ----------------------------------------------------------------

void Gain_View::updateGainSlider(int ch)
{
    if (!isStrip(ch))
        return;
    const int code = RecordAccess::read(ch, &ChannelRecord::gain);
    withStrip(ch, [code](auto *s) { s->setGain(code); });
}

void Gain_View::updateGainText(int ch)
{
    if (!isStrip(ch))
        return;
    const QString text = GainText::gainToText(RecordAccess::read(ch, &ChannelRecord::gain));
    withStrip(ch, [&text](auto *s) { s->setGainText(text); });
}

void Gain_View::updateMuteButton(int ch)
{
    if (!isStrip(ch))
        return;
    const bool muted = RecordAccess::read(ch, &ChannelRecord::mute) != 0;
    withStrip(ch, [muted](auto *s) { s->setMute(muted); });
}

void Gain_View::updatePhaseButton(int ch)
{
    if (!isStrip(ch))
        return;
    const bool inverted = RecordAccess::read(ch, &ChannelRecord::phase) != 0;
    withStrip(ch, [inverted](auto *s) { s->setPhase(inverted); });
}

void Gain_View::onLevelChange()
{
    std::array<qint32, channels> levels{};
    RecordAccess::readTable([&levels](const RecordAccess::Table &records) {
        for (int ch = 0; ch < channels; ++ch)
            levels[size_t(ch)] = records[ch].level;
    });
    // The meters show the part of the level above 75.
    for (int ch = 0; ch < channels; ++ch) {
        const int shown = levels[size_t(ch)] > 75 ? levels[size_t(ch)] - 75 : 0;
        withStrip(ch, [shown](auto *s) { s->setLevel(shown); });
    }
}

void Gain_View::refreshAll()
{
    refreshing = true;
    // Without a device the strips stay as they are and show the records.
    const std::optional<int> outputs = AllData::identifiedOutputCount();
    for (int ch = 0; outputs && ch < channels; ++ch) {
        const std::optional<bool> present = ModelChannels::hasChannel(*outputs, ch);
        if (!present)
            continue;
        QWidget *s = strip(ch);
        if (*present) {
            s->show();
            withStrip(ch, [](auto *g) { g->applyChannelCount(); });
        } else {
            // Hidden strips keep their place, so the others do not spread out.
            QSizePolicy policy = s->sizePolicy();
            policy.setRetainSizeWhenHidden(true);
            s->setSizePolicy(policy);
            s->hide();
        }
    }
    for (int ch = 0; ch < channels; ++ch) {
        updateGainSlider(ch);
        updateGainText(ch);
        updatePhaseButton(ch);
        updateMuteButton(ch);
    }
    rebuildLinkMatrix();
    applyLinkButtons();
    refreshing = false;
}

void Gain_View::onMessageHandle(const QString &send, const MessageCtl &msg)
{
    switch (classifyKey(send)) {
    case MessageKind::GainEdit:
    case MessageKind::LinkedGain:
    case MessageKind::LinkEdit:
    case MessageKind::DataReport:
        break;
    default:
        return;
    }
    refreshing = true;
    switch (msg.command) {
    case CMD_GAIN:
        for (int ch = 0; ch < channels; ++ch) {
            updateGainSlider(ch);
            updateGainText(ch);
        }
        break;
    case CMD_MUTE:
        for (int ch = 0; ch < channels; ++ch)
            updateMuteButton(ch);
        break;
    case CMD_PHASE:
        for (int ch = 0; ch < channels; ++ch)
            updatePhaseButton(ch);
        break;
    case CMD_METER:
        onLevelChange();
        break;
    case CMD_LINK:
        rebuildLinkMatrix();
        applyLinkButtons();
        break;
    default:
        break;
    }
    refreshing = false;
}

// ---- link buttons -------------------------------------------------------------

void Gain_View::refreshLinkButtons()
{
    refreshing = true;
    rebuildLinkMatrix();
    applyLinkButtons();
    refreshing = false;
}

void Gain_View::rebuildLinkMatrix()
{
    linkMatrix = StripLinks::matrixFromModel();
}

void Gain_View::applyLinkButtons()
{
    StripLinks::forEachButton(linkMatrix, [this](int ch, int button, bool lit) {
        setStripLinkStyle(ch, button, lit ? StripLinks::litStyle() : QString());
        setStripLinkState(ch, button, lit);
    });
}

void Gain_View::setStripLinkStyle(int ch, int button, const QString &style)
{
    withStrip(ch, [button, &style](auto *s) { s->setLinkStyle(button, style); });
}

void Gain_View::setStripLinkState(int ch, int button, bool state)
{
    withStrip(ch, [button, state](auto *s) { s->setLinkState(button, state); });
}

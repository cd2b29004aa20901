#include "pages/gain/gain_view.h"

#include "core/commandids.h"
#include "core/controlranges.h"
#include "core/messagekind.h"
#include "core/recordaccess.h"
#include "pages/gain/gainstrip.h"
#include "pages/gain/gaintext.h"
#include "pages/gain/slider_gain_input.h"
#include "pages/gain/slider_gain_output.h"
#include "pages/scrollbarstyle.h"
#include "pages/stripplacement.h"
#include "pages/scrollroom.h"
#include "widgets/fieldcommit.h"
#include "widgets/shownvalue.h"

#include "ui_gain_view.h"

#include <QEvent>
#include <QScopedValueRollback>
#include <QScrollBar>

#include <array>

namespace {
constexpr int channels = StripLinks::strips;
const QString pageKey = QStringLiteral("UI_GAIN");
constexpr int stripStretch = 4;  // against 1 for each of the two labels

// The gain a strip shows of the stored code.
int shownGain(int ch)
{
    return ShownValue::of(ControlRanges::channelGain, RecordAccess::read(ch, &ChannelRecord::gain));
}
} // namespace

GainStrip *Gain_View::strip(int ch) const
{
    return StripPlacement::at<GainStrip>(m_inputs, m_outputs, ch);
}

ChannelStrip *Gain_View::channelStrip(int ch) const
{
    return strip(ch);
}

Gain_View::Gain_View(QWidget *parent) : StripPage(parent), ui(new Ui_Gain_View)
{
    ui->setupUi(this);
    StripPlacement::place(ui->widget, ui->horizontalLayout_2, m_inputs, m_outputs, stripStretch);
    ui->scrollArea->horizontalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    initConnections();
    ScrollBarStyle::apply(ui->scrollArea);
    initStrips();
    refreshAll();
    for (int ch = 0; ch < channels; ++ch)
        strip(ch)->initLevelMeter();
    // Once the page's texts and parts are in place: measured before, the
    // forms' own captions would load the fonts of a language not shown.
    ScrollRoom::keepContentHeight(ui->scrollArea);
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
        connect(strip(ch), &GainStrip::sigSliderChange, this, [this, ch](int value) {
            // The page's own fader moves come back here while it loads.
            if (!refreshing)
                applySliderValue(ch, value);
        });
    for (int ch = 0; ch < channels; ++ch)
        connect(strip(ch), &GainStrip::sigTextChange, this, [this, ch](const QString &t) { onTextChange(ch, t); });
    for (int ch = 0; ch < channels; ++ch)
        connect(strip(ch), &GainStrip::sigPhaserState, this, [this, ch](bool state) { onPhaserChange(ch, state); });
    for (int ch = 0; ch < channels; ++ch)
        connect(strip(ch), &GainStrip::sigMuteState, this, [this, ch](bool state) { onMuteChange(ch, state); });
    for (int ch = 0; ch < channels; ++ch)
        connect(strip(ch), &GainStrip::sigButtonChange, this,
                [this, ch](int num, bool state) { onButtonChange(ch, num, state); });
}

void Gain_View::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    StripPage::changeEvent(event);
}

void Gain_View::sendData(quint16 command, TypeNumCH channel, int value)
{
    emit sigDataChange(pageKey, MessageCtl{command, channel, value, {}, {}});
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
    // The gain the strip shows already is no edit: the channel keeps what
    // it holds, and nothing goes out (the controller would copy it onto
    // every member of the channel's link group).
    if (!ShownValue::changes(ControlRanges::channelGain, RecordAccess::read(CH, &ChannelRecord::gain), *code)) {
        updateGainText(CH);
        return;
    }
    RecordAccess::write(CH, &ChannelRecord::gain, *code);
    {
        // The fader follows without reporting: the edit is sent once, below.
        QScopedValueRollback<bool> following(refreshing, true);
        updateGainSlider(CH);
    }
    updateGainText(CH);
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
    // A report that does not fit the groups changes nothing and is not announced.
    if (applyLinkClick(CH, num, state))
        sendData(CMD_LINK, TypeNumCH{quint8(CH), 0}, -1);
}

// ---- reloads ----------------------------------------------------------------

void Gain_View::updateGainSlider(int ch)
{
    if (!isStrip(ch))
        return;
    strip(ch)->setGain(shownGain(ch));
}

void Gain_View::updateGainText(int ch)
{
    if (!isStrip(ch))
        return;
    strip(ch)->setGainText(GainText::gainToText(shownGain(ch)));
}

void Gain_View::updateMuteButton(int ch)
{
    if (!isStrip(ch))
        return;
    const bool muted = RecordAccess::read(ch, &ChannelRecord::mute) != 0;
    strip(ch)->setMute(muted);
}

void Gain_View::updatePhaseButton(int ch)
{
    if (!isStrip(ch))
        return;
    const bool inverted = RecordAccess::read(ch, &ChannelRecord::phase) != 0;
    strip(ch)->setPhase(inverted);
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
        strip(ch)->setLevel(shown);
    }
}

void Gain_View::refreshAll()
{
    refreshing = true;
    // Without a device the strips stay as they are and show the records; the
    // shown ones take the model's link buttons.
    if (showModelChannels())
        for (int ch = 0; ch < channels; ++ch)
            if (!strip(ch)->isHidden())
                strip(ch)->applyChannelCount();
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

#pragma once

#include "core/channelrecord.h"
#include "core/controlranges.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

// The signal generator dialog's value rules and the decisions of its
// refresh, apart from the widgets.
namespace GeneratorRules {

constexpr int levelMin = ControlRanges::generatorLevel.min;  // -60 dB
constexpr int levelMax = ControlRanges::generatorLevel.max;  // +6 dB
constexpr int levelZero = 80;                                // code of 0 dB
constexpr quint8 muteOn = ControlRanges::switchOn;           // the generator sounds
constexpr quint8 muteOff = ControlRanges::switchOff;

// "-12dB" for code 68: the level in dB, then "dB".
QString levelText(int code);
// The level code of a typed text (readTypedNumber, "dB" allowed after the
// number): -60 dB or less gives 20, 6 dB or more 86, anything between v + 80
// rounded, halves upwards. Nothing for a text that is not a number.
std::optional<int> parseLevel(const QString &text);

// How many output boxes the identified model shows (8, 6 or 4); nothing
// while no device has identified itself or for a model the dialog does not
// know, when the boxes stay as they are.
std::optional<int> visibleOutputs(std::optional<int> identifiedOutputs);

// 1 where the routing feeds an output, 0 elsewhere.
using Routing = std::array<quint8, ModelLimits::outputs>;
Routing routingSnapshot(const Routing &routing);

// The on/off button as the refresh shows it: the caption and the check
// state (ticked while the generator is off).
struct SwitchFace
{
    QString text;
    bool checked = false;
};
SwitchFace refreshedSwitch(quint8 mute);
// The caption after the user ticked (off) or unticked (on) the button.
QString clickedSwitchText(bool checked);

}  // namespace GeneratorRules

/*
 * Turns a text key into a MessageKind through an ordered table, so that callers can switch on a
 * value. classifyKey walks the rules from the top and takes the first that matches; isEdit and
 * isLinkedFollowUp then judge a kind by its place in the enumeration. Table order and enumerator
 * order therefore both carry meaning: moving an entry in either can change an answer.
 */
#include "core/messagekind.h"

#include <algorithm>
#include <iterator>

namespace {

// Whole asks for equality, Part for the text anywhere in the key, not just at its start.
enum class Match { Whole, Part };

// One row of the table; text points to a string literal, so a row owns nothing and the table can
// be constexpr.
struct KeyRule
{
    const char *text;
    Match match;
    MessageKind kind;
};

// In the hub's order: the dialog keys, then the page keys with the longer
// texts before the shorter ones they contain, then the follow-ups, then the
// reports. The whole key comes before the search for it inside longer keys.
constexpr KeyRule rules[] = {
    {"UI_DEVICE", Match::Whole, MessageKind::DeviceIdEdit},
    {"UI_DEVICE", Match::Part, MessageKind::LongerDeviceIdKey},
    {"UI_COPY", Match::Whole, MessageKind::ChannelCopy},
    {"UI_COPY", Match::Part, MessageKind::LongerCopyKey},
    {"UI_DEQ", Match::Part, MessageKind::DeqEdit},
    {"UI_GEQ", Match::Part, MessageKind::GeqEdit},
    {"UI_PEQ", Match::Part, MessageKind::PeqEdit},
    {"UI_EQ_DEQ", Match::Part, MessageKind::CurveDeqEdit},
    {"UI_EQ_GEQ", Match::Part, MessageKind::CurveGeqEdit},
    {"UI_EQ_PEQ_IN", Match::Part, MessageKind::CurveInputPeqEdit},
    {"UI_EQ_PEQ_AUX", Match::Part, MessageKind::CurveOutputPeqEdit},
    {"UI_EQ", Match::Part, MessageKind::OtherCurveEdit},
    {"UI_SENDFIR", Match::Part, MessageKind::FirPreview},
    {"UI_FIR", Match::Part, MessageKind::FirEdit},
    {"UI_GAIN", Match::Whole, MessageKind::GainEdit},
    {"UI_GAIN", Match::Part, MessageKind::LongerGainKey},
    {"UI_DELAY", Match::Whole, MessageKind::DelayEdit},
    {"UI_DELAY", Match::Part, MessageKind::LongerDelayKey},
    {"UI_LINK", Match::Whole, MessageKind::LinkEdit},
    {"UI_SIGNAL", Match::Whole, MessageKind::GeneratorEdit},
    {"UI_CALL_MODE", Match::Whole, MessageKind::PresetStore},
    {"UI_LODAMODE", Match::Whole, MessageKind::PresetLoad},
    {"UI_", Match::Part, MessageKind::PlainEdit},
    {"LINK_GAIN", Match::Whole, MessageKind::LinkedGain},
    {"LINK_GAIN", Match::Part, MessageKind::LongerLinkedGainKey},
    {"LINK_DELAY", Match::Whole, MessageKind::LinkedDelay},
    {"LINK_DELAY", Match::Part, MessageKind::LongerLinkedDelayKey},
    {"LINK_", Match::Part, MessageKind::OtherLinked},
    {"RECV_DATA", Match::Whole, MessageKind::DataReport},
};

bool matches(const QString &key, const KeyRule &rule)
{
    const QLatin1String text(rule.text);
    return rule.match == Match::Whole ? key == text : key.contains(text, Qt::CaseSensitive);
}

} // namespace

// "UI_GAIN" meets its Whole rule; "UI_GAIN2" fails that and meets the Part rule after it;
// "UI_LINK2", whose text has only a Whole rule, falls through to "UI_" and becomes PlainEdit.
MessageKind classifyKey(const QString &key)
{
    const auto rule = std::find_if(std::begin(rules), std::end(rules),
                                   [&key](const KeyRule &r) { return matches(key, r); });
    // No rule matched, as for an empty key; such a key counts as a device report and raises no
    // error.
    return rule == std::end(rules) ? MessageKind::DeviceReport : rule->kind;
}

// Holds for the enumerators declared before LinkedGain, so a new edit kind must be put above it.
bool isEdit(MessageKind kind)
{
    return kind < MessageKind::LinkedGain;
}

// Both ends are included; a new follow-up kind must lie between them.
bool isLinkedFollowUp(MessageKind kind)
{
    return kind >= MessageKind::LinkedGain && kind <= MessageKind::OtherLinked;
}

const char *kindName(MessageKind kind)
{
    // With no default label, compilers that check switches over enumerations can warn when a new
    // kind has no case here.
    switch (kind) {
    case MessageKind::DeviceIdEdit: return "DeviceIdEdit";
    case MessageKind::LongerDeviceIdKey: return "LongerDeviceIdKey";
    case MessageKind::ChannelCopy: return "ChannelCopy";
    case MessageKind::LongerCopyKey: return "LongerCopyKey";
    case MessageKind::DeqEdit: return "DeqEdit";
    case MessageKind::GeqEdit: return "GeqEdit";
    case MessageKind::PeqEdit: return "PeqEdit";
    case MessageKind::CurveDeqEdit: return "CurveDeqEdit";
    case MessageKind::CurveGeqEdit: return "CurveGeqEdit";
    case MessageKind::CurveInputPeqEdit: return "CurveInputPeqEdit";
    case MessageKind::CurveOutputPeqEdit: return "CurveOutputPeqEdit";
    case MessageKind::OtherCurveEdit: return "OtherCurveEdit";
    case MessageKind::FirPreview: return "FirPreview";
    case MessageKind::FirEdit: return "FirEdit";
    case MessageKind::GainEdit: return "GainEdit";
    case MessageKind::LongerGainKey: return "LongerGainKey";
    case MessageKind::DelayEdit: return "DelayEdit";
    case MessageKind::LongerDelayKey: return "LongerDelayKey";
    case MessageKind::LinkEdit: return "LinkEdit";
    case MessageKind::GeneratorEdit: return "GeneratorEdit";
    case MessageKind::PresetStore: return "PresetStore";
    case MessageKind::PresetLoad: return "PresetLoad";
    case MessageKind::PlainEdit: return "PlainEdit";
    case MessageKind::LinkedGain: return "LinkedGain";
    case MessageKind::LongerLinkedGainKey: return "LongerLinkedGainKey";
    case MessageKind::LinkedDelay: return "LinkedDelay";
    case MessageKind::LongerLinkedDelayKey: return "LongerLinkedDelayKey";
    case MessageKind::OtherLinked: return "OtherLinked";
    case MessageKind::DataReport: return "DataReport";
    case MessageKind::DeviceReport: return "DeviceReport";
    }
    // Reached only by a value that is no enumerator, such as one cast from an integer.
    return "?";
}

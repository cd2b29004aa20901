#pragma once

#include <QString>

// What a message key says. The pages, the dialogs, the main window's hub and
// the controller pass (key, MessageCtl) pairs whose keys are texts; each of
// them learns what a key means from classifyKey and switches on the kind.
//
// A kind per key the program sends, plus the kinds of keys nobody sends:
// a key that only contains one of the texts read as whole strings (say
// "UI_GAIN2") gets a kind of its own, so that a reader asking for the exact
// key does not take it, while the hub, which searches substrings, does.
// The three groups stay together: isEdit and isLinkedFollowUp compare ranges.
enum class MessageKind {
    // Edits of the pages and dialogs: keys that contain "UI_". The
    // controller turns them into device frames.
    DeviceIdEdit,        // "UI_DEVICE", the settings dialog
    LongerDeviceIdKey,   // any other key containing "UI_DEVICE"
    ChannelCopy,         // "UI_COPY", the copy dialog
    LongerCopyKey,       // any other key containing "UI_COPY"
    DeqEdit,             // contains "UI_DEQ", the dynamic EQ page
    GeqEdit,             // contains "UI_GEQ", the graphic EQ page
    PeqEdit,             // contains "UI_PEQ", the parametric EQ pages
    CurveDeqEdit,        // contains "UI_EQ_DEQ": edits made on a curve ...
    CurveGeqEdit,        // ... "UI_EQ_GEQ"
    CurveInputPeqEdit,   // ... "UI_EQ_PEQ_IN"
    CurveOutputPeqEdit,  // ... "UI_EQ_PEQ_AUX"
    OtherCurveEdit,      // ... any other key containing "UI_EQ"
    FirPreview,          // contains "UI_SENDFIR": shown, never sent
    FirEdit,             // contains "UI_FIR"
    GainEdit,            // "UI_GAIN", the gain page
    LongerGainKey,       // any other key containing "UI_GAIN"
    DelayEdit,           // "UI_DELAY", the delay page
    LongerDelayKey,      // any other key containing "UI_DELAY"
    LinkEdit,            // "UI_LINK", the link dialog
    GeneratorEdit,       // "UI_SIGNAL", the signal generator
    PresetStore,         // "UI_CALL_MODE"
    PresetLoad,          // "UI_LODAMODE"
    PlainEdit,           // any other key containing "UI_" ("UI_MATRIX", "UI_COMP_GATE")

    // The controller's follow-ups of linked edits: keys that contain "LINK_".
    LinkedGain,          // "LINK_GAIN"
    LongerLinkedGainKey, // any other key containing "LINK_GAIN"
    LinkedDelay,         // "LINK_DELAY"
    LongerLinkedDelayKey,// any other key containing "LINK_DELAY"
    OtherLinked,         // any other key containing "LINK_"

    // Device reports: every other key.
    DataReport,          // "RECV_DATA"
    DeviceReport,        // any other key ("RECV_EQRESET" among them); stays last
};

// The kind of the first rule the key matches. The rules compare
// case-sensitively, in the order the hub has always tested its substrings;
// a key that holds two of the texts (no key the program sends does) is of
// the kind of the earlier rule.
MessageKind classifyKey(const QString &key);

// The key contains "UI_": an edit for the controller to send.
bool isEdit(MessageKind kind);

// The key contains "LINK_" (and not "UI_"): a follow-up of a linked edit.
bool isLinkedFollowUp(MessageKind kind);

// The enumerator's name, for diagnostics and test output.
const char *kindName(MessageKind kind);

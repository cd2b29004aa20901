// Edit road: page messages to device frames, with the link-group follow-up.

#include "core/controlcore.h"

#include "core/alldata.h"
#include "core/corelogging.h"
#include "core/modelchannels.h"

#include <algorithm>
#include <iterator>

namespace {

// Argument sources of a routing table row; values >= 0 are constant bytes.
enum Arg : int {
    // The codes are negative so that they cannot meet a constant byte. Absent needs no lookup: it
    // travels on as -1, which is also the default for unused arguments of sendToDevice.
    Absent = -1,
    T = -2,  // type of the message's channel
    N = -3,  // number of the message's channel
    U = -4,  // type of channel2
    W = -5,  // number of channel2
    V = -6,  // the message's value
};

// One row turns an inclusive range of page commands into a frame recipe. With the CMD_DEQ_RATIO
// row, a message with value 3 for channel type 1, number 2 becomes CMD_DEQ with the arguments 6,
// 3, 1, 2 and -1.
struct Route
{
    int first;    // page commands first..last
    int last;
    int command;  // encoder command
    // Each row spells out Absent for the slots it does not use: a slot left out of the initializer
    // would be 0 and count as a constant byte.
    int args[5];
};

// Page command -> encoder command and arguments. A page command without a row
// is sent as itself with t, n.
constexpr Route dispatchRoutes[] = {
    {CMD_BULK, CMD_BULK, CMD_BULK, {V, T, N, Absent, Absent}},
    {CMD_MATRIX, CMD_MATRIX, CMD_MATRIX, {T, N, U, W, Absent}},
    {CMD_MATRIX_CELL, CMD_MATRIX_CELL, CMD_MATRIX, {T, N, U, W, Absent}},
    {CMD_DEQ_THRESHOLD, CMD_DEQ_THRESHOLD, CMD_DEQ, {2, V, T, N, Absent}},
    {CMD_GEQ_BAND, CMD_GEQ_BAND, CMD_GEQ, {2, V, T, N, Absent}},
    {CMD_GEQ_BYPASS, CMD_GEQ_BYPASS, CMD_GEQ, {1, T, N, Absent, Absent}},
    {CMD_DEQ_BAND, CMD_DEQ_BAND_LAST, CMD_DEQ, {4, V, T, N, Absent}},
    {CMD_DEQ_TYPE, CMD_DEQ_TYPE, CMD_DEQ, {3, V, T, N, Absent}},
    {CMD_DEQ_BYPASS, CMD_DEQ_BYPASS, CMD_DEQ, {5, V, T, N, Absent}},
    {CMD_DEQ_MODE, CMD_DEQ_MODE, CMD_DEQ, {1, V, T, N, Absent}},
    {CMD_DEQ_RATIO, CMD_DEQ_RATIO, CMD_DEQ, {6, V, T, N, Absent}},
    {CMD_DEQ_ATTACK, CMD_DEQ_ATTACK, CMD_DEQ, {7, V, T, N, Absent}},
    {CMD_DEQ_RELEASE, CMD_DEQ_RELEASE, CMD_DEQ, {8, V, T, N, Absent}},
    {CMD_EQ_BYPASS, CMD_EQ_BYPASS, CMD_PEQ, {1, T, N, Absent, Absent}},
    {CMD_PEQ, CMD_PEQ_Q, CMD_PEQ, {7, V, T, N, Absent}},
    {CMD_PEQ_TYPE, CMD_PEQ_TYPE, CMD_PEQ, {6, V, T, N, Absent}},
    {CMD_WRITE_PEQ, CMD_WRITE_PEQ, CMD_BULK, {CMD_PEQ, T, N, Absent, Absent}},
    {CMD_WRITE_DEQ, CMD_WRITE_DEQ, CMD_BULK, {CMD_DEQ, T, N, Absent, Absent}},
    {CMD_WRITE_GEQ, CMD_WRITE_GEQ, CMD_BULK, {CMD_GEQ, T, N, Absent, Absent}},
    {CMD_HP_FREQ, CMD_HP_FREQ, CMD_PEQ, {4, T, N, Absent, Absent}},
    {CMD_LP_FREQ, CMD_LP_FREQ, CMD_PEQ, {5, T, N, Absent, Absent}},
    {CMD_HP_TYPE, CMD_HP_TYPE, CMD_PEQ, {2, T, N, Absent, Absent}},
    {CMD_LP_TYPE, CMD_LP_TYPE, CMD_PEQ, {3, T, N, Absent, Absent}},
    {CMD_COMP_SUB1, CMD_COMP_SUB1, CMD_COMP, {1, T, N, Absent, Absent}},
    {CMD_COMP, CMD_COMP, CMD_COMP, {V, T, N, Absent, Absent}},
    {CMD_GATE_SUB1, CMD_GATE_SUB1, CMD_GATE, {1, T, N, Absent, Absent}},
    {CMD_GATE, CMD_GATE, CMD_GATE, {V, T, N, Absent, Absent}},
    {CMD_DELAY, CMD_DELAY, CMD_DELAY, {T, N, Absent, Absent, Absent}},
    {CMD_GEN_TYPE, CMD_GEN_TYPE, CMD_GENERATOR, {1, T, N, Absent, Absent}},
    {CMD_GEN_LEVEL, CMD_GEN_LEVEL, CMD_GAIN, {T, N, Absent, Absent, Absent}},
    {CMD_GEN_OUTPUTS, CMD_GEN_OUTPUTS, CMD_BULK, {CMD_MATRIX, T, N, U, W}},
    {CMD_MATRIX_RESET, CMD_MATRIX_RESET, CMD_BULK, {CMD_MATRIX, T, N, U, W}},
    {CMD_GEN_SWITCH, CMD_GEN_SWITCH, CMD_MUTE, {T, N, Absent, Absent, Absent}},
    {CMD_GEN_FREQ, CMD_GEN_FREQ, CMD_GENERATOR, {2, T, N, Absent, Absent}},
    {CMD_GEN_TIME, CMD_GEN_TIME, CMD_GENERATOR, {3, T, N, Absent, Absent}},
    {CMD_ONLINE, CMD_ONLINE, CMD_ONLINE, {V, Absent, Absent, Absent, Absent}},
    {CMD_BULK_HEAD, CMD_BULK_HEAD, CMD_BULK, {CMD_BULK_NONE, T, N, Absent, Absent}},
    {CMD_SAVE_PRESET, CMD_SAVE_PRESET, CMD_SAVE_PRESET, {V, Absent, Absent, Absent, Absent}},
    {CMD_SELECT_PRESET, CMD_SELECT_PRESET, CMD_LOAD_PRESET, {V, Absent, Absent, Absent, Absent}},
    {CMD_METER, CMD_METER, CMD_METER, {V, Absent, Absent, Absent, Absent}},
    {CMD_TYPE_F8, CMD_TYPE_F8, CMD_READ, {WireType::typeF8, Absent, Absent, Absent, Absent}},
    {CMD_LINK, CMD_LINK, CMD_BULK, {CMD_LINK, Absent, Absent, Absent, Absent}},
    {CMD_EQ_RESET_VALUE, CMD_EQ_RESET_VALUE, CMD_EQ_RESET, {V, Absent, Absent, Absent, Absent}},
    {CMD_DEVICE_ID, CMD_DEVICE_ID, CMD_DEVICE_ID, {0, Absent, Absent, Absent, Absent}},
    {CMD_FIR, CMD_FIR, CMD_FIR, {T, N, V, Absent, Absent}},
    {CMD_QUERY, CMD_QUERY, CMD_READ, {V, T, N, Absent, Absent}},
};

// Page command -> the CMD_BULK block that carries the edited parameter for
// the channel's whole direction. Only these commands follow a link group.
struct LinkBlock
{
    int first;
    int last;
    // Goes out as the first argument of CMD_BULK, in place of the page command.
    int block;
};

// Ranges include both ends. takesLinkRoad refuses a command that has no row here, so a new
// parameter that is to follow its group needs a row here and a case in copyEditedFields; without
// the case the frame would go out while the members kept their old values.
constexpr LinkBlock linkBlocks[] = {
    {CMD_GAIN, CMD_GAIN, CMD_GAIN},
    {CMD_MUTE, CMD_MUTE, CMD_MUTE},
    {CMD_BULK, CMD_BULK, CMD_FIR},
    {CMD_MATRIX, CMD_MATRIX, CMD_MATRIX},
    {CMD_DEQ_THRESHOLD, CMD_DEQ_DYNAMICS, CMD_DEQ},
    {CMD_DEQ_BAND, CMD_DEQ_RELEASE, CMD_DEQ},
    {CMD_WRITE_DEQ, CMD_WRITE_DEQ, CMD_DEQ},
    {CMD_GEQ_BAND, CMD_GEQ_BAND, CMD_GEQ},
    {CMD_GEQ_BYPASS, CMD_GEQ_BYPASS, CMD_GEQ},
    {CMD_WRITE_GEQ, CMD_WRITE_GEQ, CMD_GEQ},
    {CMD_EQ_BYPASS, CMD_PEQ_TYPE, CMD_PEQ},
    {CMD_WRITE_PEQ, CMD_WRITE_PEQ, CMD_PEQ},
    {CMD_HP_FREQ, CMD_LP_TYPE, CMD_PEQ},
    {CMD_COMP_SUB1, CMD_COMP, CMD_COMP},
    {CMD_GATE_SUB1, CMD_GATE, CMD_GATE},
    {CMD_DELAY, CMD_DELAY, CMD_DELAY},
    {CMD_PHASE, CMD_PHASE, CMD_PHASE},
    {CMD_DELAY_BYPASS, CMD_DELAY_BYPASS, CMD_DELAY_BYPASS},
};

// The result points into the static table, so it stays valid and nobody has to free it. nullptr
// means that the command does not follow a link group.
const LinkBlock *linkBlockOf(int command)
{
    const auto it = std::find_if(std::begin(linkBlocks), std::end(linkBlocks),
                                 [command](const LinkBlock &b) { return command >= b.first && command <= b.last; });
    return it == std::end(linkBlocks) ? nullptr : it;
}

// Fills one argument slot: the codes are looked up in the message, and the default branch hands
// constants and Absent through unchanged.
int argumentOf(int source, const MessageCtl &msg)
{
    switch (source) {
    case T: return msg.channel.type;
    case N: return msg.channel.number;
    case U: return msg.channel2.type;
    case W: return msg.channel2.number;
    case V: return msg.value;
    default: return source;
    }
}

// The dialogs' messages that never follow a link group: exactly these keys,
// not longer ones that contain them.
bool escapesLink(MessageKind kind)
{
    // A match makes takesLinkRoad treat the channel as unlinked, even when it is a member of a
    // group.
    switch (kind) {
    case MessageKind::GeneratorEdit:
    case MessageKind::PresetStore:
    case MessageKind::PresetLoad:
    case MessageKind::ChannelCopy:
    case MessageKind::DeviceIdEdit:
        return true;
    default:
        return false;
    }
}

// Channel indices 0 to 11 can belong to a group. typeNumToChannel can give a higher index, so
// callers compare with this limit before they index the channel table.
constexpr int lastLinkableChannel = 11;

// A band index from a message, or -1 when it lies outside an array of size n.
int bandIndex(int value, int n)
{
    // With n = 10, the values 0 and 9 pass, while 10 and -1 both give -1. The users of the result
    // take -1 as "copy nothing".
    return value >= 0 && value < n ? value : -1;
}

// Copies frequency, gain and Q only. Band types, band bypasses and the target's own bandCount stay
// as they are.
void copyBands(EqBlock &to, const EqBlock &from, int count)
{
    // The callers pass the bandCount stored in the source record, so it is clamped to the array
    // size; a negative count copies nothing.
    count = qBound(0, count, ModelLimits::bandsPerBlock);
    for (int k = 0; k < count; ++k) {
        to.freq[k] = from.freq[k];
        to.gain[k] = from.gain[k];
        to.q[k] = from.q[k];
    }
}

void copyBand(EqBlock &to, const EqBlock &from, int band)
{
    // -1 is bandIndex's answer for a band outside the arrays.
    if (band < 0)
        return;
    to.freq[band] = from.freq[band];
    to.gain[band] = from.gain[band];
    to.q[band] = from.q[band];
}

// The switch in copyEditedFields names these five commands one by one. If the range grew, the new
// commands would fall to its default branch and the members would miss those edits without notice.
static_assert(CMD_DEQ_BAND_LAST == CMD_DEQ_BAND + 4, "five dynamic-EQ band edits");

// Copies the field(s) that page command `command` edits from `from` to `to`.
void copyEditedFields(int command, int value, const ChannelRecord &from, ChannelRecord &to)
{
    // For commands that edit one band, `value` is the band's index and not the new setting, which
    // is read from `from`. Both indices are worked out for every command; cases without a band
    // ignore them.
    const int band = bandIndex(value, ModelLimits::bandsPerBlock);
    const int deqBand = bandIndex(value, ModelLimits::deqBands);
    // The columns of deqDynamics as the cases below use them: 0 threshold, 1 mode, 2 ratio, 3
    // attack, 4 release.
    auto copyDynamics = [&](int field) {
        if (deqBand >= 0)
            to.deqDynamics[deqBand][field] = from.deqDynamics[deqBand][field];
    };
    switch (command) {
    case CMD_GAIN: to.gain = from.gain; break;
    case CMD_MUTE: to.mute = from.mute; break;
    // Copies the FIR settings but not the coefficients or coefCount. On the link road CMD_BULK
    // comes here only with the value CMD_FIR.
    case CMD_BULK:
        to.fir.mode = from.fir.mode;
        to.fir.lowFreq = from.fir.lowFreq;
        to.fir.highFreq = from.fir.highFreq;
        to.fir.taps = from.fir.taps;
        to.fir.window = from.fir.window;
        to.fir.attenuation = from.fir.attenuation;
        to.fir.attenuationIndex = from.fir.attenuationIndex;
        break;
    case CMD_DEQ_THRESHOLD: copyDynamics(0); break;
    case CMD_GEQ_BAND_COPY:
    case CMD_GEQ_BAND: copyBand(to.geq, from.geq, band); break;
    case CMD_DEQ_BAND: case CMD_DEQ_BAND + 1: case CMD_DEQ_BAND + 2: case CMD_DEQ_BAND + 3:
    case CMD_DEQ_BAND_LAST:
        copyBand(to.deq, from.deq, band);
        break;
    case CMD_DEQ_TYPE: if (band >= 0) to.deq.type[band] = from.deq.type[band]; break;
    case CMD_DEQ_BYPASS: if (band >= 0) to.deq.bandBypass[band] = from.deq.bandBypass[band]; break;
    case CMD_DEQ_MODE: copyDynamics(1); break;
    case CMD_DEQ_RATIO: copyDynamics(2); break;
    case CMD_DEQ_ATTACK: copyDynamics(3); break;
    case CMD_DEQ_RELEASE: copyDynamics(4); break;
    case CMD_EQ_BYPASS: to.peq.bypass = from.peq.bypass; break;
    case CMD_PEQ: case CMD_PEQ_GAIN: case CMD_PEQ_FREQ: case CMD_PEQ_Q: copyBand(to.peq, from.peq, band); break;
    case CMD_PEQ_TYPE: if (band >= 0) to.peq.type[band] = from.peq.type[band]; break;
    // The three block writes ignore `value` and copy as many bands as the source record says it
    // has.
    case CMD_WRITE_PEQ: copyBands(to.peq, from.peq, from.peq.bandCount); break;
    case CMD_WRITE_DEQ: copyBands(to.deq, from.deq, from.deq.bandCount); break;
    case CMD_WRITE_GEQ: copyBands(to.geq, from.geq, from.geq.bandCount); break;
    case CMD_HP_FREQ: to.peq.hpFreq = from.peq.hpFreq; break;
    case CMD_LP_FREQ: to.peq.lpFreq = from.peq.lpFreq; break;
    case CMD_HP_TYPE: to.peq.hpType = from.peq.hpType; break;
    case CMD_LP_TYPE: to.peq.lpType = from.peq.lpType; break;
    case CMD_COMP_SUB1: to.comp[4] = from.comp[4]; break;
    // Index 4 is left out because it is edited by a command of its own, CMD_COMP_SUB1; copying it
    // here would overwrite a member's value that this edit did not touch.
    case CMD_COMP:
        for (int k : {0, 1, 2, 3, 5, 6})
            to.comp[k] = from.comp[k];
        break;
    case CMD_GATE_SUB1: to.gate[4] = from.gate[4]; break;
    // As with the compressor, index 4 belongs to CMD_GATE_SUB1, so the loop stops at 3.
    case CMD_GATE:
        for (int k = 0; k < 4; ++k)
            to.gate[k] = from.gate[k];
        break;
    case CMD_DELAY: to.delay = from.delay; break;
    case CMD_PHASE: to.phase = from.phase; break;
    case CMD_TYPE_09: to.param09 = from.param09; break;
    case CMD_DELAY_BYPASS: to.delayBypass = from.delayBypass; break;
    default: break;
    }
}

} // namespace

// Gives the key under which a gain or delay edit on the link road is announced. The empty string
// for other kinds tells onMessageHandle to announce nothing.
QString ControlCore::linkKeyFor(MessageKind kind)
{
    if (kind == MessageKind::GainEdit)
        return QStringLiteral("LINK_GAIN");
    if (kind == MessageKind::DelayEdit)
        return QStringLiteral("LINK_DELAY");
    return QString();
}

// The common entry for page messages and, through postMessage, for the controller's own reports.
// The key decides the way: what is not an edit leaves unchanged on sigDataChange, an edit off the
// link road goes to dispatchMessage, and the rest is copied, announced and sent. Since it emits,
// the caller must not hold the Guard.
void ControlCore::onMessageHandle(const QString &send, const MessageCtl &msg)
{
    if (m_stopped)
        return;
    qCDebug(lcControlEdits) << "MainWindow::sendHandle" << msg.command << send << "channel"
                            << msg.channel.type << msg.channel.number << "value" << msg.value
                            << "channel2" << msg.channel2.type << msg.channel2.number
                            << "list" << msg.channelList.size();
    const MessageKind kind = classifyKey(send);
    if (!isEdit(kind)) {
        emit sigDataChange(send, msg);
        return;
    }
    if (!takesLinkRoad(kind, msg)) {
        dispatchMessage(msg);
        return;
    }
    // The members are changed first, so that the model already holds the edit for the whole group
    // when the signal and the frame follow.
    applyToLinkGroup(msg);
    const QString linkKey = linkKeyFor(kind);
    if (!linkKey.isEmpty())
        emit sigMessageData(linkKey, msg);
    sendToLinkGroup(msg);
}

// Chooses between the link road (true) and dispatchMessage (false). The channel must be in a
// group, the message kind must not be exempt, and the command must have a block; the block writes
// below are the exception.
bool ControlCore::takesLinkRoad(MessageKind kind, const MessageCtl &msg) const
{
    const int command = msg.command;
    const int i = typeNumToChannel(msg.channel);
    bool linked = false;
    // The index is tested before it is used on the table, and the lock covers just this one read,
    // so it is free again before the caller emits.
    if (i <= lastLinkableChannel && !escapesLink(kind)) {
        AllData::Guard guard;
        linked = AllData::channels[i].linkGroup != 0;
    }
    // Without a group, applyToLinkGroup copies nothing for these three. sendToLinkGroup then sends
    // CMD_WRITE_PEQ as CMD_BULK with CMD_PEQ, type, number, the same arguments as its row in the
    // routing table.
    if (!linked)
        return command == CMD_WRITE_PEQ || command == CMD_WRITE_DEQ || command == CMD_WRITE_GEQ;
    // A link message is not itself copied along a group; the routing table sends it as CMD_BULK
    // with CMD_LINK.
    if (command == CMD_LINK)
        return false;
    // Only an edit that has a block of its own follows the group; anything
    // else (reads, the matrix reset, the coefficient write) goes out as it
    // would for an unlinked channel.
    if (command == CMD_BULK)
        return msg.value == CMD_FIR;
    return linkBlockOf(command) != nullptr;
}

// The new setting is read from the edited channel's own record, not from the message, so it must
// be stored there before this runs. msg.value only picks the band.
void ControlCore::applyToLinkGroup(const MessageCtl &msg)
{
    const int command = msg.command;
    const int i = typeNumToChannel(msg.channel);
    if (i > lastLinkableChannel || command == CMD_BYPASS_LIST || command == CMD_LINK)
        return;
    // Held over the lookup and all copies, so no other holder of the lock sees a group half
    // updated. The group is read afresh here, as takesLinkRoad has let go of the lock since.
    AllData::Guard guard;
    const ChannelRecord &from = AllData::channels[i];
    const int group = from.linkGroup;
    // Group numbers start at 1 and 0 means no group: group 3 is found in linkGroups[2]. A number
    // beyond the lists is ignored.
    if (group == 0 || group > ModelLimits::linkGroupLists)
        return;
    for (const TypeNumCH &member : AllData::linkGroups[group - 1]) {
        const int j = typeNumToChannel(member);
        // A member the connected model lacks is shown nowhere: it takes no
        // edit and keeps its values (a dump or a project put them there).
        if (j > lastLinkableChannel || j == i || !ModelChannels::identifiedModelHas(j))
            continue;
        copyEditedFields(command, msg.value, from, AllData::channels[j]);
    }
}

// Sends one frame for the whole group. It names the block and the edited channel; the message's
// value is not passed on.
void ControlCore::sendToLinkGroup(const MessageCtl &msg)
{
    const int command = msg.command;
    qCDebug(lcControlEdits) << "联调发送数据" << command << msg.channel.type << msg.channel.number;
    const int t = msg.channel.type;
    const int n = msg.channel.number;
    // A matrix edit concerns a pair of channels, so its frame names channel2 as well.
    if (command == CMD_MATRIX) {
        sendToDevice(CMD_BULK, CMD_MATRIX, t, n, msg.channel2.type, msg.channel2.number);
        return;
    }
    const LinkBlock *block = linkBlockOf(command);
    sendToDevice(CMD_BULK, block ? block->block : command, t, n);
}

// Sends an edit on its own, without touching a group. The bypass list and the report request come
// first because neither fits a row of five argument bytes.
void ControlCore::dispatchMessage(const MessageCtl &msg)
{
    const int command = msg.command;
    qCDebug(lcControlEdits) << "MainWindow::sendHandle" << command << msg.value << msg.channel.type
                            << msg.channel.number;
    if (command == CMD_BYPASS_LIST) {
        sendBypassList(CMD_BYPASS_LIST, msg.channel.type, msg.channel.number, msg.channelList);
        return;
    }
    if (command == CMD_WRITE_REPORT) {
        // Behind the frames of the messages before it, on the same road.
        SendPack report;
        // The message's value carries the ticket. This pack's frame stays empty, as it asks for a
        // report and has no command for the device.
        report.reportTicket = quint32(msg.value);
        emitFrame(editTarget(), report);
        return;
    }
    // The first row whose range holds the command wins, so row order would matter if ranges
    // overlapped.
    const auto route = std::find_if(std::begin(dispatchRoutes), std::end(dispatchRoutes),
                                    [command](const Route &r) { return command >= r.first && command <= r.last; });
    if (route == std::end(dispatchRoutes)) {
        sendToDevice(command, msg.channel.type, msg.channel.number);
        return;
    }
    int a[5];
    for (int k = 0; k < 5; ++k)
        a[k] = argumentOf(route->args[k], msg);
    sendToDevice(route->command, a[0], a[1], a[2], a[3], a[4]);
}

// The frame is built under the lock, and the inner block ends before emitFrame so that the lock is
// not held across the emit. The same shape is used in sendCommand.
void ControlCore::sendToDevice(int command, int a1, int a2, int a3, int a4, int a5)
{
    qCDebug(lcControlEdits) << "①发送数据：" << a1 << a2 << a3 << a4 << a5;
    qCDebug(lcControlEdits) << "①发送数据：" << "command" << command;
    SendPack pack;
    {
        AllData::Guard guard;
        AllData::buildCommandFrame(pack, command, a1, a2, a3, a4, a5, -1);
    }
    qCDebug(lcControlEdits) << "①发送数据：" << pack.frame.toHex(' ');
    // Sent even without a connection: the send stage drops frames without a port type.
    emitFrame(editTarget(), pack);
}

// Takes its target from the caller instead of editTarget, so that answers and follow-up reads go
// to the very device whose reply caused them.
void ControlCore::sendCommand(const SendType &target, int command, int a1, int a2, int a3)
{
    SendPack pack;
    {
        AllData::Guard guard;
        AllData::buildCommandFrame(pack, command, a1, a2, a3, -1, -1, -1);
    }
    emitFrame(target, pack);
}

// Unlike sendToDevice, this builds and emits nothing when there is no device to send to.
void ControlCore::sendBypassList(int command, int type, int number, const QList<TypeNumCH> &list)
{
    const SendType target = editTarget();
    if (target.isEmpty())
        return;
    SendPack pack;
    AllData::buildBypassFrame(pack, command, type, number, list);
    qCDebug(lcControlEdits) << "①bypass发送数据：" << pack.frame.toHex(' ');
    emitFrame(target, pack);
}

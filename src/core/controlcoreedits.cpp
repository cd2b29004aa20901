// Edit road: page messages to device frames, with the link-group follow-up.

#include "core/controlcore.h"

#include "core/alldata.h"
#include "core/controllogging.h"

#include <algorithm>
#include <iterator>

namespace {

// Argument sources of a routing table row; values >= 0 are constant bytes.
enum Arg : int {
    Absent = -1,
    T = -2,  // type of the message's channel
    N = -3,  // number of the message's channel
    U = -4,  // type of channel2
    W = -5,  // number of channel2
    V = -6,  // the message's value
};

struct Route
{
    int first;    // page commands first..last
    int last;
    int command;  // encoder command
    int args[5];
};

// Page command -> encoder command and arguments. A page command without a row
// is sent as itself with t, n.
constexpr Route dispatchRoutes[] = {
    {5, 5, CMD_BULK, {V, T, N, Absent, Absent}},
    {7, 7, CMD_MATRIX, {T, N, U, W, Absent}},
    {97, 97, CMD_MATRIX, {T, N, U, W, Absent}},
    {8, 8, CMD_DEQ, {2, V, T, N, Absent}},
    {13, 13, CMD_GEQ, {2, V, T, N, Absent}},
    {17, 17, CMD_GEQ, {1, T, N, Absent, Absent}},
    {18, 22, CMD_DEQ, {4, V, T, N, Absent}},
    {23, 23, CMD_DEQ, {3, V, T, N, Absent}},
    {24, 24, CMD_DEQ, {5, V, T, N, Absent}},
    {25, 25, CMD_DEQ, {1, V, T, N, Absent}},
    {26, 26, CMD_DEQ, {6, V, T, N, Absent}},
    {27, 27, CMD_DEQ, {7, V, T, N, Absent}},
    {28, 28, CMD_DEQ, {8, V, T, N, Absent}},
    {29, 29, CMD_PEQ, {1, T, N, Absent, Absent}},
    {30, 33, CMD_PEQ, {7, V, T, N, Absent}},
    {34, 34, CMD_PEQ, {6, V, T, N, Absent}},
    {36, 36, CMD_BULK, {30, T, N, Absent, Absent}},
    {37, 37, CMD_BULK, {11, T, N, Absent, Absent}},
    {38, 38, CMD_BULK, {10, T, N, Absent, Absent}},
    {39, 39, CMD_PEQ, {4, T, N, Absent, Absent}},
    {40, 40, CMD_PEQ, {5, T, N, Absent, Absent}},
    {41, 41, CMD_PEQ, {2, T, N, Absent, Absent}},
    {42, 42, CMD_PEQ, {3, T, N, Absent, Absent}},
    {45, 45, CMD_COMP, {1, T, N, Absent, Absent}},
    {46, 46, CMD_COMP, {V, T, N, Absent, Absent}},
    {47, 47, CMD_GATE, {1, T, N, Absent, Absent}},
    {48, 48, CMD_GATE, {V, T, N, Absent, Absent}},
    {49, 49, CMD_DELAY, {T, N, Absent, Absent, Absent}},
    {55, 55, CMD_GENERATOR, {1, T, N, Absent, Absent}},
    {56, 56, CMD_GAIN, {T, N, Absent, Absent, Absent}},
    {57, 57, CMD_BULK, {7, T, N, U, W}},
    {95, 95, CMD_BULK, {7, T, N, U, W}},
    {58, 58, CMD_MUTE, {T, N, Absent, Absent, Absent}},
    {59, 59, CMD_GENERATOR, {2, T, N, Absent, Absent}},
    {60, 60, CMD_GENERATOR, {3, T, N, Absent, Absent}},
    {66, 66, CMD_ONLINE, {V, Absent, Absent, Absent, Absent}},
    {69, 69, CMD_BULK, {191, T, N, Absent, Absent}},
    {70, 70, CMD_SAVE_PRESET, {V, Absent, Absent, Absent, Absent}},
    {71, 71, CMD_LOAD_PRESET, {V, Absent, Absent, Absent, Absent}},
    {72, 72, CMD_METER, {V, Absent, Absent, Absent, Absent}},
    {75, 75, CMD_READ, {0xF8, Absent, Absent, Absent, Absent}},
    {79, 79, CMD_BULK, {79, Absent, Absent, Absent, Absent}},
    {81, 81, CMD_EQ_RESET, {V, Absent, Absent, Absent, Absent}},
    {82, 82, CMD_DEVICE_ID, {0, Absent, Absent, Absent, Absent}},
    {83, 83, CMD_FIR, {T, N, V, Absent, Absent}},
    {93, 93, CMD_READ, {V, T, N, Absent, Absent}},
};

// Page command -> the CMD_BULK block that carries the edited parameter for
// the channel's whole direction. Only these commands follow a link group.
struct LinkBlock
{
    int first;
    int last;
    int block;
};

constexpr LinkBlock linkBlocks[] = {
    {2, 2, 2},     {3, 3, 3},     {5, 5, 83},    {7, 7, 7},     {8, 9, 11},
    {18, 28, 11},  {37, 37, 11},  {13, 13, 10},  {17, 17, 10},  {38, 38, 10},
    {29, 34, 30},  {36, 36, 30},  {39, 42, 30},  {45, 46, 46},  {47, 48, 48},
    {49, 49, 49},  {52, 52, 52},  {96, 96, 96},
};

const LinkBlock *linkBlockOf(int command)
{
    const auto it = std::find_if(std::begin(linkBlocks), std::end(linkBlocks),
                                 [command](const LinkBlock &b) { return command >= b.first && command <= b.last; });
    return it == std::end(linkBlocks) ? nullptr : it;
}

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

// Keys whose messages never follow a link group.
constexpr const char *linkEscapingKeys[] = {"UI_SIGNAL", "UI_CALL_MODE", "UI_LODAMODE", "UI_COPY", "UI_DEVICE"};

bool escapesLink(const QString &key)
{
    return std::any_of(std::begin(linkEscapingKeys), std::end(linkEscapingKeys),
                       [&key](const char *k) { return key == QLatin1String(k); });
}

constexpr int lastLinkableChannel = 11;

// A band index from a message, or -1 when it lies outside an array of size n.
int bandIndex(int value, int n)
{
    return value >= 0 && value < n ? value : -1;
}

void copyBands(EqBlock &to, const EqBlock &from, int count)
{
    count = qBound(0, count, ModelLimits::bandsPerBlock);
    for (int k = 0; k < count; ++k) {
        to.freq[k] = from.freq[k];
        to.gain[k] = from.gain[k];
        to.q[k] = from.q[k];
    }
}

void copyBand(EqBlock &to, const EqBlock &from, int band)
{
    if (band < 0)
        return;
    to.freq[band] = from.freq[band];
    to.gain[band] = from.gain[band];
    to.q[band] = from.q[band];
}

// Copies the field(s) that page command `command` edits from `from` to `to`.
void copyEditedFields(int command, int value, const ChannelRecord &from, ChannelRecord &to)
{
    const int band = bandIndex(value, ModelLimits::bandsPerBlock);
    const int deqBand = bandIndex(value, ModelLimits::deqBands);
    auto copyDynamics = [&](int field) {
        if (deqBand >= 0)
            to.deqDynamics[deqBand][field] = from.deqDynamics[deqBand][field];
    };
    switch (command) {
    case 2: to.gain = from.gain; break;
    case 3: to.mute = from.mute; break;
    case 5:
        to.fir.mode = from.fir.mode;
        to.fir.lowFreq = from.fir.lowFreq;
        to.fir.highFreq = from.fir.highFreq;
        to.fir.taps = from.fir.taps;
        to.fir.window = from.fir.window;
        to.fir.attenuation = from.fir.attenuation;
        to.fir.attenuationIndex = from.fir.attenuationIndex;
        break;
    case 8: copyDynamics(0); break;
    case 12:
    case 13: copyBand(to.geq, from.geq, band); break;
    case 18: case 19: case 20: case 21: case 22: copyBand(to.deq, from.deq, band); break;
    case 23: if (band >= 0) to.deq.type[band] = from.deq.type[band]; break;
    case 24: if (band >= 0) to.deq.bandBypass[band] = from.deq.bandBypass[band]; break;
    case 25: copyDynamics(1); break;
    case 26: copyDynamics(2); break;
    case 27: copyDynamics(3); break;
    case 28: copyDynamics(4); break;
    case 29: to.peq.bypass = from.peq.bypass; break;
    case 30: case 31: case 32: case 33: copyBand(to.peq, from.peq, band); break;
    case 34: if (band >= 0) to.peq.type[band] = from.peq.type[band]; break;
    case 36: copyBands(to.peq, from.peq, from.peq.bandCount); break;
    case 37: copyBands(to.deq, from.deq, from.deq.bandCount); break;
    case 38: copyBands(to.geq, from.geq, from.geq.bandCount); break;
    case 39: to.peq.hpFreq = from.peq.hpFreq; break;
    case 40: to.peq.lpFreq = from.peq.lpFreq; break;
    case 41: to.peq.hpType = from.peq.hpType; break;
    case 42: to.peq.lpType = from.peq.lpType; break;
    case 45: to.comp[4] = from.comp[4]; break;
    case 46:
        for (int k : {0, 1, 2, 3, 5, 6})
            to.comp[k] = from.comp[k];
        break;
    case 47: to.gate[4] = from.gate[4]; break;
    case 48:
        for (int k = 0; k < 4; ++k)
            to.gate[k] = from.gate[k];
        break;
    case 49: to.delay = from.delay; break;
    case 52: to.phase = from.phase; break;
    case 53: to.param09 = from.param09; break;
    case 96: to.delayBypass = from.delayBypass; break;
    default: break;
    }
}

} // namespace

QString ControlCore::linkKeyFor(const QString &key)
{
    if (key == QLatin1String("UI_GAIN"))
        return QStringLiteral("LINK_GAIN");
    if (key == QLatin1String("UI_DELAY"))
        return QStringLiteral("LINK_DELAY");
    return QString();
}

void ControlCore::onMessageHandle(const QString &send, const MessageCtl &msg)
{
    if (m_stopped)
        return;
    qCDebug(lcControlEdits) << "MainWindow::sendHandle" << msg.command << send << "channel"
                            << msg.channel.type << msg.channel.number << "value" << msg.value
                            << "channel2" << msg.channel2.type << msg.channel2.number
                            << "list" << msg.channelList.size();
    if (!send.contains(QLatin1String("UI_"))) {
        emit sigDataChange(send, msg);
        return;
    }
    if (!takesLinkRoad(send, msg)) {
        dispatchMessage(msg);
        return;
    }
    applyToLinkGroup(msg);
    const QString linkKey = linkKeyFor(send);
    if (!linkKey.isEmpty())
        emit sigMessageData(linkKey, msg);
    sendToLinkGroup(msg);
}

bool ControlCore::takesLinkRoad(const QString &key, const MessageCtl &msg) const
{
    const int command = msg.command;
    const int i = typeNumToChannel(msg.channel);
    bool linked = false;
    if (i <= lastLinkableChannel && !escapesLink(key)) {
        AllData::Guard guard;
        linked = AllData::channels[i].linkGroup != 0;
    }
    if (!linked)
        return command == CMD_WRITE_PEQ || command == CMD_WRITE_DEQ || command == CMD_WRITE_GEQ;
    if (command == CMD_LINK)
        return false;
    // Only an edit that has a block of its own follows the group; anything
    // else (reads, the matrix reset, the coefficient write) goes out as it
    // would for an unlinked channel.
    if (command == CMD_BULK)
        return msg.value == CMD_FIR;
    return linkBlockOf(command) != nullptr;
}

void ControlCore::applyToLinkGroup(const MessageCtl &msg)
{
    const int command = msg.command;
    const int i = typeNumToChannel(msg.channel);
    if (i > lastLinkableChannel || command == CMD_BYPASS_LIST || command == CMD_LINK)
        return;
    AllData::Guard guard;
    const ChannelRecord &from = AllData::channels[i];
    const int group = from.linkGroup;
    if (group == 0 || group > ModelLimits::linkGroupLists)
        return;
    for (const TypeNumCH &member : AllData::linkGroups[group - 1]) {
        const int j = typeNumToChannel(member);
        if (j > lastLinkableChannel || j == i)
            continue;
        copyEditedFields(command, msg.value, from, AllData::channels[j]);
    }
}

void ControlCore::sendToLinkGroup(const MessageCtl &msg)
{
    const int command = msg.command;
    qCDebug(lcControlEdits) << "联调发送数据" << command << msg.channel.type << msg.channel.number;
    const int t = msg.channel.type;
    const int n = msg.channel.number;
    if (command == CMD_MATRIX) {
        sendToDevice(CMD_BULK, CMD_MATRIX, t, n, msg.channel2.type, msg.channel2.number);
        return;
    }
    const LinkBlock *block = linkBlockOf(command);
    sendToDevice(CMD_BULK, block ? block->block : command, t, n);
}

void ControlCore::dispatchMessage(const MessageCtl &msg)
{
    const int command = msg.command;
    qCDebug(lcControlEdits) << "MainWindow::sendHandle" << command << msg.value << msg.channel.type
                            << msg.channel.number;
    if (command == CMD_BYPASS_LIST) {
        sendBypassList(CMD_BYPASS_LIST, msg.channel.type, msg.channel.number, msg.channelList);
        return;
    }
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

void ControlCore::sendToDevice(int command, int a1, int a2, int a3, int a4, int a5)
{
    qCDebug(lcControlEdits) << "①发送数据：" << a1 << a2 << a3 << a4 << a5;
    qCDebug(lcControlEdits) << "①发送数据：" << "command" << command;
    SendPack pack;
    SendType target;
    {
        AllData::Guard guard;
        AllData::buildCommandFrame(pack, command, a1, a2, a3, a4, a5, -1);
        target = AllData::connection;
    }
    qCDebug(lcControlEdits) << "①发送数据：" << pack.frame.toHex(' ');
    // Sent even without a connection: the send stage drops frames without a port type.
    emitFrame(target, pack);
}

void ControlCore::sendCommand(const SendType &target, int command, int a1, int a2, int a3)
{
    SendPack pack;
    {
        AllData::Guard guard;
        AllData::buildCommandFrame(pack, command, a1, a2, a3, -1, -1, -1);
    }
    emitFrame(target, pack);
}

void ControlCore::sendBypassList(int command, int type, int number, const QList<TypeNumCH> &list)
{
    const SendType target = AllData::connectionCopy();
    if (target.isEmpty())
        return;
    SendPack pack;
    AllData::buildBypassFrame(pack, command, type, number, list);
    qCDebug(lcControlEdits) << "①bypass发送数据：" << pack.frame.toHex(' ');
    emitFrame(target, pack);
}

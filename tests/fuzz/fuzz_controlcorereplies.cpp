// Device payloads through the controller's reply road, as the communication
// worker hands them over, from the connected device or a stranger.
//
// Input: one control byte, then payloads, each preceded by its 16-bit length
// (high byte first). Control bits: 0 the sender is a stranger, 1 an identify
// request goes to the sender first, 2 the device is the stored connection,
// 3 the connection is cleared, 4 the window drops the connection after that.
// Oracle: after a drop, no payload stores a connection.

#include "core/alldata.h"
#include "core/controlcore.h"

#include <QCoreApplication>

#include <cstdint>
#include <cstdlib>

namespace {
QCoreApplication *app = nullptr;
ControlCore *core = nullptr;
const SendType device{PortType::udp, QStringLiteral("127.0.0.1")};
const SendType stranger{PortType::udp, QStringLiteral("127.0.0.2")};
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    static int argc = 1;
    static char name[] = "fuzz_controlcorereplies";
    static char *argv[] = {name, nullptr};
    app = new QCoreApplication(argc, argv);
    registerMessageTypes();
    core = new ControlCore;
    core->setFirReadDelay(1);
    core->setHeartbeatInterval(5);
    // libFuzzer ends with exit(), which never destroys the application
    // object: stop the controller before static data goes.
    std::atexit([] { core->shutdown(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const quint8 control = data[0];
    const SendType from = control & 1 ? stranger : device;
    if (control & 2) {
        SendPack pack;
        AllData::buildCommandFrame(pack, CMD_READ, 0xF7);
        emit core->sigDisposeData(from, pack);
    }
    if (control & 4)
        AllData::setConnection(device);
    if (control & 8)
        AllData::clearConnection();
    const bool dropped = control & 16;
    if (dropped) {
        AllData::clearConnection();
        QMetaObject::invokeMethod(core, [] { core->onConnectionDropped(); }, Qt::BlockingQueuedConnection);
    }

    size_t pos = 1;
    while (pos < size) {
        size_t length = data[pos] << 8;
        if (pos + 1 < size)
            length |= data[pos + 1];
        pos += 2;
        if (pos > size)
            break;
        if (length > size - pos)
            length = size - pos;
        const QByteArray payload(reinterpret_cast<const char *>(data + pos), int(length));
        pos += length;
        QMetaObject::invokeMethod(core, [&] { core->onReadyRead(from, payload); },
                                  Qt::BlockingQueuedConnection);
    }
    if (dropped && !AllData::connectionCopy().isEmpty())
        std::abort();
    // Indexes and counts taken from replies stay inside the table.
    for (int i = 0; i < ChannelIndex::tableSize; ++i) {
        AllData::Guard guard;
        if (AllData::channels[i].fir.coefCount > ModelLimits::coefficientsPerOutput)
            std::abort();
    }
    return 0;
}

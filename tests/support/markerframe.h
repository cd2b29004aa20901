#pragma once

// "Nothing was sent" shown without waiting for a while: a marker frame sent
// behind the frames under test, through the same way to the device. Frames
// reach the simulator in the order they were sent, so once it has taken the
// marker, every frame sent before it has arrived, and what came before the
// marker is all there is.

#include "core/alldata.h"
#include "core/commandids.h"
#include "core/messagectl.h"

#include <QtTest>

namespace MarkerFrame {

// The device id written as it is: the simulator takes it like any write,
// and no link group, page or state follows from it.
inline QByteArray payload() { return AllData::encodeCommand(CMD_DEVICE_ID, 0); }

// The page message that sends it, key and message.
inline QString key() { return QStringLiteral("UI_DEVICE"); }
inline MessageCtl message()
{
    MessageCtl msg;
    msg.command = CMD_DEVICE_ID;
    return msg;
}

// Sends the marker with send() and waits until taken() (the payloads the
// simulator took, in order) holds it beyond what it held before. Returns
// the marker's index in taken(), -1 when it never came.
template <typename Send, typename Taken>
int sendAndAwait(Send send, Taken taken, int timeoutMs = 10000)
{
    const int from = int(taken().size());
    send();
    int at = -1;
    const bool arrived = QTest::qWaitFor([&] { return (at = int(taken().indexOf(payload(), from))) >= 0; }, timeoutMs);
    return arrived ? at : -1;
}

// Sends the marker with send() and waits for it; `taken` then keeps only
// what came before it. False when it never came.
template <typename Send>
bool awaitBehind(QList<QByteArray> &taken, Send send, int timeoutMs = 10000)
{
    const int at = sendAndAwait(send, [&taken] { return taken; }, timeoutMs);
    if (at >= 0)
        taken = taken.mid(0, at);
    return at >= 0;
}

// The marker posted as a page message of the controller's test harness
// (core/controlcorefixture.h), as the hub forwards page messages.
template <typename Harness>
auto postedTo(Harness &harness)
{
    return [&harness] { harness.post(key(), message()); };
}

// The payloads before the marker at `at`, or "no marker" when it never came.
inline QList<QByteArray> before(const QList<QByteArray> &taken, int at)
{
    return at < 0 ? QList<QByteArray>{QByteArrayLiteral("no marker")} : taken.mid(0, at);
}

}  // namespace MarkerFrame

// A bare UDP client doing the program's identify and dump exchange with the
// simulator the script started, one request at a time as the device link
// sends them: FF F7 (identify) up to its reply, F0 7F (online) up to its
// acknowledgement, FF F2 00 (read everything) up to the whole dump, which is
// parsed into the state model; then F0 00. Prints connect_us=<n> per round,
// from the first request to the parsed dump.
//   bench_bareconnect <port> <rounds>
#include "core/alldata.h"
#include "core/commandids.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QUdpSocket>

#include <cstdio>

namespace {

QUdpSocket *g_socket = nullptr;
quint16 g_port = 0;

// Sends the command's frame and waits for the device's answer to it (the
// frame FD 32 E2 seq len payload sum, an empty payload for a bare
// acknowledgement); returns the answer's payload, or a null array.
QByteArray exchange(int command, int a1, int a2 = -1)
{
    SendPack pack;
    AllData::buildCommandFrame(pack, command, a1, a2);
    g_socket->writeDatagram(pack.frame, QHostAddress::LocalHost, g_port);
    QByteArray buffer;
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 5000) {
        if (!g_socket->hasPendingDatagrams() && !g_socket->waitForReadyRead(100))
            continue;
        while (g_socket->hasPendingDatagrams()) {
            QByteArray datagram(int(g_socket->pendingDatagramSize()), '\0');
            g_socket->readDatagram(datagram.data(), datagram.size());
            buffer += datagram;
        }
        if (buffer.size() >= 6 && buffer.startsWith(pack.ackKey)) {
            const int length = quint8(buffer[4]) * 256 + quint8(buffer[5]);
            if (buffer.size() >= 6 + length)
                return length == 0 ? QByteArray("") : buffer.mid(6, length - 1);
        } else if (buffer.size() >= 4 && !buffer.startsWith(pack.ackKey.left(buffer.size()))) {
            buffer.clear();  // something else (a meter frame): not this answer
        }
    }
    return QByteArray();
}

}  // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    g_port = quint16(atoi(argv[1]));
    const int rounds = argc > 2 ? qMax(1, atoi(argv[2])) : 20;
    QUdpSocket socket;
    g_socket = &socket;
    if (!socket.bind(QHostAddress::LocalHost, 0))
        return 1;
    QElapsedTimer clock;
    for (int i = 0; i <= rounds; ++i) {  // the first round warms up
        clock.start();
        const QByteArray identity = exchange(CMD_READ, 0xF7);
        if (!identity.startsWith("\xF7\xA4") || exchange(CMD_ONLINE, 0x7F).isNull())
            return 1;
        QByteArray dump = exchange(CMD_READ, AllData::wireTypeOf(CMD_BULK), 0);
        if (!dump.startsWith("\xF2"))
            return 1;
        dump.remove(0, 2);
        {
            AllData::Guard guard;
            AllData::parseDump(dump);
        }
        const qint64 us = clock.nsecsElapsed() / 1000;
        if (i > 0)
            std::printf("connect_us=%lld\n", us);
        exchange(CMD_ONLINE, 0);
    }
    std::fflush(stdout);
    return 0;
}

#pragma once

// The frames the main window hands to the send stage, recorded in order,
// and the host frame a payload must travel in.

#include "app/mainwindow.h"

#include <QByteArray>
#include <QList>
#include <QObject>

namespace WindowFrames {

struct Sent
{
    SendType target;
    SendPack pack;
};

inline quint8 sumOf(const QByteArray &payload)
{
    quint8 sum = 0;
    for (char c : payload)
        sum = quint8(sum + quint8(c));
    return sum;
}

// AD 21 56 seq lenHi lenLo payload sum, the length counting the sum.
inline QByteArray hostFrame(quint8 seq, const QByteArray &payload)
{
    const int length = payload.size() + 1;
    return QByteArray("\xAD\x21\x56", 3) + char(seq) + char(length >> 8) + char(length & 0xFF) + payload
        + char(sumOf(payload));
}

inline QByteArray payloadOf(const QByteArray &frame)
{
    return frame.size() < 7 ? QByteArray() : frame.mid(6, frame.size() - 7);
}

// True when the pack is exactly the host frame of `payload` with its own
// sequence number, and the acknowledgement it waits for is FD 32 E2 seq.
inline bool isFrameOf(const SendPack &pack, const QByteArray &payload)
{
    if (pack.frame.size() < 4)
        return false;
    const quint8 seq = quint8(pack.frame[3]);
    return seq >= 1 && seq <= 201 && pack.frame == hostFrame(seq, payload)
        && pack.ackKey == QByteArray("\xFD\x32\xE2", 3) + char(seq);
}

class Recorder : public QObject
{
public:
    explicit Recorder(MainWindow *window)
    {
        connect(window, &MainWindow::sigDisposeData, this,
                [this](const SendType &t, const SendPack &p) { sent << Sent{t, p}; });
    }

    QList<QByteArray> payloads() const
    {
        QList<QByteArray> out;
        for (const Sent &s : sent)
            out << payloadOf(s.pack.frame);
        return out;
    }

    QList<Sent> sent;
};

}  // namespace WindowFrames

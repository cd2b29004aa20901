#pragma once

// The payloads the main window hands to the controller, which frames them,
// recorded in order.

#include "app/mainwindow.h"

#include <QByteArray>
#include <QList>
#include <QObject>

namespace WindowFrames {

struct Sent
{
    SendType target;
    QByteArray payload;
};

class Recorder : public QObject
{
public:
    explicit Recorder(MainWindow *window)
    {
        connect(window, &MainWindow::sigSendPayload, this,
                [this](const SendType &t, const QByteArray &p) { sent << Sent{t, p}; });
    }

    QList<QByteArray> payloads() const
    {
        QList<QByteArray> out;
        for (const Sent &s : sent)
            out << s.payload;
        return out;
    }

    QList<Sent> sent;
};

}  // namespace WindowFrames

#pragma once

#include "core/framecutting.h"

#include <QByteArray>
#include <QObject>
#include <QString>

class QRandomGenerator;

// One way into the simulated device: a UDP socket or a serial line. Passes
// received bytes up with the peer they came from and sends the device's
// bytes to a peer. With splitting on, a send leaves in pieces cut at random
// points (separate datagrams, or separate writes a moment apart).
class SimLink : public QObject
{
    Q_OBJECT

public:
    explicit SimLink(QObject *parent = nullptr) : QObject(parent) {}

    virtual void send(const QString &peer, const QByteArray &bytes) = 0;
    virtual QString description() const = 0;
    // How the device's received bytes come: datagrams, or a stream (the
    // default).
    virtual FrameCutting::Line line() const { return FrameCutting::Line::Serial; }

    void setSplitting(bool on, QRandomGenerator *random)
    {
        m_split = on;
        m_random = random;
    }

signals:
    void received(QString peer, QByteArray bytes);

protected:
    // The pieces a send goes out in: one, or with splitting two to four.
    QList<QByteArray> pieces(const QByteArray &bytes) const;

private:
    bool m_split = false;
    QRandomGenerator *m_random = nullptr;
};

#pragma once

// The messages a page emits, checked field by field.

#include "core/messagectl.h"

#include <QSignalSpy>
#include <QtTest>

namespace PageMessages {

inline QString describe(const QString &key, const MessageCtl &m)
{
    return QStringLiteral("%1 command %2 channel {%3, %4} value %5 channel2 {%6, %7} list %8")
        .arg(key).arg(m.command).arg(m.channel.type).arg(m.channel.number).arg(m.value)
        .arg(m.channel2.type).arg(m.channel2.number).arg(m.channelList.size());
}

// Every message of the spy, described.
inline QStringList all(const QSignalSpy &spy)
{
    QStringList out;
    for (const QList<QVariant> &args : spy)
        out << describe(args.at(0).toString(), args.at(1).value<MessageCtl>());
    return out;
}

// The description of a page message: value -1, channel2 {0, 0}, empty list.
inline QString expected(const char *key, int command, TypeNumCH channel)
{
    MessageCtl m;
    m.command = quint16(command);
    m.channel = channel;
    m.value = -1;
    return describe(QLatin1String(key), m);
}

} // namespace PageMessages

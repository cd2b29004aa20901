#pragma once

#include <QByteArray>
#include <QLoggingCategory>
#include <QString>

// Diagnostics of the device link, named dsp.link.<area>. Chatty, so debug
// output is off unless enabled, e.g. QT_LOGGING_RULES="dsp.link.*.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcLinkFrames)  // frames queued, sent and received
Q_DECLARE_LOGGING_CATEGORY(lcLinkUpdate)  // the firmware update's packets

// "AD 21 56 01 ..." for the traces.
inline QString hexText(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

#pragma once

#include <QByteArray>
#include <QLoggingCategory>
#include <QString>

// Frame-level traces of the device link. Chatty, so debug output is off
// unless enabled with QT_LOGGING_RULES="dsp.link.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcLink)

// "AD 21 56 01 ..." for the traces.
inline QString hexText(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

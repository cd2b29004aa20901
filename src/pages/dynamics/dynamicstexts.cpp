#include "pages/dynamics/dynamicstexts.h"

#include <QtGlobal>

#include <limits>

namespace {

const QString dB = QStringLiteral(" dB");
const QString ms = QStringLiteral(" ms");

// The integer before `unit`; 0 when that part is not an integer.
qint64 leadingInteger(const QString &text, const QString &unit)
{
    const int at = text.indexOf(unit);
    bool ok = false;
    const int value = (at < 0 ? text : text.left(at)).toInt(&ok);
    return ok ? value : 0;
}

// Offsets can leave the int range only for texts the page never writes.
int saturated(qint64 value)
{
    return int(qBound<qint64>(std::numeric_limits<int>::min(), value, std::numeric_limits<int>::max()));
}

} // namespace

namespace DynamicsTexts {

QString thresholdText(int code)
{
    return QString::number(qint64(code) - 135) + dB;
}

QString gainText(int code)
{
    return QString::number(qint64(code) - 80) + dB;
}

QString attackText(int code)
{
    return QString::number(qint64(code) * 2) + ms;
}

QString releaseText(int code)
{
    return QString::number(qint64(code) * 8) + ms;
}

int parseThreshold(const QString &text)
{
    return saturated(leadingInteger(text, dB) + 135);
}

int parseGain(const QString &text)
{
    return saturated(leadingInteger(text, dB) + 80);
}

int parseAttack(const QString &text)
{
    return saturated(leadingInteger(text, ms) / 2);
}

int parseRelease(const QString &text)
{
    return saturated(leadingInteger(text, ms) / 8);
}

}

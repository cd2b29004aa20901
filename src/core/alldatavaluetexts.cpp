/*
 * Converts between control values, their display texts and their wire bytes, with out-of-range
 * codes and Q values mapped to a fixed end.
 */
#include "core/alldata.h"
#include "core/controlranges.h"

// Filters without validating: "1-2.5 dB" becomes "1-2.5", which is not a number.
QString AllData::numericText(const QString &text)
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        const ushort unit = c.unicode();
        if ((unit >= '0' && unit <= '9') || unit == '-' || unit == '.')
            kept.append(c);
    }
    return kept;
}

int AllData::clampFrequency(int hertz)
{
    return ControlRanges::frequency.clamp(hertz);
}

QString AllData::ratioText(int code)
{
    // Compared as unsigned, so negative codes read as infinite too.
    if (unsigned(code) < 100u) {
        // Code 50 reads "2.00 : 1" and 99 reads "100.00 : 1"; the check above keeps the divisor
        // from reaching zero at 100.
        const float ratio = 100.0f / float(100 - code);
        return QString::number(double(ratio), 'f', 2) + QStringLiteral(" : 1");
    }
    return QStringLiteral("INF : 1");
}

void AllData::appendInt32BE(const qint32 *values, QByteArray &out, int count)
{
    for (int i = 0; i < count; ++i) {
        const quint32 v = quint32(values[i]);
        out.append(char(v >> 24));
        out.append(char(v >> 16));
        out.append(char(v >> 8));
        out.append(char(v));
    }
}

int qToIndex(float q)
{
    constexpr ControlRanges::Range range = ControlRanges::qIndex;
    if (double(q) <= range.min / 10.0)
        return range.min;
    if (q >= float(range.max) / 10.0f)
        return range.max;
    // Single-precision product: 0.9f * 10 rounds to 9.0f, where the double
    // product 8.99999976 would truncate to 8.
    const float scaled = q * 10.0f;
    // Truncates, so a Q of 0.75 gives 7.
    return int(scaled);
}

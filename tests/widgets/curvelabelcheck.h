#pragma once

// Checks of the axis labels a curve view shows: the values they read and
// whether one axis's labels keep an even step.

#include "widgets/curvegrid.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <climits>

namespace CurveLabelCheck {

// A label's value: dB or degrees on a level axis ("-42dB", "30", "45°",
// "-60(db)"), on a frequency axis the place in the steps of 1, 2 and 5
// counted from 1 kHz ("20Hz", "2KHz", "5K", "50").
inline int value(const CurveGrid::Label &label, bool frequency)
{
    QString text = label.text;
    text.remove(QStringLiteral("(db)")).remove(QStringLiteral("dB")).remove(QStringLiteral("Hz")).remove(QChar(0x00B0));
    int factor = 1;
    if (text.endsWith(QLatin1Char('K'))) {
        text.chop(1);
        factor = 1000;
    }
    bool ok = false;
    const int number = text.toInt(&ok) * factor;
    if (!ok)
        return INT_MIN;
    if (!frequency)
        return number;
    int decade = 0;
    int mantissa = number;
    while (mantissa >= 10 && mantissa % 10 == 0) {
        mantissa /= 10;
        ++decade;
    }
    const int step = mantissa == 1 ? 0 : mantissa == 2 ? 1 : mantissa == 5 ? 2 : -100;
    return 3 * (decade - 3) + step;
}

// What is wrong with the labels of one axis: they must keep one step, and
// that step's multiples with them, so that 0 dB (or 1 kHz) is among them
// wherever the axis passes it; at least three of them readable.
inline QString uneven(const QVector<int> &values, const QString &what)
{
    const auto listed = [&values] {
        QStringList texts;
        for (int v : values)
            texts << QString::number(v);
        return texts.join(QStringLiteral(", "));
    };
    if (values.size() < 3)
        return what + QStringLiteral(": fewer than three labels: ") + listed();
    const int step = values.at(1) - values.at(0);
    for (int i = 0; i < values.size(); ++i) {
        const bool even = step != 0 && values.at(i) != INT_MIN && values.at(i) % step == 0
            && (i == 0 || values.at(i) - values.at(i - 1) == step);
        if (!even)
            return what + QStringLiteral(": labels at uneven steps: ") + listed();
    }
    return QString();
}

} // namespace CurveLabelCheck

/*
 * Converts generator levels between dB and codes offset by levelZero, and decides what the
 * dialog's refresh shows. The functions keep no state; each result depends on the arguments alone.
 */
#include "dialogs/generatorrules.h"

#include "widgets/numberreading.h"

#include <cmath>

namespace GeneratorRules {

QString levelText(int code)
{
    return QString::number(code - levelZero, 'g', 6) + QStringLiteral("dB");
}

std::optional<int> parseLevel(const QString &text)
{
    const std::optional<double> typed = readTypedNumber(text, QStringLiteral("dB"));
    if (!typed)
        return std::nullopt;
    const double db = *typed;
    // Both limits are tested on the double, so a huge typed number never reaches the int
    // conversion below, where it would overflow.
    if (db <= levelMin - levelZero)
        return levelMin;
    if (db >= levelMax - levelZero)
        return levelMax;
    // "-12.5" gives floor(68.0) = 68, which levelText shows as -12dB.
    return int(std::floor(db + levelZero + 0.5));
}

std::optional<int> visibleOutputs(std::optional<int> identifiedOutputs)
{
    // An unidentified model becomes 0 and so fails the test like an unknown count.
    const int outputs = identifiedOutputs.value_or(0);
    if (outputs == 4 || outputs == 6 || outputs == 8)
        return outputs;
    return std::nullopt;
}

Routing routingSnapshot(const Routing &routing)
{
    Routing snapshot{};
    for (int i = 0; i < ModelLimits::outputs; ++i)
        snapshot[size_t(i)] = routing[i] != 0 ? 1 : 0;
    return snapshot;
}

SwitchFace refreshedSwitch(quint8 mute)
{
    if (mute != muteOff)
        return {QStringLiteral("   ON"), false};
    return {QStringLiteral("OFF   "), true};
}

QString clickedSwitchText(bool checked)
{
    return checked ? QStringLiteral("OFF    ") : QStringLiteral("    ON");
}

}  // namespace GeneratorRules

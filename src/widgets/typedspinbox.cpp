#include "widgets/typedspinbox.h"

#include "widgets/valuelimits.h"

#include <cmath>

namespace TypedSpinBoxes {

int cutToStep(const QSpinBox &, double number)
{
    return truncated<int>(number);
}

// A product a rounding error away from a whole step counts as that step:
// 2.3 is 23 tenths, not 22.
double cutToStep(const QDoubleSpinBox &box, double number)
{
    const double scale = std::pow(10.0, box.decimals());
    const double scaled = number * scale;
    const double nearest = std::round(scaled);
    const bool whole = std::fabs(scaled - nearest) <= 1e-9 * std::fmax(1.0, std::fabs(scaled));
    return (whole ? nearest : std::trunc(scaled)) / scale;
}

std::optional<double> numberOf(const QString &prefix, const QString &suffix, const QString &text)
{
    QString number = text;
    if (!prefix.isEmpty() && number.startsWith(prefix))
        number = number.mid(prefix.size());
    if (!suffix.isEmpty() && number.endsWith(suffix))
        number.chop(suffix.size());
    return readTypedNumber(number, suffix.trimmed());
}

} // namespace TypedSpinBoxes

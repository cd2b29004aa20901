#include "pages/fir/firentries.h"

#include "widgets/numberreading.h"
#include "widgets/valuelimits.h"

namespace FirEntries {

std::optional<int> wholeValue(const QString &text, const QString &unit, int min, int max)
{
    const std::optional<double> v = readTypedNumber(text, unit);
    if (!v)
        return std::nullopt;
    return clampedInto(truncated<int>(*v), min, max);
}

} // namespace FirEntries

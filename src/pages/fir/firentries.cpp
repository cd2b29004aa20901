#include "pages/fir/firentries.h"

#include "widgets/valuelimits.h"

#include <QLocale>

#include <cmath>

namespace FirEntries {

std::optional<int> wholeValue(const QString &text, int min, int max)
{
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return clampedInto(truncated<int>(v), min, max);
}

} // namespace FirEntries

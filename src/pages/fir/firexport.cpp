/*
 * Works out an output's coefficients from its FIR block and prints them as text. The shown mode
 * picks the source: the stored table, a unit impulse or a fresh design.
 */
#include "pages/fir/firexport.h"

#include "dsp/firdesign.h"
#include "dsp/firresponsemodel.h"
#include "pages/fir/firentries.h"

#include <algorithm>

namespace FirExport {

namespace {
constexpr int bypassMode = 0;
constexpr int externalMode = 5;
}

std::vector<double> filterOf(const FirBlock &fir)
{
    // The type and design the page shows, each code held to its control: a
    // code beyond them (mode 128, window 9) is no other filter of its own.
    const FirEntries::Shown shown = FirEntries::shown(fir);
    // Bounds the count by the table's size, so the copy below cannot read past the array.
    const int stored = std::min<int>(fir.coefCount, ModelLimits::coefficientsPerOutput);
    if (shown.mode == externalMode && stored > 0)
        return std::vector<double>(fir.coefficients, fir.coefficients + stored);
    if (shown.mode == externalMode || shown.mode == bypassMode) {
        std::vector<double> impulse(size_t(boundedFirOrder(shown.taps) + 1), 0.0);
        impulse[0] = 1.0;
        return impulse;
    }
    FirResponseModel design;
    // Bypass and external have returned by now, so modes 1 to 4 go to the design as 0 to 3.
    design.setFirParam(shown.lowFreq, shown.highFreq, shown.window, shown.mode - 1, float(shown.attenuation),
                       shown.taps);
    design.firHandle();
    return std::vector<double>(design.coefficients(), design.coefficients() + design.coefficientCount());
}

QByteArray text(const FirBlock &fir)
{
    const std::vector<double> filter = filterOf(fir);
    const size_t lines = std::min(size_t(fir.taps), filter.size());
    QByteArray out;
    // A line such as -0.5 takes 22 bytes: sign, digit, point, 18 decimals and line feed.
    out.reserve(int(lines) * 24);
    for (size_t i = 0; i < lines; ++i)
        out.append(QByteArray::number(filter[i], 'f', 18)).append('\n');
    return out;
}

} // namespace FirExport

#include "pages/fir/firexport.h"

#include "dsp/firdesign.h"
#include "dsp/firresponsemodel.h"

#include <algorithm>

namespace FirExport {

namespace {
constexpr int bypassMode = 0;
constexpr int externalMode = 5;
}

std::vector<double> filterOf(const FirBlock &fir)
{
    const int stored = std::min<int>(fir.coefCount, ModelLimits::coefficientsPerOutput);
    if (fir.mode == externalMode && stored > 0)
        return std::vector<double>(fir.coefficients, fir.coefficients + stored);
    if (fir.mode == externalMode || fir.mode == bypassMode) {
        std::vector<double> impulse(size_t(boundedFirOrder(fir.taps) + 1), 0.0);
        impulse[0] = 1.0;
        return impulse;
    }
    FirResponseModel design;
    design.setFirParam(fir.lowFreq, fir.highFreq, fir.window, fir.mode - 1, float(fir.attenuation), fir.taps);
    design.firHandle();
    return std::vector<double>(design.coefficients(), design.coefficients() + design.coefficientCount());
}

QByteArray text(const FirBlock &fir)
{
    const std::vector<double> filter = filterOf(fir);
    const size_t lines = std::min(size_t(fir.taps), filter.size());
    QByteArray out;
    out.reserve(int(lines) * 24);
    for (size_t i = 0; i < lines; ++i)
        out.append(QByteArray::number(filter[i], 'f', 18)).append('\n');
    return out;
}

} // namespace FirExport

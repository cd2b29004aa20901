// Response curve costs: the FIR plot's 4801-point recompute and the EQ plot's
// sum curve with band curves. Run by tools/bench/dsp.sh.

#include "dsp/chartresponse.h"
#include "dsp/filtersections.h"
#include "dsp/firresponse.h"
#include "dsp/firresponsemodel.h"
#include "dsp/peqresponse.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// Each benchmark builds its input once, ahead of the timed loop, so that only the work of interest
// is measured. The FIR cases run over one grid of 4801 points, both ends of 0 to 4800 included. Of
// the two equalizer cases, one walks a band set for each combination of options and the other
// fills the chart object's curves. A result pointer or a sum goes to DoNotOptimize in each pass,
// which keeps the compiler from dropping the computation.
QVector<int> firGrid()
{
    QVector<int> f(4801);
    for (int i = 0; i <= 4800; ++i)
        f[i] = int(firGridFrequency(4800, i));
    return f;
}

// Only the window, f1Hz and the order are set; whatever else designFir reads comes from the
// defaults of FirDesignParams.
QVector<double> hammingLowPass(int order)
{
    FirDesignParams p;
    p.window = FirWindow::Hamming;
    p.f1Hz = 1000.0f;
    p.order = order;
    return designFir(p);
}

void firFast(benchmark::State &state)
{
    const QVector<double> h = hammingLowPass(int(state.range(0)));
    const QVector<int> grid = firGrid();
    // Allocated once outside the loop, so the timing holds no allocation for the output.
    QVector<double> out(grid.size());
    for (auto _ : state) {
        firResponseLevels(h.constData(), h.size(), grid.constData(), grid.size(), out.data());
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(firFast)->Arg(256)->Arg(512)->Arg(1024)->Unit(benchmark::kMillisecond);

// Design plus the curve, as one FIR edit costs it.
void firEdit(benchmark::State &state)
{
    FirResponseModel m;
    for (auto _ : state) {
        m.setFirParam(1000, 1000, FirWindow::Kaiser, 0, 80.0f, 512);
        benchmark::DoNotOptimize(m.recomputeLevels(4800).constData());
    }
}
BENCHMARK(firEdit)->Unit(benchmark::kMillisecond);

// The direct form with one complex power per term (the cost to beat).
void firDirect(benchmark::State &state)
{
    const QVector<double> h = hammingLowPass(512);
    const QVector<int> grid = firGrid();
    for (auto _ : state) {
        double s = 0.0;
        // Adding up every grid point makes the one value handed to DoNotOptimize depend on all
        // 4801 evaluations.
        for (int f : grid)
            s += firResponseDirect(h.constData(), h.size(), f);
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(firDirect)->Unit(benchmark::kMillisecond)->Iterations(3);

PeqCurveSet fifteenBands()
{
    PeqCurveSet s;
    s.count = 15;
    // Spaces the bands evenly on a logarithmic scale: i = 0 gives 40 Hz, i = 7 about 800 Hz and i
    // = 14 gives 16000 Hz.
    for (int i = 0; i < 15; ++i)
        s.bands[i] = {3.0f, 1.0f, quint32(40.0 * std::pow(400.0, i / 14.0)), 0, 0};
    s.lowCut = {40, FilterFamily::Butterworth, 48, 0};
    s.highCut = {16000, FilterFamily::Butterworth, 48, 0};
    return s;
}

void eqCurves(benchmark::State &state)
{
    const PeqCurveSet s = fifteenBands();
    const PeqWalkOptions options{23500, state.range(0) != 0, state.range(1) != 0};
    PeqResponse r;
    for (auto _ : state) {
        computePeqResponse(s, options, r);
        benchmark::DoNotOptimize(r.sumDb.constData());
    }
    state.counters["points"] = r.frequencies.size();
}
// The three runs switch on one option at a time, so the difference between neighbouring rows is
// the cost of the band curves and then of the phase.
BENCHMARK(eqCurves)->ArgNames({"phase", "bands"})
    ->Args({0, 0})->Args({0, 1})->Args({1, 1})->Unit(benchmark::kMicrosecond);

void chartSum(benchmark::State &state)
{
    ChartResponse r;
    r.geometry = ChartGeometry::fromSize(1200, 500);
    r.params.count = 31;
    for (int b = 0; b < 31; ++b) {
        r.params.freq[b] = float(20.0 * std::pow(1000.0, b / 30.0));
        r.params.gain[b] = 3.0f;
        r.params.q[b] = 2.0f;
    }
    r.params.cutL = 40.0;
    r.params.cutH = 16000.0;
    // Both section tables are filled before the loop, which keeps their cost out of the figure.
    r.fillSectionTable(0, 1, 8, 0);
    r.fillSectionTable(1, 1, 8, 0);
    for (auto _ : state) {
        r.computeSumCurve();
        r.computeBandCurve(3);
        benchmark::DoNotOptimize(r.sumPoints.constData());
    }
}
BENCHMARK(chartSum)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

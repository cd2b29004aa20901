// Costs of the curve views on the GUI thread: one drag step of the
// equalizer response view (recompute of every band and both crossovers,
// then the curves layer), one foreground redraw of the graphic-equalizer
// chart, and one FIR edit. Run by tools/bench/curves.sh.

#include "widgets/chartview.h"
#include "widgets/dfirdrawview.h"
#include "widgets/dpeqdrawview.h"
#include "widgets/peqviewpresets.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStyleFactory>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

void show(QWidget &w, QSize size)
{
    w.setAttribute(Qt::WA_DontShowOnScreen);
    w.resize(size);
    w.show();
    QCoreApplication::processEvents();
}

void sendMouse(QWidget &w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent event(type, QPointF(at), QPointF(w.mapToGlobal(at)), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &event);
}

// The parametric view of the equalizer page with 15 bands and both
// crossovers, band 7 pressed.
std::unique_ptr<DPeqDrawView> parametricView(QSize size, bool bandCurves)
{
    auto view = std::make_unique<DPeqDrawView>();
    PeqViewPresets::applyParametric(*view);
    view->setRedrawEnabled(false);
    for (int i = 0; i < 15; ++i)
        view->setGQF(i, float(i % 5) * 3.0f - 6.0f, 1.4f, 30.0f * std::pow(1.5f, float(i)), i == 0 ? 1 : 0, 0, 0);
    view->setLcut(60, 1, 24, 0, 0);  // Butterworth 24 dB/oct
    view->setHcut(16000, 3, 48, 0, 0); // Linkwitz-Riley 48 dB/oct
    view->setBandCurvesVisible(bandCurves);
    view->setRedrawEnabled(true);
    show(*view, size);
    return view;
}

// One drag step as the 10 ms timer runs it, alternating between two points.
void peqDragStep(benchmark::State &state)
{
    const QSize size(int(state.range(0)), int(state.range(1)));
    auto view = parametricView(size, state.range(2) != 0);
    const QPoint at = view->bandHitRect(7).center().toPoint();
    sendMouse(*view, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    int k = 0;
    for (auto _ : state) {
        const QPoint to = at + QPoint((k++ % 2) ? 15 : -15, 10);
        sendMouse(*view, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        QMetaObject::invokeMethod(view.get(), "onTimeMove", Qt::DirectConnection);
    }
    sendMouse(*view, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    QCoreApplication::processEvents();
}
BENCHMARK(peqDragStep)
    ->ArgNames({"w", "h", "bandCurves"})
    ->Args({1200, 500, 0})
    ->Args({1200, 500, 1})
    ->Unit(benchmark::kMillisecond);

// A paint of the dynamic view: the live gain areas are recomputed each time.
void deqPaint(benchmark::State &state)
{
    DPeqDrawView view;
    PeqViewPresets::applyDynamic(view);
    for (int i = 0; i < 5; ++i)
        view.setGQF(i, -12.0f, 1.0f, 80.0f * std::pow(4.0f, float(i)), 0, 0, 0);
    show(view, QSize(1200, 500));
    const float gains[5] = {-3, -6, -9, -12, -1};
    view.setDeqGains(5, gains);
    QImage target(view.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        view.render(&target);
}
BENCHMARK(deqPaint)->Unit(benchmark::kMillisecond);

// One foreground redraw of the chart: 31 bands, both crossovers at order 8.
void chartForeground(benchmark::State &state)
{
    Chartview chart;
    chart.resetOutChart(31);
    ChartParams p = chart.params();
    for (int i = 0; i < 31; ++i)
        p.gain[i] = float((i * 7) % 13 - 6);
    p.cutL = 40;
    p.cutH = 16000;
    chart.setHLPType(0, 7, 0);  // Butterworth, order 8
    chart.setHLPType(1, 23, 0); // Linkwitz-Riley, order 8
    chart.setParams(p);
    show(chart, QSize(int(state.range(0)), int(state.range(1))));
    chart.redrawWithSelection(12);
    int k = 0;
    for (auto _ : state)
        chart.setvalue_G(12, float(k++ % 12) - 6.0f);
}
BENCHMARK(chartForeground)->ArgNames({"w", "h"})->Args({650, 365})->Args({1200, 500})->Unit(benchmark::kMillisecond);

// One FIR edit: design, 4801-point response and the curve layer.
void firEdit(benchmark::State &state)
{
    DFirDrawView view;
    show(view, QSize(1200, 400));
    int k = 0;
    for (auto _ : state)
        view.setFirParam(1000 + (k++ % 2), 0, 4, 0, 0, int(state.range(0)));
}
BENCHMARK(firEdit)->Arg(256)->Arg(512)->Arg(1024)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

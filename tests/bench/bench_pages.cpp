// End-to-end steps of the equalizer pages on the GUI thread, the way the
// main window's hub chains them: a parametric band drag step on the curve
// panel (view step, record write, the parametric page's reload, the frame
// built by the controller) and a graphic fader step (page, the curve panel's
// chart redraw, the frame). Run by tools/bench/eqpages.sh.

#include "core/alldata.h"
#include "core/controlcore.h"
#include "core/messagetypes.h"
#include "pages/eq/equalizerview.h"
#include "pages/eq/geqview.h"
#include "pages/eq/peqview.h"
#include "widgets/dpeqdrawview.h"
#include "widgets/gx_slider.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStyleFactory>

#include <benchmark/benchmark.h>

#include <cmath>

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

// Records as the channel defaults leave them, with shaped bands and
// crossovers; an identified eight-output device.
void prepareModel()
{
    AllData::setModelCode(QByteArray::fromHex("a408"));
    static const int peqFreq[15] = {40, 63, 100, 160, 250, 400, 620, 1000, 1600, 2500, 4000, 6300, 10000, 14000, 16000};
    AllData::Guard guard;
    for (int i = 0; i < ChannelIndex::generator; ++i) {
        ChannelRecord &r = AllData::channels[i];
        r.peq.bandCount = 15;
        r.deq.bandCount = 5;
        r.geq.bandCount = 31;
        r.peq.bypass = r.geq.bypass = 1;
        r.peq.hpFreq = 60;
        r.peq.hpType = 8;   // Butterworth 24 dB/oct
        r.peq.lpFreq = 16000;
        r.peq.lpType = 22;  // Linkwitz-Riley 48 dB/oct
        for (int b = 0; b < 15; ++b) {
            r.peq.freq[b] = peqFreq[b];
            r.peq.gain[b] = qint16(400 + (b % 5) * 30 - 60);
            r.peq.q[b] = 14;
            r.peq.type[b] = b == 0 ? 1 : 0;
        }
        for (int b = 0; b < 31; ++b) {
            r.geq.freq[b] = int(20.0 * std::pow(2.0, b / 3.0));
            r.geq.gain[b] = qint16(400 + (b * 7) % 13 * 10 - 60);
            r.geq.q[b] = 43;
        }
    }
}

void peqBandDragStep(benchmark::State &state)
{
    prepareModel();
    // The controller's mapping, link check and encoder, called directly (the
    // real road queues into its thread).
    ControlCore controller;
    EqualizerView curve;
    PeqView page;
    curve.setEqMode(2);
    curve.setChannel(TypeNumCH{0, 0});
    page.setChannel(TypeNumCH{0, 0});
    QObject::connect(&curve, &EqualizerView::sigDataChange, &page, [&](const QString &key, const MessageCtl &msg) {
        page.onMessageHandle(key, msg);             // the hub: "UI_EQ_PEQ_IN" to the parametric page
        controller.onMessageHandle(key, msg);  // and on to the controller
    });
    show(curve, QSize(1200, 500));
    show(page, QSize(1400, 380));
    DPeqDrawView *view = curve.parametricCurve();
    const QPoint at = view->bandHitRect(7).center().toPoint();
    sendMouse(*view, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    int k = 0;
    for (auto _ : state) {
        const QPoint to = at + QPoint((k++ % 2) ? 15 : -15, 10);
        sendMouse(*view, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        QMetaObject::invokeMethod(view, "onTimeMove", Qt::DirectConnection);
    }
    sendMouse(*view, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    QCoreApplication::processEvents();
}
BENCHMARK(peqBandDragStep)->Unit(benchmark::kMillisecond);

void geqFaderStep(benchmark::State &state)
{
    prepareModel();
    // The controller's mapping, link check and encoder, called directly (the
    // real road queues into its thread).
    ControlCore controller;
    EqualizerView curve;
    GeqView page;
    curve.setEqMode(0);
    curve.setChannel(TypeNumCH{0, 0});
    page.setChannel(TypeNumCH{0, 0});
    QObject::connect(&page, &GeqView::sigDataChange, &curve, [&](const QString &key, const MessageCtl &msg) {
        curve.onMessageHandle(key, msg);            // the hub: "UI_GEQ" to the input curve panel
        controller.onMessageHandle(key, msg);
    });
    show(curve, QSize(int(state.range(0)), int(state.range(1))));
    show(page, QSize(1400, 380));
    GX_Slider *fader = page.fader(12);
    int k = 0;
    for (auto _ : state)
        fader->setValue(300 + (k++ % 2) * 150);
}
BENCHMARK(geqFaderStep)->ArgNames({"w", "h"})->Args({700, 430})->Args({1200, 500})->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    registerMessageTypes();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The FIR page's coefficient import of a 513-line file, from the button to
// the redrawn response: read, check, stage, message and curve, with the
// response page connected as the hub connects it. Run by
// tools/bench/firpages.sh; the goal is a median of at most 10 ms.

#include "core/alldata.h"
#include "core/messagetypes.h"
#include "dsp/fircoefficienttext.h"
#include "pages/fir/firgraphview.h"
#include "pages/fir/firview.h"
#include "widgets/dfirdrawview.h"
#include "widgets/filedialogs.h"
#include "widgets/messageboxes.h"

#include <QApplication>
#include <QFile>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QToolButton>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>

namespace {

// ImportBench joins the two FIR pages, writes a coefficient file and answers the file dialog and
// the message boxes through hooks, so one button click runs the import without a user.
// coefficientImport times that click, readerOnly times the text reader by itself, and stagedRedraw
// imports once and then times the message to the response page. The application object has to
// exist before the benchmarks run, as they create widgets.
const TypeNumCH output3{ChannelIndex::typeOutput, 2};

// 513 lines of a windowed-sinc low pass in the exported format.
QByteArray coefficientText()
{
    QByteArray text;
    for (int n = 0; n < 513; ++n) {
        const double x = n - 256.0;
        // At the centre, n = 256, the quotient would be 0/0, so its limit 0.25 is used. The window
        // on the next line is 1.0 there and 0.08 at n = 0 and n = 512.
        const double sinc = x == 0.0 ? 0.25 : std::sin(M_PI * 0.25 * x) / (M_PI * x);
        const double hamming = 0.54 - 0.46 * std::cos(2.0 * M_PI * n / 512.0);
        text += QByteArray::number(sinc * hamming, 'f', 18) + '\n';
    }
    text.chop(1);  // 513 values, no empty last line
    return text;
}

// The hooks capture this object and are set through static functions, so only one ImportBench may
// be alive at a time and it must not be moved or copied.
struct ImportBench
{
    QTemporaryDir dir;
    QString path;
    FirView page;
    FirGraphView graph;
    int refusals = 0;

    ImportBench()
    {
        path = dir.filePath(QStringLiteral("lowpass.csv"));
        QFile f(path);
        // Without the file there is nothing to measure, so a failed open or write ends the
        // program.
        if (!f.open(QIODevice::WriteOnly) || f.write(coefficientText()) < 0)
            std::abort();
        f.close();
        {
            AllData::Guard guard;
            AllData::channels[typeNumToChannel(output3)].fir.mode = 5;
        }
        QObject::connect(&page, &FirView::sigDataChange, &graph, &FirGraphView::onMessageHandle);
        FileDialogs::setOpenHookForTests([this](QWidget *, const QString &, const QString &, const QString &) {
            return path;
        });
        // Answering at once keeps the click from waiting for a user, and the count lets the
        // benchmark tell afterwards that a box came up.
        MessageBoxes::setHookForTests([this](const MessageBoxes::Request &) {
            ++refusals;
            return QMessageBox::Ok;
        });
        graph.setAttribute(Qt::WA_DontShowOnScreen);
        graph.resize(700, 300);
        graph.show();
        page.setChannel(output3);
        graph.setChannel(output3);
        // Handles the events left over from showing and resizing, so they do not fall into the
        // first timed pass.
        QCoreApplication::processEvents();
    }
    ~ImportBench()
    {
        FileDialogs::setOpenHookForTests({});
        MessageBoxes::setHookForTests({});
    }
};

void coefficientImport(benchmark::State &state)
{
    ImportBench bench;
    QToolButton *import = bench.page.findChild<QToolButton *>(QStringLiteral("toolButton_Import"));
    for (auto _ : state) {
        import->click();
        benchmark::DoNotOptimize(bench.graph.responseView()->points().constData());
    }
    // A refused import would end early and look fast, so a message box or any count other than 513
    // turns the run into an error.
    if (bench.refusals != 0 || bench.graph.responseView()->model().coefficientCount() != 513)
        state.SkipWithError("the import was refused");
}
BENCHMARK(coefficientImport)->Unit(benchmark::kMillisecond);

// Its parts: the reader alone, and the response page drawing 513 staged values.
void readerOnly(benchmark::State &state)
{
    const QByteArray text = coefficientText();
    // The temporary result lives until the end of the full expression, so the pointer is still
    // valid inside DoNotOptimize.
    for (auto _ : state)
        benchmark::DoNotOptimize(FirCoefficientText::read(text.constData(), size_t(text.size())).values.data());
}
BENCHMARK(readerOnly)->Unit(benchmark::kMillisecond);

void stagedRedraw(benchmark::State &state)
{
    ImportBench bench;
    // One untimed import stages the 513 values; the loop then sends the same message again and
    // again.
    bench.page.findChild<QToolButton *>(QStringLiteral("toolButton_Import"))->click();
    MessageCtl msg;
    msg.command = 83;
    msg.channel = output3;
    msg.value = 91;
    for (auto _ : state)
        bench.graph.onMessageHandle(QStringLiteral("UI_SENDFIR"), msg);
}
BENCHMARK(stagedRedraw)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Must come before the QApplication, whose constructor chooses the platform plugin.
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

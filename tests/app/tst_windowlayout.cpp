// The main window at the sizes it allows, from its minimum to a 1920 x 1080
// screen, in both languages and on each model: every page shows all of its
// controls whole, where the user can reach them (the body scrolls when the
// window is shorter than the pages need), their texts have their room and
// lie over no other; the curves keep a readable height; the matrix keeps its
// last input row off the bottom edge. The dialogs likewise at their own size.

#include "app/layoutcheck.h"
#include "app/shelltestsupport.h"
#include "app/windowsizesupport.h"

#include "app/mainwindow.h"
#include "app/updatedialog.h"
#include "core/alldata.h"
#include "dialogs/chcopyview.h"
#include "dialogs/linkview.h"
#include "dialogs/settingview.h"
#include "dialogs/signalgenview.h"
#include "dialogs/storeview.h"
#include "dialogs/userpresetview.h"
#include "pages/curveroom.h"
#include "widgets/chartview.h"
#include "widgets/comp_view.h"
#include "widgets/curvegrid.h"
#include "widgets/curvelabelcheck.h"
#include "widgets/dfirdrawview.h"
#include "widgets/dpeqdrawview.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

#include <functional>
#include <memory>

using namespace ShellTest;
using namespace WindowSizeTest;

Q_DECLARE_METATYPE(WindowSizeTest::Language)

namespace {

// The axis labels a curve view shows; none for a widget that is no curve.
QVector<CurveGrid::Label> curveLabels(const QWidget *widget)
{
    if (const auto *view = dynamic_cast<const DPeqDrawView *>(widget))
        return view->shownAxisLabels();
    if (const auto *view = dynamic_cast<const DFirDrawView *>(widget))
        return view->shownAxisLabels();
    if (const auto *view = dynamic_cast<const Chartview *>(widget))
        return view->shownAxisLabels();
    if (const auto *view = dynamic_cast<const COMP_VIEW *>(widget))
        return view->shownAxisLabels();
    return {};
}

} // namespace

class TestWindowLayout : public QObject
{
    Q_OBJECT

    std::unique_ptr<MainWindow> w;

    void build(const char *model)
    {
        AllData::setModelCode(QByteArray::fromHex(model));
        w = std::make_unique<MainWindow>();
        w->setTranslator(QCoreApplication::instance()->findChild<QTranslator *>());
        w->modeChange();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        settle();
    }

    void chooseLanguage(Language language) { WindowSizeTest::chooseLanguage(w.get(), language); }

    QScrollArea *body() const { return child<QScrollArea>(w.get(), QStringLiteral("scrollArea_Body")); }

    // The window's problems with the page shown now, named for the output.
    void verifyShown(const QString &where)
    {
        const QStringList found = LayoutCheck::problems(w.get(), {QStringLiteral("scrollArea_Body")});
        QVERIFY2(found.isEmpty(), qPrintable(where + QStringLiteral(":\n  ") + found.join(QStringLiteral("\n  "))));
    }

    // Every page at the size, each shown by its button.
    void verifyEveryPage(QSize size, const QString &what)
    {
        w->resize(size);
        settle();
        QCOMPARE(w->size(), size);
        for (const char *name : pageButtons) {
            click(w.get(), QLatin1String(name));
            settle();
            verifyShown(QStringLiteral("%1 at %2 after %3").arg(what, sizeText(size), QLatin1String(name)));
            if (QTest::currentTestFailed())
                return;
        }
    }

private slots:
    void initTestCase()
    {
        qRegisterMetaType<Language>();
        startQuietly();
    }

    void cleanup()
    {
        // The next window is built in English, as the program starts.
        if (w)
            chooseLanguage(English);
        w.reset();
        AllData::setModelCode(QByteArray());
        QCoreApplication::processEvents();
    }

    void cleanupTestCase() { endQuietly(); }

    // From the minimum to a full desktop, in both languages: every control
    // of every page there and reachable, every text readable.
    // The window fixes its minimum in the language it opens in; the other
    // may need a few pixels more width, which the body scrolls sideways.
    void everyPageAtEverySize_data()
    {
        QTest::addColumn<Language>("openedIn");
        QTest::addColumn<Language>("language");
        QTest::newRow("English") << English << English;
        QTest::newRow("Chinese") << English << Chinese;
        QTest::newRow("Chinese, opened in Chinese") << Chinese << Chinese;
        QTest::newRow("English, opened in Chinese") << Chinese << English;
    }
    void everyPageAtEverySize()
    {
        QFETCH(Language, openedIn);
        QFETCH(Language, language);
        build("a408");
        if (openedIn != English) {
            chooseLanguage(openedIn);
            w.reset();
            build("a408");
        }
        chooseLanguage(language);
        // Opened in Chinese, only its minimum differs.
        QList<QSize> sizes{w->minimumSize()};
        if (openedIn == English)
            sizes << QSize(1366, 768) << QSize(1415, 877) << QSize(1600, 900) << QSize(1920, 1080);
        for (QSize size : sizes) {
            verifyEveryPage(size, QStringLiteral("8 outputs"));
            if (QTest::currentTestFailed())
                return;
        }
    }

    // The minimum the window declares: its pages scroll up and down below
    // the title bar at it, and not once the window has the room they need.
    void theBodyScrollsOnlyWhenTheWindowIsShort()
    {
        build("a408");
        QCOMPARE(w->minimumSize(), QSize(1299, 515));
        w->resize(w->minimumSize());
        settle();
        QVERIFY(body()->verticalScrollBar()->isVisible());
        QVERIFY(body()->verticalScrollBar()->maximum() > 0);
        // Scrolled down, the function area's page is there whole.
        body()->verticalScrollBar()->setValue(body()->verticalScrollBar()->maximum());
        settle();
        const QWidget *functions = child<QWidget>(w.get(), QStringLiteral("stackedWidget_Func"));
        const QRect shown(functions->mapTo(body()->viewport(), QPoint(0, 0)), functions->size());
        QVERIFY2(body()->viewport()->rect().contains(shown), qPrintable(LayoutCheck::rectText(shown)));
        for (QSize size : {QSize(1366, 768), QSize(1415, 877), QSize(1920, 1080)}) {
            w->resize(size);
            settle();
            QVERIFY2(!body()->verticalScrollBar()->isVisible(), qPrintable(sizeText(size)));
            QCOMPARE(body()->widget()->height(), body()->viewport()->height());
        }
    }

    // A curve never shrinks below a readable height, however short the window.
    void curvesKeepTheirHeight_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("minimum") << QSize();
        QTest::newRow("1366x768") << QSize(1366, 768);
    }
    void curvesKeepTheirHeight()
    {
        QFETCH(QSize, size);
        build("a408");
        w->resize(size.isEmpty() ? w->minimumSize() : size);
        for (const char *name : {"ToolBtn_DEQ", "ToolBtn_GEQ", "ToolBtn_PEQ", "toolButton_FIR", "toolButton_PEQ_AUX"}) {
            click(w.get(), QLatin1String(name));
            settle();
            int curves = 0;
            for (const QWidget *widget : w->findChildren<QWidget *>()) {
                const bool curve = dynamic_cast<const Chartview *>(widget) || dynamic_cast<const DPeqDrawView *>(widget)
                    || dynamic_cast<const DFirDrawView *>(widget);
                if (!curve || !widget->isVisible())
                    continue;
                ++curves;
                QVERIFY2(widget->height() >= CurveRoom::leastPlotHeight,
                         qPrintable(QStringLiteral("after %1: a curve %2 px high").arg(QLatin1String(name)).arg(widget->height())));
            }
            // The input and the output half each show one.
            QCOMPARE(curves, 2);
        }
    }

    // At the window's least size and the common ones, every curve view shows
    // its level and frequency labels at an even step with 0 dB (1 kHz) among
    // them, however many it leaves out; the two equalizer curves beside each
    // other, of one height, show the same levels.
    void curveLabelsKeepAnEvenStep_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("minimum") << QSize();
        QTest::newRow("1366x768") << QSize(1366, 768);
        QTest::newRow("1415x877") << QSize(1415, 877);
    }
    void curveLabelsKeepAnEvenStep()
    {
        QFETCH(QSize, size);
        build("a408");
        w->resize(size.isEmpty() ? w->minimumSize() : size);
        settle();
        int views = 0;
        for (const char *name :
             {"ToolBtn_DEQ", "ToolBtn_GEQ", "ToolBtn_PEQ", "toolButton_FIR", "toolButton_PEQ_AUX", "ToolButton_Comp"}) {
            click(w.get(), QLatin1String(name));
            settle();
            QMap<int, QVector<int>> equalizerLevels;  // by plot height
            for (const QWidget *widget : w->findChildren<QWidget *>()) {
                const QVector<CurveGrid::Label> labels = curveLabels(widget);
                if (labels.isEmpty() || !widget->isVisible())
                    continue;
                ++views;
                const QString where = QStringLiteral("%1 after %2 at %3")
                                          .arg(QLatin1String(widget->metaObject()->className()), QLatin1String(name),
                                               sizeText(w->size()));
                for (const CurveGrid::Axis axis : {CurveGrid::Axis::left, CurveGrid::Axis::right, CurveGrid::Axis::bottom}) {
                    // The compressor's lower axis is its input level.
                    const bool frequency = axis == CurveGrid::Axis::bottom && !dynamic_cast<const COMP_VIEW *>(widget);
                    QVector<int> values;
                    for (const CurveGrid::Label &label : labels)
                        if (label.axis == axis)
                            values.append(CurveLabelCheck::value(label, frequency));
                    if (axis == CurveGrid::Axis::right && values.isEmpty())
                        continue;  // a phase axis only in phase mode
                    const QString problem = CurveLabelCheck::uneven(values, where);
                    QVERIFY2(problem.isEmpty(), qPrintable(problem));
                    if (axis == CurveGrid::Axis::left)
                        if (const auto *view = dynamic_cast<const DPeqDrawView *>(widget)) {
                            const int height = view->plotGeometry().plotHeight;
                            if (equalizerLevels.contains(height))
                                QCOMPARE(values, equalizerLevels.value(height));
                            equalizerLevels.insert(height, values);
                        }
                }
            }
        }
        QVERIFY(views >= 10);
    }

    // The matrix's last input row of each model stands off the panel's
    // bottom edge by at least the height of a crosspoint, at every size.
    void matrixLastRowIsOffTheEdge_data()
    {
        QTest::addColumn<QByteArray>("model");
        QTest::addColumn<QString>("lastRow");
        QTest::newRow("8 outputs") << QByteArray("a408") << "label_inD";
        QTest::newRow("6 outputs") << QByteArray("a406") << "label_inC";
        QTest::newRow("4 outputs") << QByteArray("a404") << "label_inB";
    }
    void matrixLastRowIsOffTheEdge()
    {
        QFETCH(QByteArray, model);
        QFETCH(QString, lastRow);
        build(model.constData());
        click(w.get(), QStringLiteral("ToolButton_Matrix"));
        for (QSize size : {w->minimumSize(), QSize(1366, 768), QSize(1415, 877), QSize(1920, 1080)}) {
            w->resize(size);
            settle();
            verifyShown(QStringLiteral("the matrix at ") + sizeText(size));
            QWidget *panel = child<QWidget>(w.get(), QStringLiteral("widget_matrix"));
            const QWidget *row = child<QWidget>(panel, lastRow);
            QVERIFY(row->isVisible());
            const int rowBottom = row->mapTo(panel, QPoint(0, row->height())).y();
            // The crosspoint buttons of the row, which stand lowest.
            int lowest = rowBottom;
            int cellHeight = 0;
            for (const QAbstractButton *cell : panel->findChildren<QAbstractButton *>()) {
                if (cell->isVisible() && cell->objectName().startsWith(QLatin1String("pushButton_"))
                    && cell->objectName() != QLatin1String("pushButton_reset")) {
                    lowest = std::max(lowest, cell->mapTo(panel, QPoint(0, cell->height())).y());
                    cellHeight = std::max(cellHeight, cell->height());
                }
            }
            QVERIFY(cellHeight > 0);
            QVERIFY2(panel->height() - lowest >= cellHeight,
                     qPrintable(QStringLiteral("at %1: %2 px below the last row, a crosspoint is %3 px high")
                                    .arg(sizeText(size)).arg(panel->height() - lowest).arg(cellHeight)));
        }
    }

    // The dialogs at their own size, in both languages.
    void dialogs_data()
    {
        QTest::addColumn<Language>("language");
        QTest::newRow("English") << English;
        QTest::newRow("Chinese") << Chinese;
    }
    void dialogs()
    {
        QFETCH(Language, language);
        build("a408");
        chooseLanguage(language);
        const std::pair<const char *, std::function<QWidget *()>> dialogs[] = {
            {"ToolBtn_Groups", [this] { return openedDialog<LinkView>(w.get(), QStringLiteral("ToolBtn_Groups")); }},
            {"ToolBtn_Setting", [this] { return openedDialog<SettingView>(w.get(), QStringLiteral("ToolBtn_Setting")); }},
            {"ToolBtn_Copy", [this] { return openedDialog<ChCopyView>(w.get(), QStringLiteral("ToolBtn_Copy")); }},
            {"ToolBtn_Signal", [this] { return openedDialog<SignalGenView>(w.get(), QStringLiteral("ToolBtn_Signal")); }},
            {"toolButton_Save", [this] { return openedDialog<StoreView>(w.get(), QStringLiteral("toolButton_Save")); }},
            {"toolButton_Load", [this] { return openedDialog<UserPresetView>(w.get(), QStringLiteral("toolButton_Load")); }},
        };
        for (const auto &dialog : dialogs) {
            QWidget *shown = dialog.second();
            shown->show();
            QVERIFY(QTest::qWaitForWindowExposed(shown));
            settle();
            const QStringList found = LayoutCheck::problems(shown);
            QVERIFY2(found.isEmpty(), qPrintable(QLatin1String(dialog.first) + QStringLiteral(":\n  ")
                                                 + found.join(QStringLiteral("\n  "))));
            if (auto *settings = qobject_cast<SettingView *>(shown)) {
                click(settings, QStringLiteral("toolButton_network"));
                settle();
                const QStringList network = LayoutCheck::problems(shown);
                QVERIFY2(network.isEmpty(), qPrintable(QStringLiteral("network page:\n  ") + network.join(QStringLiteral("\n  "))));
            }
            shown->hide();
        }
    }
};

SHELL_TEST_PROGRAM_MAIN(TestWindowLayout)

#include "tst_windowlayout.moc"

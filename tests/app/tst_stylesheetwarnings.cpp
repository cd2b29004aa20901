// Every style sheet of the program parses: building the main window with all
// its pages and the dialogs it makes, and polishing every widget (which is
// when Qt reads a widget's sheet), logs no "Could not parse" warning; and no
// sheet writes a colour that only a lenient Qt reads (rgb() takes three
// numbers, rgba() four). Most pages and every dialog are built the first
// time they are shown: the test shows each through the window's buttons and
// menu, as a user would.

#include "app/mainwindow.h"
#include "app/updatedialog.h"
#include "core/alldata.h"
#include "core/messagetypes.h"
#include "dialogs/chcopyview.h"
#include "dialogs/linkview.h"
#include "dialogs/settingview.h"
#include "dialogs/signalgenview.h"
#include "dialogs/storeview.h"
#include "dialogs/userpresetview.h"
#include "pages/delay/delay_view.h"
#include "pages/dynamics/comp_gate_view.h"
#include "pages/eq/deqview.h"
#include "pages/eq/equalizerview.h"
#include "pages/eq/geqview.h"
#include "pages/eq/peqview.h"
#include "pages/fir/firgraphview.h"
#include "pages/fir/firview.h"
#include "pages/gain/gain_view.h"
#include "pages/matrix/matrix_view.h"
#include "widgets/messageboxes.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QToolButton>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

QStringList parseWarnings;
QtMessageHandler previousHandler = nullptr;

void catchParseWarnings(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (text.contains(QLatin1String("Could not parse")))
        parseWarnings << text;
    if (previousHandler)
        previousHandler(type, context, text);
}

// The colour functions of a sheet whose number of values is not theirs.
QStringList miscountedColours(const QString &sheet)
{
    static const QRegularExpression function(QStringLiteral("\\b(rgba?)\\s*\\(([^)]*)\\)"));
    QStringList wrong;
    auto it = function.globalMatch(sheet);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const int values = m.captured(2).split(QLatin1Char(',')).size();
        if (values != (m.captured(1) == QLatin1String("rgba") ? 4 : 3))
            wrong << m.captured(0);
    }
    return wrong;
}

// The buttons that show the pages and open the dialogs.
const char *const pageButtons[] = {"ToolBtn_GEQ",     "ToolBtn_PEQ",       "ToolBtn_DEQ",     "ToolButton_Delay",
                                   "ToolButton_Comp", "ToolButton_Matrix", "ToolButton_Gain", "toolButton_FIR",
                                   "toolButton_PEQ_AUX"};
const char *const dialogButtons[] = {"ToolBtn_Groups", "ToolBtn_Signal",  "ToolBtn_Setting",
                                     "toolButton_Save", "toolButton_Load", "ToolBtn_Copy"};

// Each kind of page and dialog, and how many of it the window has.
struct Built
{
    const QMetaObject *kind;
    int count;
};
const Built everyKind[] = {
    {&EqualizerView::staticMetaObject, 2},  {&PeqView::staticMetaObject, 2},
    {&DeqView::staticMetaObject, 1},        {&GeqView::staticMetaObject, 1},
    {&Gain_View::staticMetaObject, 1},      {&Delay_View::staticMetaObject, 1},
    {&Comp_Gate_View::staticMetaObject, 1}, {&Matrix_View::staticMetaObject, 1},
    {&FirView::staticMetaObject, 1},        {&FirGraphView::staticMetaObject, 1},
    {&LinkView::staticMetaObject, 1},       {&SignalGenView::staticMetaObject, 1},
    {&SettingView::staticMetaObject, 1},    {&StoreView::staticMetaObject, 1},
    {&UserPresetView::staticMetaObject, 1}, {&ChCopyView::staticMetaObject, 1},
    {&UpdateDialog::staticMetaObject, 1},
};

// The kinds of which the application has another number of widgets.
QStringList missingKinds()
{
    QStringList missing;
    const QWidgetList widgets = QApplication::allWidgets();
    for (const Built &expected : everyKind) {
        const auto count = std::count_if(widgets.begin(), widgets.end(),
                                         [&](QWidget *w) { return w->metaObject() == expected.kind; });
        if (count != expected.count)
            missing << QStringLiteral("%1: %2 of %3")
                           .arg(QLatin1String(expected.kind->className()))
                           .arg(count)
                           .arg(expected.count);
    }
    return missing;
}

QAbstractButton *buttonOf(QWidget *window, const char *name)
{
    auto *button = window->findChild<QAbstractButton *>(QLatin1String(name));
    if (!button)
        qFatal("no button %s", name);
    return button;
}

}  // namespace

class TestStyleSheetWarnings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerMessageTypes(); }

    void colourValuesAreCounted()
    {
        QCOMPARE(miscountedColours(QStringLiteral("a {color: rgb(1, 2, 3); b: rgba(1,2,3,0)}")), QStringList());
        QCOMPARE(miscountedColours(QStringLiteral("a {background-color: rgb(255, 255, 255, 0);}")),
                 QStringList{"rgb(255, 255, 255, 0)"});
        QCOMPARE(miscountedColours(QStringLiteral("a {color: rgba(1, 2, 3)}")), QStringList{"rgba(1, 2, 3)"});
    }

    void everyWidgetParsesItsSheet()
    {
        MessageBoxes::setHookForTests([](const MessageBoxes::Request &) { return QMessageBox::Ok; });
        parseWarnings.clear();
        previousHandler = qInstallMessageHandler(catchParseWarnings);
        QStringList missing;
        {
            auto window = std::make_unique<MainWindow>();
            window->show();
            // The pages and dialogs not built yet are built as they are first shown.
            for (const char *name : pageButtons)
                buttonOf(window.get(), name)->click();
            for (const char *name : dialogButtons)
                buttonOf(window.get(), name)->click();
            window->findChild<QToolButton *>(QStringLiteral("ToolBtn_Project"))
                ->menu()
                ->findChild<QAction *>(QStringLiteral("firmwareUpdateAction"))
                ->trigger();
            missing = missingKinds();
            // Hidden pages of the stacks are polished when they are first
            // shown: show each once.
            for (QStackedWidget *stack : window->findChildren<QStackedWidget *>()) {
                for (int i = 0; i < stack->count(); ++i)
                    stack->setCurrentIndex(i);
            }
            for (QWidget *w : QApplication::allWidgets()) {
                w->ensurePolished();
                for (const QString &colour : miscountedColours(w->styleSheet()))
                    parseWarnings << w->metaObject()->className() + QLatin1Char(' ') + w->objectName() + ": " + colour;
            }
            QCoreApplication::processEvents();
        }
        qInstallMessageHandler(previousHandler);
        MessageBoxes::setHookForTests({});
        QVERIFY2(missing.isEmpty(), qPrintable(QLatin1String("not built: ") + missing.join(QLatin1String(", "))));
        QVERIFY2(parseWarnings.isEmpty(), qPrintable(parseWarnings.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestStyleSheetWarnings)
#include "tst_stylesheetwarnings.moc"

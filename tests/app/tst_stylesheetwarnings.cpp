// Every style sheet of the program parses: building the main window with all
// its pages and the dialogs it makes, and polishing every widget (which is
// when Qt reads a widget's sheet), logs no "Could not parse" warning; and no
// sheet writes a colour that only a lenient Qt reads (rgb() takes three
// numbers, rgba() four).

#include "app/mainwindow.h"
#include "core/alldata.h"
#include "core/messagetypes.h"
#include "widgets/messageboxes.h"

#include <QApplication>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QtTest>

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
        {
            auto window = std::make_unique<MainWindow>();
            window->show();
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
        QVERIFY2(parseWarnings.isEmpty(), qPrintable(parseWarnings.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestStyleSheetWarnings)
#include "tst_stylesheetwarnings.moc"

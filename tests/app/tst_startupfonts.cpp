// The window opened in English, built, shown and painted, asks for no font
// of Chinese text: the pages it builds at the start never measure a form's
// own Chinese caption before they have their English one. Choosing Chinese
// does ask for it. (A page built later may show a full-width colon of its
// English captions, which takes that font.) One test in a program of its
// own: the fonts a process loaded stay loaded.

#include "app/shelltestsupport.h"
#include "app/windowsizesupport.h"

#include "app/appfonts.h"
#include "app/mainwindow.h"

#include <QLoggingCategory>
#include <QMutex>
#include <QStringList>
#include <QtTest>

#include <memory>

using namespace ShellTest;
using namespace WindowSizeTest;

namespace {

// The families the font matching was asked for since the last take.
QMutex requestsLock;
QStringList requests;
QtMessageHandler passOn = nullptr;

void recordFontRequests(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (context.category && qstrcmp(context.category, "qt.text.font.match") == 0) {
        const int at = message.indexOf(QLatin1String("family: "));
        if (at >= 0) {
            QMutexLocker locker(&requestsLock);
            requests << message.mid(at + 8).section(QLatin1Char('['), 0, 0).trimmed();
        }
        return;
    }
    passOn(type, context, message);
}

QStringList takeRequests()
{
    QMutexLocker locker(&requestsLock);
    return std::exchange(requests, QStringList());
}

// The family the user-interface font falls back to for Chinese text.
QString chineseFamily()
{
    for (const QString &family : AppFonts::uiFamilies())
        if (family.contains(QLatin1String("CJK")))
            return family;
    return QString();
}

} // namespace

class TestStartupFonts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        startQuietly();
        passOn = qInstallMessageHandler(recordFontRequests);
        QLoggingCategory::setFilterRules(QStringLiteral("qt.text.font.match.debug=true"));
    }

    void cleanupTestCase()
    {
        QLoggingCategory::setFilterRules(QString());
        qInstallMessageHandler(passOn);
        endQuietly();
    }

    void chineseFontOnlyForChinese()
    {
        const QString chinese = chineseFamily();
        QVERIFY(!chinese.isEmpty());
        takeRequests();
        auto w = std::make_unique<MainWindow>();
        w->setTranslator(QCoreApplication::instance()->findChild<QTranslator *>());
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        settle();
        w->grab();
        const QStringList english = takeRequests();
        QVERIFY2(!english.isEmpty(), "the font matching is meant to be heard");
        QVERIFY2(!english.contains(chinese), qPrintable(english.join(QStringLiteral(", "))));

        chooseLanguage(w.get(), Chinese);
        w->grab();
        QVERIFY(takeRequests().contains(chinese));
        chooseLanguage(w.get(), English);
    }
};

SHELL_TEST_PROGRAM_MAIN(TestStartupFonts)

#include "tst_startupfonts.moc"

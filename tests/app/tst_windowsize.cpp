// The main window's size while the pages it builds when first shown come
// up: the window's minimum is known from the start, so showing a page for
// the first time never moves or resizes the window, maximized or not, even
// on a screen narrower than that minimum; and every page of a stack gets
// the room it needs, in either language.

#include "app/shelltestsupport.h"
#include "app/windowsizesupport.h"

#include "app/mainwindow.h"
#include "core/alldata.h"

#include <QLayout>
#include <QScreen>
#include <QStackedWidget>
#include <QtTest>

#include <memory>

using namespace ShellTest;
using namespace WindowSizeTest;

namespace {

const char *const stacks[] = {"stackedWidget_EQ", "stackedWidget", "stackedWidget_Out", "stackedWidget_Func"};

} // namespace

class TestWindowSize : public QObject
{
    Q_OBJECT

    std::unique_ptr<MainWindow> w;

    void build()
    {
        w = std::make_unique<MainWindow>();
        w->setTranslator(QCoreApplication::instance()->findChild<QTranslator *>());
    }


    QStackedWidget *stack(const char *name) { return child<QStackedWidget>(w.get(), QLatin1String(name)); }

private slots:
    void initTestCase()
    {
        startQuietly();
    }

    void cleanup()
    {
        w.reset();
        QCoreApplication::processEvents();
    }

    void cleanupTestCase() { endQuietly(); }

    // Maximized on a screen narrower than the window's minimum (the test
    // screen), or at a size and place of its own: every first showing of a
    // page leaves size, place and minimum as they were.
    void firstShowingKeepsTheWindow_data()
    {
        QTest::addColumn<bool>("maximized");
        QTest::newRow("maximized") << true;
        QTest::newRow("placed") << false;
    }
    void firstShowingKeepsTheWindow()
    {
        QFETCH(bool, maximized);
        build();
        if (maximized) {
            w->showMaximized();
        } else {
            w->setGeometry(QRect(QPoint(23, 17), w->minimumSize() + QSize(41, 29)));
            w->show();
        }
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        settle();
        if (maximized)
            QVERIFY2(w->minimumWidth() > w->screen()->availableGeometry().width(),
                     "the test screen is meant to be narrower than the window's minimum");
        const QRect geometry = w->geometry();
        const QSize minimum = w->minimumSize();
        for (const char *name : pageButtons) {
            click(w.get(), QLatin1String(name));
            settle();
            QCOMPARE(w->geometry(), geometry);
            QCOMPARE(w->minimumSize(), minimum);
            QCOMPARE(w->isMaximized(), maximized);
        }
    }

    // The stacks' room, set from the start, is what their pages need once
    // they are all built: not less in either language (no page squeezed),
    // and no more than the wider of the two.
    void stacksHaveTheRoomTheirPagesNeed()
    {
        build();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        settle();
        const QSize windowAtStart = w->minimumSize();
        for (const char *name : pageButtons)
            click(w.get(), QLatin1String(name));
        settle();
        // What the window's layout asks for now that every page is built.
        const QSize windowBuilt = w->layout()->totalMinimumSize();

        QMap<QString, QSize> needed;
        for (Language entry : {English, Chinese}) {
            WindowSizeTest::chooseLanguage(w.get(), entry);
            // Each page shown in the language, as a user would see it.
            for (const char *name : pageButtons) {
                click(w.get(), QLatin1String(name));
                settle();
            }
            const QSize windowNeed = w->layout()->totalMinimumSize();
            QVERIFY2(windowNeed.width() <= windowAtStart.width() && windowNeed.height() <= windowAtStart.height(),
                     qPrintable(QStringLiteral("language %1: the window needs %2, its minimum is %3")
                                    .arg(entry).arg(sizeText(windowNeed), sizeText(windowAtStart))));
            for (const char *name : stacks) {
                const QSize need = stack(name)->minimumSizeHint();
                needed[QLatin1String(name)] = needed.value(QLatin1String(name)).expandedTo(need);
                QVERIFY2(stack(name)->minimumSize().width() >= need.width()
                             && stack(name)->minimumSize().height() >= need.height(),
                         qPrintable(QStringLiteral("%1 in language %2: room %3, its pages need %4")
                                        .arg(QLatin1String(name)).arg(entry)
                                        .arg(sizeText(stack(name)->minimumSize()), sizeText(need))));
            }
        }
        for (const char *name : stacks)
            QCOMPARE(stack(name)->minimumSize(), needed.value(QLatin1String(name)));
        QCOMPARE(windowBuilt, windowAtStart);
    }
};

SHELL_TEST_PROGRAM_MAIN(TestWindowSize)

#include "tst_windowsize.moc"

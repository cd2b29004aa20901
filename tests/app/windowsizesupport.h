#pragma once

// What the tests of the main window's sizes share: the look and the
// translator the program starts with, a quiet device link, the language
// chosen in the window's menu, and layouts settled as the event loop would.

#include "app/shelltestsupport.h"

#include "app/startup.h"
#include "link/communicationexecute.h"
#include "link/krsenddatahandle.h"
#include "link/serialportlist.h"
#include "widgets/messageboxes.h"

#include <QMenu>
#include <QSize>
#include <QtTest>

namespace WindowSizeTest {

// The buttons that show every page: first those built late, then the
// start's pages again.
constexpr const char *pageButtons[] = {
    "ToolBtn_GEQ", "ToolBtn_PEQ", "toolButton_FIR", "ToolButton_Delay", "ToolButton_Comp",
    "ToolButton_Matrix", "ToolBtn_DEQ", "toolButton_PEQ_AUX", "ToolButton_Gain",
};

// The entries of the language menu: Chinese first, then English.
enum Language { Chinese = 0, English = 1 };

// For initTestCase: the program's look and translator; no port, no device,
// every message box answered at once.
inline void startQuietly()
{
    CommunicationExecute::getInstance()->shutdown();
    KRSendDatahandle::getInstance()->shutdown();
    SerialPortList::setOverride(QStringList());
    MessageBoxes::setHookForTests([](const MessageBoxes::Request &) { return QMessageBox::Ok; });
    QTranslator *translator = Startup::prepare(*qApp);
    QVERIFY(translator && !translator->isEmpty());
    QCoreApplication::installTranslator(translator);
}

// For cleanupTestCase.
inline void endQuietly()
{
    MessageBoxes::setHookForTests({});
    SerialPortList::clearOverride();
}

// Lays out what the last step changed, layouts that others' changes
// invalidate included.
inline void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
}

inline void chooseLanguage(QWidget *window, Language language)
{
    QMenu *menu = ShellTest::button(window, QStringLiteral("ToolBtn_Language"))->menu();
    QVERIFY(menu && menu->actions().size() > int(language));
    menu->actions().at(int(language))->trigger();
    settle();
}

inline QString sizeText(QSize s)
{
    return QStringLiteral("%1x%2").arg(s.width()).arg(s.height());
}

} // namespace WindowSizeTest

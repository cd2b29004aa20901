#pragma once

// Helpers of the dialog tests: typing any text into a field, the messages a
// dialog emits, the boxes it shows, and the Chinese translation.

#include "core/alldata.h"
#include "core/messagectl.h"
#include "widgets/messageboxes.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QStringList>
#include <QTranslator>
#include <QWidget>
#include <QtTest>

#include <memory>

namespace DialogTest {

// Types each character as a key press that carries it as its text, as an
// input method delivers CJK text (QTest::keyClicks sends Latin-1 only).
inline void typeText(QWidget *field, const QString &text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &release);
    }
}

// A click on a check box's indicator (its middle may lie beyond its text).
inline void clickBox(QWidget *box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

struct Message
{
    QString key;
    MessageCtl msg;
};

// Records what a dialog emits with sigDataChange.
class MessageLog
{
public:
    template <typename Dialog>
    void watch(Dialog *dialog)
    {
        QObject::connect(dialog, &Dialog::sigDataChange, dialog,
                         [this](const QString &key, const MessageCtl &msg) { messages.append({key, msg}); });
    }
    QList<Message> messages;
};

// Answers every box with OK and keeps its title and text.
class BoxLog
{
public:
    BoxLog()
    {
        MessageBoxes::setHookForTests([this](const MessageBoxes::Request &r) {
            titles << r.title;
            texts << r.text;
            return QMessageBox::Ok;
        });
    }
    ~BoxLog() { MessageBoxes::setHookForTests({}); }
    QStringList titles;
    QStringList texts;
};

// The program's Chinese translation, installed for the object's life.
class Chinese
{
public:
    Chinese()
    {
        loaded = translator.load(QStringLiteral(":/language/ch.qm"));
        if (loaded)
            QCoreApplication::installTranslator(&translator);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    }
    ~Chinese()
    {
        if (loaded)
            QCoreApplication::removeTranslator(&translator);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    }
    bool loaded = false;
    QTranslator translator;
};

// A changeEvent that reaches QWidget's invalidates the window's layout on a
// font change, which posts a layout request; one that stops short does not.
inline bool fontChangeReachesWidget(QWidget *window)
{
    window->ensurePolished();
    if (window->layout())
        window->layout()->activate();
    QCoreApplication::sendPostedEvents(window, QEvent::LayoutRequest);
    struct Counter : QObject
    {
        int requests = 0;
        bool eventFilter(QObject *, QEvent *e) override
        {
            requests += e->type() == QEvent::LayoutRequest;
            return false;
        }
    } counter;
    window->installEventFilter(&counter);
    QEvent change(QEvent::FontChange);
    QCoreApplication::sendEvent(window, &change);
    QCoreApplication::sendPostedEvents(window, QEvent::LayoutRequest);
    window->removeEventFilter(&counter);
    return counter.requests > 0;
}

}  // namespace DialogTest

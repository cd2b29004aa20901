#pragma once

// Small helpers for the main-window tests: widgets by object name, the
// channel a page was given, a translator made in the test, the channels'
// meter levels, and the end of a program started as main starts it.

#include "app/cbridge.h"
#include "app/mainwindow.h"
#include "app/startup.h"
#include "core/alldata.h"
#include "core/controlcore.h"
#include "core/threadstop.h"
#include "core/typenumch.h"
#include "dialogs/loginview.h"
#include "link/communicationexecute.h"
#include "link/krsenddatahandle.h"

#include <QApplication>
#include <QTest>
#include <QToolButton>
#include <QTranslator>

#include <memory>

namespace ShellTest {

template <class T>
T *child(QObject *root, const QString &name)
{
    T *found = root->findChild<T *>(name);
    if (!found)
        qFatal("no %s named %s", T::staticMetaObject.className(), qPrintable(name));
    return found;
}

inline QToolButton *button(QObject *root, const QString &name)
{
    return child<QToolButton>(root, name);
}

inline void click(QObject *root, const QString &name)
{
    QTest::mouseClick(button(root, name), Qt::LeftButton);
}

inline QString channelText(TypeNumCH c)
{
    return QStringLiteral("{%1, %2}").arg(c.type).arg(c.number);
}

// The one parentless window of a class (the dialogs the main window made).
template <class T>
T *topLevel()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (T *found = qobject_cast<T *>(w))
            return found;
    }
    return nullptr;
}

// A dialog of the main window, made (the window makes each the first time
// its button opens it) and hidden again. The button tells that it was
// clicked, so a window disabled while it searches opens it too.
template <class T>
T *openedDialog(QObject *window, const QString &buttonName)
{
    emit button(window, buttonName)->clicked(false);
    T *dialog = topLevel<T>();
    if (!dialog)
        qFatal("%s opened no %s", qPrintable(buttonName), T::staticMetaObject.className());
    dialog->hide();
    return dialog;
}

// Translates every text of the context "QLabel" into "<text>", and the two
// doubled keys as the real files do; other contexts stay untranslated.
class MarkingTranslator : public QTranslator
{
public:
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char *disambiguation,
                      int n) const override
    {
        Q_UNUSED(disambiguation)
        Q_UNUSED(n)
        if (qstrcmp(context, "QLabel") != 0)
            return QString();
        const QString source = QString::fromUtf8(sourceText);
        if (source == QLatin1String("Groups Groups"))
            return QStringLiteral("<Groups>");
        if (source == QLatin1String("Setting Setting"))
            return QStringLiteral("<Setting>");
        return QLatin1Char('<') + source + QLatin1Char('>');
    }
};

// The meter level of each of the twelve channels in the state model, which
// the window clears when the device goes.
inline QVector<qint32> levels()
{
    QVector<qint32> out;
    AllData::Guard guard;
    for (int i = 0; i < 12; ++i)
        out << AllData::channels[i].level;
    return out;
}

// The end of what Startup::start made: the program never deletes its main
// window, login dialog and controller; a test does, to start afresh. The
// threads the connections of the window and of the controller lead into have
// first handled what was queued to them, so that their last use of those
// connections comes before the connections go (core/threadstop.h).
inline void deleteStartedProgram(std::unique_ptr<CBridge> &bridge)
{
    if (bridge) {
        syncWithThreadOf(bridge->controlCore);
        syncWithThreadOf(CommunicationExecute::getInstance());
        delete bridge->mainWindow;
        delete bridge->builtLoginView();
        bridge->controlCore->shutdown();
        syncWithThreadOf(KRSendDatahandle::getInstance());
        delete bridge->controlCore;
    }
    bridge.reset();
}

// The translators a start-up installed (children of the application),
// removed and deleted.
inline void removeStartupTranslators()
{
    const QList<QTranslator *> translators = qApp->findChildren<QTranslator *>(QString(), Qt::FindDirectChildrenOnly);
    for (QTranslator *t : translators) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
}

}  // namespace ShellTest

inline char *toString(const TypeNumCH &c)
{
    return qstrdup(qPrintable(ShellTest::channelText(c)));
}

// The main of a test on the program's own start-up road, as the program's:
// the process attributes first, then the application object.
#define SHELL_TEST_PROGRAM_MAIN(TestClass)                                                                      \
    int main(int argc, char *argv[])                                                                           \
    {                                                                                                          \
        Startup::setProcessAttributes();                                                                       \
        QApplication app(argc, argv);                                                                          \
        TestClass test;                                                                                        \
        return QTest::qExec(&test, argc, argv);                                                                \
    }

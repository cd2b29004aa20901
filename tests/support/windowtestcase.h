#pragma once

// The test object of the program's own window against the device simulator:
// the program started as main starts it (the shared start-up, the bridge, the
// real device link), the simulator in the test's process on loopback UDP.
// Every message box is answered with Ok and recorded; every open and save
// file chooser answers chosenFile.
//
// A test derives from it and calls startWindowTests() in initTestCase,
// beginWindowSession() in init, startProgram() where the program starts,
// endWindowSession() in cleanup and endWindowTests() in cleanupTestCase.

#include "app/cbridge.h"
#include "app/mainwindow.h"
#include "core/controlcore.h"
#include "support/simulateddevice.h"
#include "widgets/messageboxes.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class DeqView;
class EqualizerView;
class GeqView;
class PeqView;

class WindowTestCase : public QObject
{
protected:
    const SendType simulatorUdp{PortType::udp, QStringLiteral("127.0.0.1")};

    // Once per test executable: the message records, a free loopback port
    // for every simulator of the test, the boxes answered and recorded, the
    // file choosers answered.
    bool startWindowTests();
    // The box and chooser hooks withdrawn.
    void endWindowTests();

    // Before each test: no serial ports (no real port is touched), the
    // search's watchdog at `searchWatchdogMs` (0: the program's), the
    // settings file naming the simulator's address, no boxes yet, and a
    // fresh simulator with that many outputs on the test's port.
    bool beginWindowSession(int searchWatchdogMs = 0, int outputs = 8);
    // After each test: the program gone (ShellTest::deleteStartedProgram),
    // the link closed, the simulator gone, the port list, the watchdog and
    // the translators as before the test.
    void endWindowSession();

    // The program as main starts it, its heart-beat at that interval, and no
    // coefficient reads after dumps.
    void startProgram(int heartbeatMs = ControlCore::defaultHeartbeatIntervalMs);

    // The program without heart-beats, the window at 1500 x 900, and the
    // first dump done within `limitMs` (waitConnected); false when it was not.
    bool startConnected(int limitMs);

    // A new simulator with that many outputs on the test's port, in place of
    // the one there; false when it could not bind.
    bool listenOnDevicePort(int outputs = 8);

    // The window's child of that name; the test ends when there is none.
    template <class T>
    T *child(const QString &name) const
    {
        T *found = w->findChild<T *>(name);
        if (!found)
            qFatal("no %s", qPrintable(name));
        return found;
    }

    // A widget of that name inside a page, and on one of a page's strips
    // (the strips' widgets have the same names); the test ends when there is
    // none.
    template <class T>
    T *inside(const char *page, const char *name) const
    {
        T *found = child<QWidget>(QLatin1String(page))->findChild<T *>(QLatin1String(name));
        if (!found)
            qFatal("no %s in %s", name, page);
        return found;
    }
    template <class T>
    T *onStrip(const char *page, const char *strip, const char *name) const
    {
        T *found = inside<QWidget>(page, strip)->findChild<T *>(QLatin1String(name));
        if (!found)
            qFatal("no %s on %s", name, strip);
        return found;
    }

    // A click on the window's tool button of that name.
    void click(const QString &button) const;
    // The equalizer pages and their curves.
    PeqView *inputPeq() const;
    PeqView *outputPeq() const;
    GeqView *geq() const;
    DeqView *deq() const;
    EqualizerView *inputCurve() const;
    EqualizerView *outputCurve() const;

    QStringList boxTexts() const;
    // Box texts as the installed translation shows them.
    static QString shown(const char *text);
    static QString updated() { return shown("数据更新完成！"); }
    static QString networkError() { return shown("网络异常，请检查相应的接口 !"); }
    // The dump done `updates` times in all within `limitMs`, and no new
    // network error on the way.
    void waitConnected(int updates = 1, int limitMs = 15000);
    // The window as it looks while connected: enabled, no busy overlay, the
    // connect button lit and its caption saying so.
    void verifyConnectedLook();

    // "Open Project" and "Save Project" of the Project menu, the chooser
    // answering `file`.
    void openProject(const QString &file);
    void saveProject(const QString &file);
    // A project file holding `body`, opened so; false when it could not be
    // written.
    bool openProjectHolding(const QByteArray &body);

    // The marker frame (support/markerframe.h), sent as the window sends
    // page messages: through the controller, behind every frame before it.
    void sendMarker();
    // The marker behind the frames under test: once the simulator has it,
    // everything before it has arrived. The requests taken before it (a
    // resend under load carries the same sequence number and is one
    // request); the record starts anew.
    QList<QByteArray> requestsBeforeMarker();
    // The writes among them: no reads, no online reports.
    QList<QByteArray> writesBeforeMarker();

    // What the simulator would dump, to compare with AllData::fullStateDump.
    QByteArray deviceDump() const;
    // The dump of that state, as the program dumps its own model and saves
    // it in a project.
    static QByteArray dumpOf(SimState &state);

    // The settings file holds exactly these keys.
    static void writeSettings(const QMap<QString, QString> &values);

    quint16 devicePort = 0;
    // A fresh one each test: nothing a test left behind reaches the next.
    std::unique_ptr<SimulatedDevice> udpDevice;
    std::unique_ptr<CBridge> bridge;
    MainWindow *w = nullptr;
    QList<MessageBoxes::Request> boxes;
    // What the user does while a box is open, once it is recorded: nothing
    // by default, the box answered at once. Reading it, the event loop runs
    // as it does under a real box, and the program goes on meanwhile.
    std::function<void()> whileBoxOpen;
    // The boxes that opened while another one was open, over it.
    QStringList boxesOverOthers;
    int boxesOpen = 0;
    QString chosenFile;  // what every file chooser answers; empty: cancelled
    QStringList chooserFilters;  // the filter of each chooser asked, in turn
};

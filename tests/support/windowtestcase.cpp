/*
 * Drives the program's window in a test and observes it from both ends. Actions go in through the
 * window's widgets and signals; the frames they cause are read from the simulator, and the
 * program's messages from the box hook's record. One port, chosen once, is shared by the program
 * and by each simulator that replaces the last. A session sets up the settings and the simulator
 * before the program starts, and takes the program down before the link and the simulator.
 */
#include "support/windowtestcase.h"

#include "app/connectiontiming.h"
#include "app/projectfile.h"
#include "app/shelltestsupport.h"
#include "app/startup.h"
#include "core/alldata.h"
#include "core/commandids.h"
#include "core/messagetypes.h"
#include "link/communicationexecute.h"
#include "link/communicationsocket.h"
#include "link/serialportlist.h"
#include "pages/eq/deqview.h"
#include "pages/eq/equalizerview.h"
#include "pages/eq/geqview.h"
#include "pages/eq/peqview.h"
#include "support/markerframe.h"
#include "widgets/filedialogs.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUdpSocket>
#include <QtTest>

bool WindowTestCase::startWindowTests()
{
    registerMessageTypes();
    // Binding to port 0 lets the system choose. The probe closes when this function returns, which
    // leaves the port free for listenOnDevicePort().
    QUdpSocket probe;  // a free port, for the simulator of every test
    if (!probe.bind(QHostAddress::LocalHost, 0))
        return false;
    devicePort = probe.localPort();
    CommunicationSocket::setDevicePort(devicePort);
    MessageBoxes::setHookForTests([this](const MessageBoxes::Request &r) {
        // Recorded before whileBoxOpen runs, so the callback finds its own box as the last in
        // `boxes`.
        boxes << r;
        // boxesOpen still counts only the boxes beneath this one. If whileBoxOpen lets the program
        // raise a second box, the hook is entered again with boxesOpen at 1 and the second text is
        // noted as lying over another.
        if (boxesOpen > 0)
            boxesOverOthers << r.text;
        ++boxesOpen;
        if (whileBoxOpen)
            whileBoxOpen();
        --boxesOpen;
        return QMessageBox::Ok;
    });
    const auto chooser = [this](QWidget *, const QString &, const QString &, const QString &filter) {
        chooserFilters << filter;
        return chosenFile;
    };
    FileDialogs::setOpenHookForTests(chooser);
    FileDialogs::setSaveHookForTests(chooser);
    return true;
}

// The hooks hold `this`, so they must be withdrawn before the test object goes away.
void WindowTestCase::endWindowTests()
{
    MessageBoxes::setHookForTests({});
    FileDialogs::setOpenHookForTests({});
    FileDialogs::setSaveHookForTests({});
}

bool WindowTestCase::beginWindowSession(int searchWatchdogMs, int outputs)
{
    boxes.clear();
    chooserFilters.clear();
    whileBoxOpen = nullptr;
    boxesOverOthers.clear();
    SerialPortList::setOverride(QStringList());
    ConnectionTiming::setWatchdogForTests(searchWatchdogMs, 0);
    writeSettings({{"IP", simulatorUdp.ip}});
    return listenOnDevicePort(outputs);
}

void WindowTestCase::endWindowSession()
{
    ShellTest::deleteStartedProgram(bridge);
    // The window went with the program, so the borrowed pointer is cleared too.
    w = nullptr;
    AllData::clearConnection();
    // Blocks until Close has run in the thread of the communication object. That must be another
    // thread than this one, or the call would wait for itself.
    QMetaObject::invokeMethod(CommunicationExecute::getInstance(), "Close", Qt::BlockingQueuedConnection);
    QTest::qWait(50);  // late answers land here
    // Kept until after the wait above, so the simulator is still there while late traffic drains.
    udpDevice.reset();
    SerialPortList::clearOverride();
    ConnectionTiming::setWatchdogForTests(0, 0);
    ShellTest::removeStartupTranslators();
}

void WindowTestCase::startProgram(int heartbeatMs)
{
    bridge = Startup::start(*qApp);
    w = bridge->mainWindow;
    bridge->controlCore->setHeartbeatInterval(heartbeatMs);
    bridge->controlCore->setFirReadDelay(60 * 60 * 1000);  // no coefficient reads after dumps
}

// Needs the port from startWindowTests(): with devicePort at 0 the simulator would bind any free
// port and the program would not find it.
bool WindowTestCase::listenOnDevicePort(int outputs)
{
    udpDevice.reset();  // the port is free before the new one binds it
    udpDevice = std::make_unique<SimulatedDevice>(outputs);
    return udpDevice->listenUdp(devicePort) != 0;
}

void WindowTestCase::click(const QString &button) const
{
    QTest::mouseClick(child<QToolButton>(button), Qt::LeftButton);
}

// The input and output pages have the same type and differ only in the object name, so swapping
// two names would still compile.
PeqView *WindowTestCase::inputPeq() const { return child<PeqView>(QStringLiteral("page_Peq")); }
PeqView *WindowTestCase::outputPeq() const { return child<PeqView>(QStringLiteral("widget_Peq")); }
GeqView *WindowTestCase::geq() const { return child<GeqView>(QStringLiteral("page_Geq")); }
DeqView *WindowTestCase::deq() const { return child<DeqView>(QStringLiteral("page_Deq")); }
EqualizerView *WindowTestCase::inputCurve() const { return child<EqualizerView>(QStringLiteral("widget_In")); }
EqualizerView *WindowTestCase::outputCurve() const { return child<EqualizerView>(QStringLiteral("widget_Out")); }

QStringList WindowTestCase::boxTexts() const
{
    QStringList out;
    for (const MessageBoxes::Request &r : boxes)
        out << r.text;
    return out;
}

// Looked up at each call, so the text follows the translator installed at that moment. Comparisons
// with box texts need that translator to be the one the box was shown under.
QString WindowTestCase::shown(const char *text)
{
    return QCoreApplication::translate("QLabel", text);
}

bool WindowTestCase::startConnected(int limitMs)
{
    startProgram(60 * 60 * 1000);
    w->resize(1500, 900);
    waitConnected(1, limitMs);
    // The checks in waitConnected() return from that function only, so the outcome is read from
    // the test's state. An earlier failure in the same test also gives false.
    return !QTest::currentTestFailed();
}

// `updates` is the total since beginWindowSession() emptied `boxes`, not the number still to come:
// after a first dump, wait for the second with 2. The match is exact, so a count that has already
// passed it times out. Network errors from before the call are tolerated; one more fails the test.
void WindowTestCase::waitConnected(int updates, int limitMs)
{
    const int errors = int(boxTexts().count(networkError()));
    QTRY_VERIFY_WITH_TIMEOUT(boxTexts().count(updated()) == updates, limitMs);
    QVERIFY2(boxTexts().count(networkError()) == errors, qPrintable(boxTexts().join(" | ")));
}

void WindowTestCase::verifyConnectedLook()
{
    QVERIFY(w->isEnabled());
    QVERIFY(child<QLabel>(QStringLiteral("busyLabel"))->isHidden());
    QVERIFY(child<QToolButton>(QStringLiteral("ToolBtn_connect"))->styleSheet().contains("rgb(49, 67, 150)"));
    QCOMPARE(child<QLabel>(QStringLiteral("label_Connect"))->text(), QStringLiteral("Device Connect"));
}

namespace {

// The Project menu's entry at `entry`; the test ends when there is none.
QAction *projectEntry(QToolButton *project, int entry)
{
    QMenu *menu = project->menu();
    if (!menu || entry >= menu->actions().size())
        qFatal("no entry %d in the Project menu", entry);
    // Entries are found by position, and separators count as actions too, so reordering the menu
    // changes what openProject() and saveProject() trigger.
    return menu->actions().at(entry);
}

}  // namespace

void WindowTestCase::openProject(const QString &file)
{
    // Set before the trigger, because the chooser hook reads it while the action runs.
    chosenFile = file;
    projectEntry(child<QToolButton>(QStringLiteral("ToolBtn_Project")), 0)->trigger();
}

void WindowTestCase::saveProject(const QString &file)
{
    chosenFile = file;
    projectEntry(child<QToolButton>(QStringLiteral("ToolBtn_Project")), 1)->trigger();
}

bool WindowTestCase::openProjectHolding(const QByteArray &body)
{
    // The directory and its file are deleted on return, so the project has to be read within
    // openProject(). Afterwards chosenFile names a file that is gone.
    QTemporaryDir files;
    const QString path = files.filePath(QStringLiteral("project.em"));
    if (!files.isValid() || !ProjectFile::write(path, body))
        return false;
    openProject(path);
    return true;
}

void WindowTestCase::sendMarker()
{
    emit w->sigDataChange(MarkerFrame::key(), MarkerFrame::message());
}

QList<QByteArray> WindowTestCase::requestsBeforeMarker()
{
    return udpDevice->requestsBeforeMarker([this] { sendMarker(); });
}

QList<QByteArray> WindowTestCase::writesBeforeMarker()
{
    QList<QByteArray> writes;
    // Sorted by the first byte alone: whatever starts with neither of these two types counts as a
    // write.
    for (const QByteArray &p : requestsBeforeMarker())
        if (!p.startsWith(char(WireType::read)) && !p.startsWith(char(WireType::online)))
            writes << p;
    return writes;
}

QByteArray WindowTestCase::deviceDump() const
{
    return dumpOf(udpDevice->device->state());
}

QByteArray WindowTestCase::dumpOf(SimState &state)
{
    // fullStateDump() takes no argument, so the lease is what ties it to `state`; it has to live
    // until the dump is made.
    SimModelLease lease(state);
    return AllData::fullStateDump();
}

void WindowTestCase::writeSettings(const QMap<QString, QString> &values)
{
    {
        // The inner block destroys the QSettings object, which writes the emptied file out before
        // writeIni() adds the keys to it.
        QSettings settings(AllData::settingsFile, QSettings::IniFormat);
        settings.clear();
    }
    for (auto it = values.begin(); it != values.end(); ++it)
        AllData::writeIni(AllData::settingsFile, it.key(), it.value());
}

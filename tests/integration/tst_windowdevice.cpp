// The program as it starts (the shared start-up, the bridge, the real device
// link) against the device simulator over loopback UDP and on a
// pseudo-terminal, and against a scripted device: the connection flow, the
// lock, losing the device, a project that goes to the device, and the pages
// and dialogs the window builds when they are first shown (after the dump, a
// project or a smaller model: each shows what a page loaded from the state
// model now shows, in the chosen language, and sends nothing).

#include "app/connectiontiming.h"
#include "app/shelltestsupport.h"
#include "core/alldata.h"
#include "core/controlcore.h"
#include "core/threadstop.h"
#include "dialogs/chcopyview.h"
#include "dialogs/loginview.h"
#include "dialogs/settingview.h"
#include "link/communicationexecute.h"
#include "link/linktestsupport.h"
#include "link/serialportlist.h"
#include "pages/delay/delay_view.h"
#include "pages/dynamics/comp_gate_view.h"
#include "pages/eq/geqview.h"
#include "pages/eq/peqview.h"
#include "pages/fir/firgraphview.h"
#include "pages/fir/firview.h"
#include "pages/matrix/matrix_view.h"
#include "support/markerframe.h"
#include "support/windowtestcase.h"
#include "widgets/messageboxes.h"

#include <QAbstractSlider>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <memory>

namespace {
const QByteArray identify = QByteArray::fromHex("fff7");
const QByteArray offline = QByteArray::fromHex("f000");
const QStringList lockedAreas = {"widget_Fuc",       "widget_EQ",      "ToolBtn_connect", "ToolBtn_Copy",
                                 "ToolBtn_Language", "ToolBtn_Groups", "ToolBtn_Project", "ToolBtn_Signal"};
constexpr int connectLimitMs = 15000;

using ShellTest::levels;

QByteArray hex(const char *text) { return QByteArray::fromHex(text); }

// A device far from its factory state in everything the late pages show.
void varyState(SimState &s, int seed)
{
    for (int i = 0; i < ChannelIndex::generator; ++i) {
        ChannelRecord &r = s.channels[i];
        r.delay = qint16(40 + 37 * i + seed);
        r.delayBypass = (i + seed) % 3 == 0 ? 127 : 0;
        r.gate[0] = quint8(20 + 3 * i + seed);
        r.gate[1] = quint8(5 + i);
        r.gate[2] = quint8(7 + 2 * i);
        r.gate[3] = quint8(9 + i + seed % 4);
        r.comp[CompParam::threshold] = quint8(60 + 2 * i + seed);
        r.comp[CompParam::ratio] = quint8((i + seed) % 8);
        r.comp[CompParam::attack] = quint8(4 + i);
        r.comp[CompParam::release] = quint8(6 + i);
        r.comp[CompParam::gain] = quint8(50 + i);
        for (int b = 0; b < 15; ++b)
            r.peq.gain[b] = qint16(300 + 11 * i + 5 * b + seed);
        if (i < ChannelIndex::firstOutput) {
            for (int o = 0; o < ModelLimits::outputs; ++o)
                r.matrix[o] = quint8((i + o + seed) % 3 == 0 ? 1 : 0);
            for (int b = 0; b < 31; ++b)
                r.geq.gain[b] = qint16(260 + (17 * i + 9 * b + seed) % 280);
        } else {
            r.fir.mode = quint8(1 + (i + seed) % 4);
            r.fir.lowFreq = quint16(80 + 10 * i + seed);
            r.fir.highFreq = quint16(9000 + 100 * i);
            r.fir.window = quint8((i + seed) % 3);
            r.fir.attenuation = quint8(30 + i);
        }
    }
}

// What a page shows of its settings: every named slider, field, check box
// and list, and whether it is shown, by object name.
QStringList shownSettings(QWidget *page)
{
    QStringList shown;
    for (QWidget *w : page->findChildren<QWidget *>()) {
        if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        QString value;
        if (auto *slider = qobject_cast<QAbstractSlider *>(w))
            value = QString::number(slider->value());
        else if (auto *field = qobject_cast<QLineEdit *>(w))
            value = field->text();
        else if (auto *box = qobject_cast<QComboBox *>(w))
            value = QStringLiteral("%1/%2").arg(box->currentIndex()).arg(box->count());
        else if (auto *button = qobject_cast<QAbstractButton *>(w); button && button->isCheckable())
            value = button->isChecked() ? QStringLiteral("on") : QStringLiteral("off");
        else
            continue;
        shown << QStringLiteral("%1=%2%3").arg(w->objectName(), value,
                                                w->isVisibleTo(page) ? QString() : QStringLiteral(" hidden"));
    }
    shown.sort();
    return shown;
}
}

class TestWindowDevice : public WindowTestCase
{
    Q_OBJECT

    QToolButton *button(const QString &name) { return child<QToolButton>(name); }
    QLabel *overlay() { return child<QLabel>(QStringLiteral("busyLabel")); }

    // One output copied onto another through the window's copy dialog.
    void copyOutput(const QString &source, const QString &target)
    {
        QTest::mouseClick(button(QStringLiteral("ToolBtn_Copy")), Qt::LeftButton);
        ChCopyView *copy = ShellTest::topLevel<ChCopyView>();
        QVERIFY(copy && copy->isVisible());
        auto *from = copy->findChild<QComboBox *>(QStringLiteral("comboBox_Out_Copy"));
        from->setCurrentIndex(from->findText(source));
        auto *to = copy->findChild<QComboBox *>(QStringLiteral("comboBox_Out_CopyTo"));
        to->setCurrentIndex(to->findText(target));
        QTest::mouseClick(copy->findChild<QToolButton *>(QStringLiteral("toolButton_OutCopy")), Qt::LeftButton);
    }

    void verifyGivenUp()
    {
        QCOMPARE(boxes.last().text, networkError());
        QCOMPARE(boxes.last().title, AllData::productTitle);
        QVERIFY(AllData::connectionCopy().isEmpty());
        QVERIFY(w->isEnabled());
        QVERIFY(overlay()->isHidden());
        QCOMPARE(levels(), QVector<qint32>(12, 0));
        QVERIFY(button("ToolBtn_connect")->styleSheet().contains("rgb(181, 181, 181)"));
    }

    // The marker (support/markerframe.h) sent over UDP as the window
    // sends its own frames, connected or not: once `device` has taken it,
    // everything the program sent it before has arrived.
    bool awaitMarker(const SimulatedDevice &device)
    {
        return MarkerFrame::sendAndAwait([this] { w->sendPayload(simulatorUdp, MarkerFrame::payload()); },
                                         [&device] { return device.taken; })
               >= 0;
    }

    // The window connected to an eight-output device whose state is far
    // from the defaults, or to one with other outputs.
    void startConnectedToAVariedDevice(int outputs)
    {
        udpDevice->device->state() = SimState::factoryDefaults();
        varyState(udpDevice->device->state(), 0);
        udpDevice->device->setOutputCount(outputs);
        QVERIFY(startConnected(15000));
        QCOMPARE(deviceDump().toHex(), AllData::fullStateDump().toHex());
        udpDevice->clearTaken();
    }

    // Each page shown for the first time by its button shows what a page of
    // its kind loaded from the state model now shows.
    void verifyLatePagesShowTheModel()
    {
        const TypeNumCH input = w->currentInputChannel();
        const TypeNumCH output = w->currentOutputChannel();
        struct Late
        {
            const char *button;
            const char *name;
            std::function<QWidget *()> loadedNow;
        };
        std::vector<std::unique_ptr<QWidget>> references;
        const auto reference = [&references](QWidget *page, const std::function<void()> &load) {
            references.emplace_back(page);
            load();
            return page;
        };
        const QList<Late> pages = {
            {"ToolBtn_GEQ", "page_Geq", [&] { auto *p = new GeqView; return reference(p, [=] { p->setChannel(input); }); }},
            {"ToolBtn_PEQ", "page_Peq", [&] { auto *p = new PeqView; return reference(p, [=] { p->setChannel(input); }); }},
            {"toolButton_FIR", "widget_Fir", [&] { auto *p = new FirView; return reference(p, [=] { p->setChannel(output); }); }},
            {"ToolButton_Delay", "page_Delay", [&] { auto *p = new Delay_View; return reference(p, [=] { p->refreshAll(); }); }},
            {"ToolButton_Comp", "page_Gate_View", [&] { auto *p = new Comp_Gate_View; return reference(p, [=] { p->refreshAll(); }); }},
            {"ToolButton_Matrix", "page_Matrix", [&] { auto *p = new Matrix_View; return reference(p, [=] { p->refresh(); }); }},
        };
        for (const Late &late : pages) {
            // Not built yet: no page, or the stack's placeholder.
            const QWidget *before = w->findChild<QWidget *>(QLatin1String(late.name));
            QVERIFY2(!before || before->metaObject() == &QWidget::staticMetaObject, late.name);
            QTest::mouseClick(button(QLatin1String(late.button)), Qt::LeftButton);
            QWidget *page = child<QWidget>(QLatin1String(late.name));
            QVERIFY2(page->isVisible(), late.name);
            QCOMPARE(shownSettings(page), shownSettings(late.loadedNow()));
        }
        QCOMPARE(child<FirGraphView>(QStringLiteral("widget_Fir_View"))->shownChannel(), output);
    }

    template <class Dialog>
    void verifyOpenedTitle(const char *button, const QString &title)
    {
        QTest::mouseClick(this->button(QLatin1String(button)), Qt::LeftButton);
        Dialog *dialog = nullptr;
        for (QWidget *top : QApplication::topLevelWidgets())
            dialog = dialog ? dialog : qobject_cast<Dialog *>(top);
        QVERIFY2(dialog && dialog->isVisible(), button);
        const QLabel *label = dialog->template findChild<QLabel *>(QStringLiteral("label_title"));
        QVERIFY2(label, button);
        QCOMPARE(label->text(), title);
        dialog->hide();
    }

    void verifyRoutesShown()
    {
        auto *matrix = child<Matrix_View>(QStringLiteral("page_Matrix"));
        int routes = 0;
        SimModelLease lease(udpDevice->device->state());
        for (int id = 0; id < 32; ++id) {
            const bool on = AllData::channels[id / 8].matrix[id % 8] != 0;
            routes += on;
            QCOMPARE(matrix->isCellOn(id), on);
        }
        QVERIFY(routes > 0);
    }

private slots:
    void initTestCase() { QVERIFY(startWindowTests()); }

    void init() { QVERIFY(beginWindowSession()); }

    void cleanup() { endWindowSession(); }

    void cleanupTestCase() { endWindowTests(); }

    // No serial ports: the identify request goes over UDP at once; the
    // overlay stays until the dump is in.
    void startUpConnectsOverUdp()
    {
        udpDevice->device->setOutputCount(6);
        startProgram();
        QVERIFY(!w->isEnabled());
        QVERIFY(!overlay()->isHidden());
        QCOMPARE(overlay()->text(), QStringLiteral("Connecting, please wait."));
        QTRY_VERIFY_WITH_TIMEOUT(udpDevice->count(identify) == 1, 2000);
        QCOMPARE(udpDevice->taken.first(), identify);
        // The overlay stays until the box says the data is in.
        bool overlayUntilDone = true;
        QElapsedTimer waited;
        waited.start();
        while (boxes.isEmpty() && overlayUntilDone && waited.elapsed() < connectLimitMs) {
            overlayUntilDone = !overlay()->isHidden() && !w->isEnabled();
            QTest::qWait(5);
        }
        waitConnected();
        QVERIFY(overlayUntilDone);
        QCOMPARE(boxes.size(), 1);
        verifyConnectedLook();
        QCOMPARE(AllData::connectionCopy(), simulatorUdp);
        // Buttons of a six-output model.
        for (const char *name : {"ToolBtn_In1", "ToolBtn_In2", "ToolBtn_In3", "ToolBtn_Out1", "ToolBtn_Out6"})
            QVERIFY2(!button(QString::fromLatin1(name))->isHidden(), name);
        for (const char *name : {"ToolBtn_In4", "ToolBtn_Out7", "ToolBtn_Out8"})
            QVERIFY2(button(QString::fromLatin1(name))->isHidden(), name);
        QCOMPARE(udpDevice->count(identify), 1);  // one search
    }

    void goodLoginStartsOneSearch()
    {
        writeSettings({{"IP", "127.0.0.1"}, {"PASSWORD", "x-0"}});
        startProgram();
        QVERIFY(awaitMarker(*udpDevice));
        QCOMPARE(udpDevice->count(identify), 0);  // the login comes first
        emit bridge->loginView()->sigKeyState(true);
        emit bridge->loginView()->sigShowMainWindow();
        waitConnected();
        QCOMPARE(udpDevice->count(identify), 1);
        verifyConnectedLook();
    }

    void disconnectThenConnectAgain()
    {
        udpDevice->device->setMeterInterval(40);
        startProgram();
        waitConnected();
        QTRY_VERIFY_WITH_TIMEOUT(levels() != QVector<qint32>(12, 0), 5000);
        QSignalSpy closes(w, &MainWindow::sigClose);

        QTest::mouseClick(button("ToolBtn_connect"), Qt::LeftButton);
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!w->isEnabled());
        QCOMPARE(levels(), QVector<qint32>(12, 0));
        QVERIFY(AllData::connectionCopy().isEmpty());
        QVERIFY(button("ToolBtn_connect")->styleSheet().contains("rgb(181, 181, 181)"));
        QCOMPARE(child<QLabel>("label_Connect")->text(), QStringLiteral("Device Disconnect"));
        QTRY_VERIFY_WITH_TIMEOUT(udpDevice->count(offline) == 1, 3000);
        QTRY_VERIFY(w->isEnabled());
        QVERIFY2(clock.elapsed() >= 450, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(closes.count(), 1);
        QTest::qWait(200);  // meters still on their way change nothing now
        QCOMPARE(levels(), QVector<qint32>(12, 0));

        QTest::mouseClick(button("ToolBtn_connect"), Qt::LeftButton);
        waitConnected(2);
        QCOMPARE(udpDevice->count(identify), 2);
        verifyConnectedLook();
        QCOMPARE(boxes.size(), 2);
    }

    // The device goes away: the heart-beat goes unanswered, the search gives
    // up; with the device back, the connect button finds it again.
    void loseTheDeviceThenReconnect()
    {
        udpDevice->device->setMeterInterval(40);
        startProgram(200);
        waitConnected();
        QTRY_VERIFY_WITH_TIMEOUT(levels() != QVector<qint32>(12, 0), 5000);

        udpDevice.reset();
        QTRY_VERIFY_WITH_TIMEOUT(boxTexts().contains(networkError()), 10000);
        QCOMPARE(boxes.size(), 2);
        verifyGivenUp();

        QVERIFY(listenOnDevicePort(8));
        QTest::mouseClick(button("ToolBtn_connect"), Qt::LeftButton);
        waitConnected(2);
        verifyConnectedLook();
        QCOMPARE(AllData::connectionCopy(), simulatorUdp);
    }

    // The FIR page's Write says "Write successful!" once the device has
    // acknowledged it: the link's report reaches the page through the bridge
    // and the hub.
    void firWriteIsConfirmedByTheDevice()
    {
        startProgram();
        waitConnected();
        // The FIR page is built when it is first shown.
        QTest::mouseClick(button("toolButton_FIR"), Qt::LeftButton);
        const int before = boxes.size();
        child<QToolButton>("toolButton_write")->click();
        QCOMPARE(boxes.size(), before);  // not while the frame is on its way
        QTRY_VERIFY_WITH_TIMEOUT(boxes.size() == before + 1, 5000);
        QCOMPARE(boxes.last().text, shown("Write successful!"));
        QCOMPARE(boxes.last().title, AllData::productTitle);
        QCOMPARE(udpDevice->takenStartingWith(hex("f200e1f0f1f2d401")).size(), 1);
    }

    void lockThenUnlock()
    {
        startProgram();
        waitConnected();
        // The lock comes from the settings dialog, made when it is first opened.
        QTest::mouseClick(button("ToolBtn_Setting"), Qt::LeftButton);
        auto *settings = qobject_cast<SettingView *>([] {
            for (QWidget *t : QApplication::topLevelWidgets())
                if (qobject_cast<SettingView *>(t))
                    return t;
            return static_cast<QWidget *>(nullptr);
        }());
        QVERIFY(settings);
        settings->hide();

        emit settings->sigKeyState(true);
        QVERIFY(AllData::connectionCopy().isEmpty());
        for (const QString &name : lockedAreas)
            QVERIFY2(!child<QWidget>(name)->isEnabledTo(w), qPrintable(name));
        QTRY_VERIFY_WITH_TIMEOUT(udpDevice->count(offline) == 1, 3000);
        QTRY_VERIFY(w->isEnabled());
        QVERIFY(awaitMarker(*udpDevice));
        QCOMPARE(udpDevice->count(identify), 1);  // no search while locked

        emit settings->sigKeyState(false);
        for (const QString &name : lockedAreas)
            QVERIFY2(child<QWidget>(name)->isEnabledTo(w), qPrintable(name));
        waitConnected(2);
        QCOMPARE(udpDevice->count(identify), 2);
    }

    void unopenablePortBeforeTheDevice()
    {
        udpDevice.reset();  // only the serial device
        SimulatedDevice serialDevice(4);
        QVERIFY(serialDevice.servePty());
        SerialPortList::setOverride(QStringList{"/dev/no-such-dsp-port", serialDevice.ptyName});
        startProgram();
        waitConnected();
        QCOMPARE(AllData::connectionCopy(), (SendType{PortType::serial, serialDevice.ptyName}));
        QCOMPARE(serialDevice.taken.first(), identify);
        for (const char *name : {"ToolBtn_In3", "ToolBtn_In4", "ToolBtn_Out5", "ToolBtn_Out8"})
            QVERIFY2(button(QString::fromLatin1(name))->isHidden(), name);
        verifyConnectedLook();
    }

    // Connected on the first port with a second one listed: when the device
    // stops answering, the search gives up at once and tries neither the
    // second port nor UDP.
    void deviceOnAPtyWithASecondPortPending()
    {
        SimulatedDevice serialDevice(8);
        QVERIFY(serialDevice.servePty());
        SerialPortList::setOverride(QStringList{serialDevice.ptyName, "/dev/no-such-dsp-port"});
        startProgram(200);
        QSignalSpy inits(w, &MainWindow::Init);
        QSignalSpy closes(w, &MainWindow::sigClose);
        waitConnected();
        QCOMPARE(AllData::connectionCopy(), (SendType{PortType::serial, serialDevice.ptyName}));

        SimFaults silent;
        silent.dropHostFrames = 1.0;
        serialDevice.device->setFaults(silent);
        QTRY_VERIFY_WITH_TIMEOUT(boxTexts().contains(networkError()), 10000);
        verifyGivenUp();
        // A heart-beat the controller queued before it saw the give-up can
        // still go to the silent device; the link sends one frame at a time,
        // so a marker would wait behind its resends, and the link's close
        // that the give-up schedules would drop it. That close ends the
        // resends and leaves nothing queued: once the worker has done it, no
        // time-out is to come, and the marker goes at once.
        QTRY_VERIFY_WITH_TIMEOUT(!closes.isEmpty(), 5000);
        syncWithThreadOf(CommunicationExecute::getInstance());
        QVERIFY(awaitMarker(*udpDevice));
        QCOMPARE(inits.count(), 0);  // the first Init was before the spy; none since
        QCOMPARE(udpDevice->count(identify), 0);
        QCOMPARE(boxes.size(), 2);
    }

    // A device that identifies itself, reports itself busy and then never
    // sends its dump: the watchdog, restarted by the busy report, moves on,
    // and with nothing left the search gives up.
    void identifiesButNeverDumps()
    {
        LinkTest::FakeUdpDevice fake;
        QVERIFY(fake.bind(QStringLiteral("127.0.0.3"), devicePort));
        fake.answer = LinkTest::answeringHostFrames([&fake](quint8 seq, const QByteArray &payload) {
            if (payload == identify) {
                fake.sendToHost(LinkTest::reply(seq, hex("f7a408")));
                return;
            }
            fake.sendToHost(LinkTest::ack(seq));
            if (payload == hex("fff200"))
                fake.sendToHost(LinkTest::framed("\xAD\x21\x56", 1, hex("f1007e")));
        });
        writeSettings({{"IP", "127.0.0.3"}});
        ConnectionTiming::setWatchdogForTests(60000, 300);  // only the busy report's period is short
        startProgram();
        QTRY_VERIFY_WITH_TIMEOUT(!AllData::connectionCopy().isEmpty(), 10000);
        QCOMPARE(AllData::connectionCopy(), (SendType{PortType::udp, QStringLiteral("127.0.0.3")}));
        QVERIFY(!w->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(!boxes.isEmpty(), 30000);
        QCOMPARE(boxTexts(), QStringList{networkError()});
        verifyGivenUp();
    }

    // A device that answers its identify request only after the search has
    // given up on it: its answers connect nothing, nothing more is sent to
    // it, and the next Connect click searches again.
    void anAnswerAfterTheGiveUpConnectsNothing()
    {
        LinkTest::FakeUdpDevice fake;
        QVERIFY(fake.bind(QStringLiteral("127.0.0.3"), devicePort));
        const SendType at{PortType::udp, QStringLiteral("127.0.0.3")};
        bool answering = false;
        QList<quint8> unanswered;  // one per send of the identify request
        fake.answer = LinkTest::answeringHostFrames([&](quint8 seq, const QByteArray &payload) {
            if (payload == identify && !answering)
                unanswered << seq;
            else if (payload == identify)
                fake.sendToHost(LinkTest::reply(seq, hex("f7a408")));
            else if (payload == hex("fff200"))
                fake.sendToHost(LinkTest::reply(seq, hex("f200e1")));
            else
                fake.sendToHost(LinkTest::ack(seq));
        });
        // The host frames' payloads the device took, in order.
        const auto taken = [&fake] { return fake.hostPayloads(); };
        int identifyAnswers = 0;
        QObject watcher;
        connect(
            CommunicationExecute::getInstance(), &CommunicationExecute::sigReadyRead, &watcher,
            [&identifyAnswers](const SendType &, const QByteArray &payload) {
                identifyAnswers += payload.startsWith(hex("f7"));
            },
            Qt::QueuedConnection);
        writeSettings({{"IP", at.ip}});
        startProgram(200);
        QTRY_VERIFY_WITH_TIMEOUT(boxTexts().contains(networkError()), 10000);
        QTRY_COMPARE(unanswered.size(), CommunicationExecute::sendsPerMessage);

        // Now each send gets its answer, and behind them comes a frame of
        // the device's own, which the program acknowledges once it has read
        // them all. They answer no frame in flight: none is passed on. The
        // window has heard what the controller made of what was, and the
        // marker comes behind anything it sent.
        for (quint8 seq : qAsConst(unanswered))
            fake.sendToHost(LinkTest::reply(seq, hex("f7a408")));
        fake.sendToHost(LinkTest::framed("\xAD\x21\x56", 9, hex("f1017f")));
        QTRY_VERIFY_WITH_TIMEOUT(
            [&fake] {
                for (const LinkTest::FakeUdpDevice::Datagram &d : fake.received)
                    if (d.bytes == LinkTest::ack(9))
                        return true;
                return false;
            }(),
            10000);
        syncWithThreadOf(CommunicationExecute::getInstance());
        QCoreApplication::sendPostedEvents();
        QCOMPARE(identifyAnswers, 0);
        syncWithThreadOf(bridge->controlCore);
        QCoreApplication::processEvents();
        QVERIFY(MarkerFrame::sendAndAwait([this, at] { w->sendPayload(at, MarkerFrame::payload()); },
                                          taken)
                >= 0);
        QList<QByteArray> onlyTheRequests;
        for (int send = 0; send < CommunicationExecute::sendsPerMessage; ++send)
            onlyTheRequests << identify;
        QCOMPARE(hexList(taken()), hexList(onlyTheRequests << MarkerFrame::payload()));
        QVERIFY(AllData::connectionCopy().isEmpty());
        QCOMPARE(child<QLabel>("label_Connect")->text(), QStringLiteral("Device Disconnect"));
        QCOMPARE(boxTexts(), QStringList{networkError()});

        answering = true;
        fake.received.clear();
        QTest::mouseClick(button("ToolBtn_connect"), Qt::LeftButton);
        waitConnected();
        QCOMPARE(AllData::connectionCopy(), at);
        QCOMPARE(taken().first(), identify);
        QVERIFY(!taken().contains(offline));
        verifyConnectedLook();
    }

    // A connected device reports itself busy: "Device Busy" stays, in the
    // language switched to as well, until the device acknowledges the next
    // frame; then the connected caption is back.
    void aBusyDeviceIsShownBusyUntilItAnswers()
    {
        LinkTest::FakeUdpDevice fake;
        QVERIFY(fake.bind(QStringLiteral("127.0.0.3"), devicePort));
        bool holding = false;
        QList<quint8> held;
        fake.answer = LinkTest::answeringHostFrames([&](quint8 seq, const QByteArray &payload) {
            if (payload == identify)
                fake.sendToHost(LinkTest::reply(seq, hex("f7a408")));
            else if (payload == hex("fff200"))
                fake.sendToHost(LinkTest::reply(seq, hex("f200e1")));
            else if (holding)
                held << seq;
            else
                fake.sendToHost(LinkTest::ack(seq));
        });
        writeSettings({{"IP", "127.0.0.3"}});
        startProgram(200);
        waitConnected();
        QLabel *caption = child<QLabel>(QStringLiteral("label_Connect"));
        QCOMPARE(caption->text(), QStringLiteral("Device Connect"));
        const QStringList boxesBefore = boxTexts();

        holding = true;
        fake.sendToHost(LinkTest::framed("\xAD\x21\x56", 1, hex("f1007e")));
        QTRY_COMPARE(caption->text(), QStringLiteral("Device Busy"));
        button(QStringLiteral("ToolBtn_Language"))->menu()->actions().first()->trigger();  // 中文
        QCoreApplication::processEvents();
        QCOMPARE(caption->text(), QStringLiteral("设备忙"));
        // The next frame (a heart-beat) waits for its acknowledgement.
        QTRY_VERIFY_WITH_TIMEOUT(!held.isEmpty(), 5000);
        QCOMPARE(caption->text(), shown("Device Busy"));
        QCOMPARE(AllData::connectionCopy(), (SendType{PortType::udp, QStringLiteral("127.0.0.3")}));

        holding = false;
        for (quint8 seq : QSet<quint8>(held.begin(), held.end()))
            fake.sendToHost(LinkTest::ack(seq));
        QTRY_COMPARE(caption->text(), shown("Device Connect"));
        QCOMPARE(boxTexts(), boxesBefore);
    }

    // A channel copy onto an output in coefficient mode, through the copy
    // dialog and the hub: the whole-state write and the coefficient tables
    // reach the device in the order of their numbers, each one above the
    // one before, with the bytes of the copy.
    void aCopyReachesTheDeviceInTheOrderOfItsNumbers()
    {
        startProgram(60 * 60 * 1000);
        waitConnected();
        {
            // The table of Out2, as a coefficient read brings it.
            AllData::Guard guard;
            FirBlock &fir = AllData::channels[5].fir;
            fir.mode = 5;
            fir.coefCount = 300;
            for (int k = 0; k < 600; ++k)
                fir.coefficients[k] = 0.125f - float(k) / 4096.0f;
        }
        udpDevice->clearTaken();
        copyOutput(QStringLiteral("Out2"), QStringLiteral("Out6"));
        // The box once the device has acknowledged every frame of the copy.
        QVERIFY(!boxTexts().contains(shown("通道复制成功！")));
        QTRY_COMPARE_WITH_TIMEOUT(boxTexts().last(), shown("通道复制成功！"), 5000);
        QCOMPARE(udpDevice->takenStartingWith(hex("f2d40105")).size(), 1);  // Out6's table, the last frame

        const int at = MarkerFrame::sendAndAwait([this] { sendMarker(); }, [this] { return udpDevice->requests(); });
        QVERIFY(at >= 0);
        const QList<SimulatedDevice::Frame> sent = udpDevice->requestFrames().mid(0, at + 1);
        QVERIFY2(SimulatedDevice::numberedInOrder(sent), qPrintable(SimulatedDevice::numbersOf(sent)));
        {
            AllData::Guard guard;
            QCOMPARE(int(AllData::channels[9].fir.coefCount), 300);
        }
        QCOMPARE(hexList(udpDevice->requests().mid(0, at)),
                 hexList(SimulatedDevice::stateAndCoefficientWrites({{1, 1}, {1, 5}})));
        QCOMPARE(deviceDump().toHex(), AllData::fullStateDump().toHex());
    }

    // A device that takes the copy's frames but never acknowledges them: no
    // success. The link gives up on them and on the device, and one box
    // tells both; while the user reads it (the program going on meanwhile)
    // no other box opens over it.
    void aCopyTheDeviceDoesNotTakeSaysSo()
    {
        startProgram(60 * 60 * 1000);
        waitConnected();
        SimFaults silent;
        silent.dropAnswers = 1.0;
        udpDevice->device->setFaults(silent);
        boxes.clear();
        whileBoxOpen = [] { QTest::qWait(1000); };
        QTest::mouseClick(button(QStringLiteral("ToolBtn_Copy")), Qt::LeftButton);
        ChCopyView *copy = ShellTest::topLevel<ChCopyView>();
        QVERIFY(copy && copy->isVisible());
        QTest::mouseClick(copy->findChild<QToolButton *>(QStringLiteral("toolButton_InCopy")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!boxes.isEmpty(), 10000);
        QTest::qWait(100);  // nothing comes after it
        QCOMPARE(boxTexts(), QStringList{shown("通道复制失败！") + QLatin1Char('\n') + networkError()});
        QCOMPARE(boxesOverOthers, QStringList());
        QVERIFY(udpDevice->takenStartingWith(hex("f200")).size() >= 1);  // it was sent
    }

    // A FIR write the device does not take: the link gives up on the device
    // and on the write; the write's box waits until the user has closed the
    // network box, instead of opening over it.
    void theBoxesOfOneLossOpenInTurn()
    {
        startProgram(60 * 60 * 1000);
        waitConnected();
        click(QStringLiteral("toolButton_FIR"));
        SimFaults silent;
        silent.dropAnswers = 1.0;
        udpDevice->device->setFaults(silent);
        boxes.clear();
        whileBoxOpen = [] { QTest::qWait(1000); };
        click(QStringLiteral("toolButton_write"));
        QTRY_VERIFY_WITH_TIMEOUT(!boxes.isEmpty(), 10000);
        QTest::qWait(100);
        QCOMPARE(boxTexts(), (QStringList{networkError(), shown("Write failed!")}));
        QCOMPARE(boxesOverOthers, QStringList());
    }

    // Without a device the state model is what the user edits: a copy goes
    // into it, the pages show it, a project would save it, and the box says
    // it succeeded. Nothing goes to the device.
    void aCopyWithoutADeviceSucceeds()
    {
        startProgram(60 * 60 * 1000);
        waitConnected();
        click(QStringLiteral("ToolBtn_connect"));  // disconnect
        QVERIFY(AllData::connectionCopy().ip.isEmpty());
        QTest::qWait(ConnectionTiming::closeDelayMs + 100);  // the link closed
        {
            AllData::Guard guard;
            AllData::channels[ChannelIndex::firstOutput + 1].gain = 30;
            AllData::channels[ChannelIndex::firstOutput + 5].gain = 70;
        }
        udpDevice->clearTaken();
        boxes.clear();
        copyOutput(QStringLiteral("Out2"), QStringLiteral("Out6"));
        QCOMPARE(boxTexts(), QStringList{shown("通道复制成功！")});
        {
            AllData::Guard guard;
            QCOMPARE(int(AllData::channels[ChannelIndex::firstOutput + 5].gain), 30);
        }
        QWidget *gain = child<QWidget>(QStringLiteral("page_Gain"));
        const auto field = [gain](const char *strip) {
            return gain->findChild<QWidget *>(QLatin1String(strip))->findChild<QLineEdit *>(QStringLiteral("lineEdit_gain"));
        };
        QCOMPARE(field("widget_Out_6")->text(), field("widget_Out_2")->text());
        QCOMPARE(gain->findChild<QWidget *>(QStringLiteral("widget_Out_6"))
                     ->findChild<QAbstractSlider *>(QStringLiteral("verticalSlider_gain"))->value(), 30);
        QTest::qWait(100);
        QCOMPARE(hexList(udpDevice->requests()), QStringList());
    }

    // Save, change, open: the model is the file again, and the device gets
    // the whole state, the names, then the coefficients of each output in
    // mode 5, in channel order; it holds the file, names and all.
    void projectReachesTheDevice()
    {
        startProgram();
        waitConnected();
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("show.em"));
        {
            AllData::Guard guard;
            for (int i = 0; i < 12; ++i) {
                AllData::channels[i].name = QStringLiteral("Mine %1").arg(i);
                AllData::channels[i].gain = quint8(20 + i);
                AllData::channels[i].peq.gain[2] = qint16(350 + i);
            }
            for (int i : {6, 9}) {
                FirBlock &fir = AllData::channels[i].fir;
                fir.mode = 5;
                fir.coefCount = quint16(i == 6 ? 257 : 513);
                for (int k = 0; k < 600; ++k)
                    fir.coefficients[k] = float(i) - float(k) / 512.0f;
            }
        }
        const QByteArray saved = AllData::fullStateDump();
        saveProject(file);
        QCOMPARE(boxes.last().text, shown("数据保存完成！"));

        {
            AllData::Guard guard;
            for (int i = 0; i < 12; ++i) {
                AllData::channels[i].gain = 0;
                AllData::channels[i].fir.mode = 0;
            }
        }
        udpDevice->clearTaken();

        openProject(file);
        QCOMPARE(boxes.last().text, shown("数据打开完成！"));
        QCOMPARE(AllData::fullStateDump(), saved);
        QCOMPARE(button("ToolBtn_Out1")->text(), QStringLiteral("Mine 4"));

        QTRY_VERIFY_WITH_TIMEOUT(udpDevice->takenStartingWith(hex("f2")).size() == 4, 5000);
        const QList<QByteArray> writes = udpDevice->takenStartingWith(hex("f2"));
        QVERIFY(writes.at(2).startsWith(hex("f2d40102") + hex("0101")));  // output 3, 257 values
        QVERIFY(writes.at(3).startsWith(hex("f2d40105") + hex("0201")));  // output 6, 513 values
        QCOMPARE(hexList(writes), hexList(SimulatedDevice::projectWrites({{1, 2}, {1, 5}})));

        const SimState &sim = udpDevice->device->state();
        for (int i = 0; i < 12; ++i) {
            QCOMPARE(sim.channels[i].name, QStringLiteral("Mine %1").arg(i));
            QCOMPARE(int(sim.channels[i].gain), 20 + i);
            QCOMPARE(int(sim.channels[i].peq.gain[2]), 350 + i);
        }
        for (int i : {6, 9}) {
            QCOMPARE(int(sim.channels[i].fir.mode), 5);
            QCOMPARE(int(sim.channels[i].fir.coefCount), i == 6 ? 257 : 513);
            QCOMPARE(sim.channels[i].fir.coefficients[256], AllData::channels[i].fir.coefficients[256]);
        }
        QCOMPARE(deviceDump().toHex(), saved.toHex());
    }

    // A device whose state lies beyond what the controls offer: the model
    // holds its dump byte for byte, Save writes it so, and the file opens
    // again to that state and takes it to the device.
    void aDeviceStateBeyondTheControlsSavesAndOpensAgain()
    {
        SimState &device = udpDevice->device->state();
        device = SimState::factoryDefaults();
        device.generatorLevel = 88;
        device.channels[0].deqDynamics[0][DeqParam::mode] = 0;
        device.channels[1].deqDynamics[3][DeqParam::threshold] = 99;
        device.channels[2].peq.hpType = 23;
        device.channels[3].peq.gain[5] = 700;
        device.channels[0].geq.gain[10] = 150;
        device.channels[4].fir.mode = 6;
        device.channels[5].fir.taps = 300;
        device.channels[6].fir.taps = 1100;
        device.channels[7].fir.attenuation = 0;
        device.channels[8].comp[CompParam::threshold] = 0;
        device.channels[9].mute = 1;
        const QByteArray state = deviceDump();
        startProgram();
        waitConnected();
        QCOMPARE(AllData::fullStateDump().toHex(), state.toHex());

        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("device.em"));
        saveProject(file);
        QCOMPARE(boxes.last().text, shown("数据保存完成！"));
        QFile saved(file);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll().toHex(), state.toHex());

        // Program and device elsewhere, then the file back.
        {
            AllData::Guard guard;
            AllData::generatorLevel = 40;
            AllData::channels[6].fir.taps = 256;
            AllData::channels[9].mute = 0;
        }
        udpDevice->device->state() = SimState::factoryDefaults();
        udpDevice->clearTaken();
        openProject(file);
        QCOMPARE(boxes.last().text, shown("数据打开完成！"));
        QCOMPARE(AllData::fullStateDump().toHex(), state.toHex());
        QCOMPARE(hexList(requestsBeforeMarker()), hexList(SimulatedDevice::projectWrites({})));
        QCOMPARE(deviceDump().toHex(), state.toHex());
    }

    // After the dump and a language switch: meters, linked edits, link
    // changes and a disconnect's cleared levels pass the pages not built
    // yet; then each page first shown shows the device's settings in the
    // chosen language, and nothing is sent.
    void pagesFirstShownAfterTheDumpAndALanguageSwitch()
    {
        startConnectedToAVariedDevice(8);
        QMenu *languages = button(QStringLiteral("ToolBtn_Language"))->menu();
        QVERIFY(languages && !languages->actions().isEmpty());
        languages->actions().first()->trigger();  // 中文
        QCoreApplication::processEvents();
        QTest::mouseClick(button(QStringLiteral("ToolBtn_In3")), Qt::LeftButton);
        QTest::mouseClick(button(QStringLiteral("ToolBtn_Out6")), Qt::LeftButton);

        MessageCtl meters;
        meters.command = CMD_METER;
        w->onMessageHandle(QStringLiteral("RECV_DATA"), meters);
        MessageCtl linked;
        linked.command = CMD_DELAY;
        w->onMessageHandle(QStringLiteral("LINK_DELAY"), linked);
        MessageCtl preview;
        preview.command = CMD_FIR;
        preview.channel = TypeNumCH{1, 5};
        w->onMessageHandle(QStringLiteral("UI_SENDFIR"), preview);
        QCOMPARE(hexList(requestsBeforeMarker()), QStringList());

        verifyLatePagesShowTheModel();
        if (QTest::currentTestFailed())
            return;
        verifyRoutesShown();
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(child<QAbstractButton>(QStringLiteral("toolButton_write"))->text(), QStringLiteral("写入DSP"));
        QCOMPARE(child<QLabel>(QStringLiteral("label_gate_title"))->text(), QStringLiteral("噪声门"));
        QCOMPARE(child<QAbstractButton>(QStringLiteral("pushButton_reset"))->text(), QStringLiteral("重置"));
        // The dialogs, made when first opened, too.
        verifyOpenedTitle<SettingView>("ToolBtn_Setting", QStringLiteral("设置"));
        verifyOpenedTitle<ChCopyView>("ToolBtn_Copy", QStringLiteral("通道复制"));

        QCOMPARE(hexList(requestsBeforeMarker()), QStringList());
        QCOMPARE(AllData::fullStateDump().toHex(), deviceDump().toHex());
    }

    // A project opened before the pages were shown: they show the project's
    // settings; past the project's own writes nothing more is sent.
    void pagesFirstShownAfterAProjectOpen()
    {
        startConnectedToAVariedDevice(8);
        SimState project = udpDevice->device->state();
        varyState(project, 5);
        const QByteArray body = dumpOf(project);
        QVERIFY(openProjectHolding(body));
        QVERIFY(boxTexts().contains(QCoreApplication::translate("QLabel", "数据打开完成！")));
        QVERIFY(!requestsBeforeMarker().isEmpty());  // the project's writes
        QCOMPARE(AllData::fullStateDump().toHex(), body.toHex());

        verifyLatePagesShowTheModel();
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(hexList(requestsBeforeMarker()), QStringList());
        QCOMPARE(AllData::fullStateDump().toHex(), body.toHex());
    }

    // A four-output device: the pages first shown show its channels only.
    void pagesFirstShownAfterTheModelNamedItself()
    {
        startConnectedToAVariedDevice(4);
        QCOMPARE(AllData::modelCodeCopy(), QByteArray::fromHex("a404"));
        verifyLatePagesShowTheModel();
        if (QTest::currentTestFailed())
            return;
        verifyRoutesShown();
        QVERIFY(child<QWidget>(QStringLiteral("page_Delay"))->findChild<QWidget *>(QStringLiteral("widget_Out_5"))->isHidden());
        QCOMPARE(hexList(requestsBeforeMarker()), QStringList());
        QCOMPARE(AllData::fullStateDump().toHex(), deviceDump().toHex());
    }
};

QTEST_MAIN(TestWindowDevice)
#include "tst_windowdevice.moc"

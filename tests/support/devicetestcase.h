#pragma once

// The test object of a controller, page or dialog against the device
// simulator, as the program runs them: the controller wired to the real send
// stage and communication worker over loopback UDP to the simulator in the
// test's process. The simulator lives as long as the test object; each test
// function gets a fresh controller and factory settings on both sides.
//
// A test derives from it and calls startSimulator() in initTestCase,
// beginSession() in init and endSession() in cleanup. It brings the moc of
// core/controlcorefixture.h: a test that links it does not include that.

#include "core/controlcorefixture.h"
#include "core/fircopywrites.h"
#include "support/simulateddevice.h"

#include <QtTest>

#include <memory>

class CommunicationExecute;

class DeviceTestCase : public QObject, protected SimulatedDevice
{
protected:
    const SendType simulator{PortType::udp, QStringLiteral("127.0.0.1")};

    // Once per test executable: the simulator on a free loopback port, the
    // worker cutting frames as the program has it cut them.
    bool startSimulator();

    // Before each test: the program's state model as it starts, the
    // simulator's factory settings, a fresh controller and an empty record.
    void beginSession(int outputs = 8);
    // After each test: the controller gone, the link closed.
    void endSession();

    // The controller alone (a program that starts or quits), with the
    // bridge's connections to the device link; heart-beats only on request.
    void startController();
    void stopController();

    // The band counts the main window's channel defaults give; the dumps
    // carry the bands but not their number.
    static void useDefaultBandCounts();

    // The main window's connection: identify, then wait for the dump and for
    // the coefficient tables of the outputs in FIR mode 5.
    void connectToSimulator(int coefficientTables = 0);
    // The same, then the record starts anew: what the test sends comes first.
    void connectAndClearTaken(int coefficientTables = 0);

    // How often the controller reported the device's data of that command.
    int dataChanges(int command) const;

    // The hub's forward of a page message: on to the controller, and after
    // a channel copy the coefficient writes, sent as the main window sends
    // its own payloads (framed by the controller behind the forwarded
    // message).
    void forward(const QString &key, const MessageCtl &msg);

    template <typename Sender>
    void forwardFrom(Sender *sender)
    {
        QObject::connect(sender, &Sender::sigDataChange, sender,
                         [this](const QString &key, const MessageCtl &msg) { forward(key, msg); });
    }

    // The marker posted as a page message behind the frames under test: the
    // requests taken before it, each once; the record starts anew.
    QList<QByteArray> takenBeforeMarker();

    CommunicationExecute *worker = nullptr;
    std::unique_ptr<ControllerHarness> h;
    quint16 devicePort = 0;
};

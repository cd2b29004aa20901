#pragma once

// A page or dialog against the device simulator, as the program runs it: the
// controller wired to the real send stage and communication worker over
// loopback UDP to an in-process simulator, the page's messages forwarded to
// the controller as the main window's hub forwards them.
//
// Needs core/controlcorefixture.h and its moc in the test executable:
// include "core/moc_controlcorefixture.cpp" in exactly one source.

#include "core/controlcorefixture.h"
#include "core/fircopywrites.h"
#include "devicesim/engine/simdevice.h"
#include "devicesim/engine/simudplink.h"
#include "integration/markerframe.h"
#include "link/communicationexecute.h"
#include "link/communicationsocket.h"
#include "link/krsenddatahandle.h"

#include <QtTest>

class DeviceSession
{
public:
    const SendType simulator{PortType::udp, QStringLiteral("127.0.0.1")};

    SimDevice *device = nullptr;
    CommunicationExecute *worker = nullptr;
    std::unique_ptr<ControllerHarness> h;
    QList<QByteArray> taken;  // payloads the simulator took, heart-beats aside

    // Once per test executable: the simulator on a free loopback port.
    bool start(QObject *owner)
    {
        registerMessageTypes();
        device = new SimDevice(owner);
        auto *udp = new SimUdpLink;
        if (!udp->bind(QHostAddress::LocalHost, 0))
            return false;
        CommunicationSocket::setDevicePort(udp->localPort());
        device->addLink(udp);
        QObject::connect(device, &SimDevice::sigFrameTaken, owner, [this](quint8, const QByteArray &payload) {
            if (payload != QByteArray(1, char(WireType::heartbeat)))
                taken << payload;
        });
        worker = CommunicationExecute::getInstance();
        worker->frameParser = &AllData::unpackFrame;
        return true;
    }

    // Before each test: factory state on both sides, a fresh controller with
    // the bridge's connections; `connect` then identifies the simulator.
    void begin(int outputs)
    {
        resetModel();
        {
            // The band counts the main window's channel defaults give; the
            // dumps carry the bands but not their number.
            AllData::Guard guard;
            for (int i = 0; i < ChannelIndex::generator; ++i) {
                AllData::channels[i].peq.bandCount = 15;
                AllData::channels[i].deq.bandCount = 5;
                AllData::channels[i].geq.bandCount = 31;
            }
        }
        device->state() = SimState::factoryDefaults();
        device->setOutputCount(outputs);
        device->setFaults(SimFaults());
        device->setMeterInterval(0);
        h.reset(new ControllerHarness);
        h->core->setHeartbeatInterval(60 * 60 * 1000);
        h->core->setFirReadDelay(10);
        QObject::connect(worker, &CommunicationExecute::sigReadyRead, h->core.get(), &ControlCore::onReadyRead);
        QObject::connect(h->core.get(), &ControlCore::sigDisposeData, KRSendDatahandle::getInstance(),
                         &KRSendDatahandle::onDisposeData);
        taken.clear();
    }

    // The main window's connection: identify, then wait for the dump and for
    // the coefficient tables of the outputs in FIR mode 5.
    void connect(int coefficientTables = 0)
    {
        h->sendIdentify(simulator);
        QTRY_VERIFY_WITH_TIMEOUT(dataChanges(CMD_DATA_RECEIVED) == 1, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(dataChanges(CMD_FIR_COEFFS) == coefficientTables, 5000);
        QCOMPARE(AllData::connectionCopy(), simulator);
        taken.clear();
    }

    void end()
    {
        h.reset();
        AllData::clearConnection();
        QMetaObject::invokeMethod(worker, "Close", Qt::BlockingQueuedConnection);
        QTest::qWait(30);  // late answers land here
    }

    int dataChanges(int command) const
    {
        int n = 0;
        for (const QList<QVariant> &args : h->dataChange)
            n += args.at(0).toString() == QLatin1String("RECV_DATA") && args.at(1).value<MessageCtl>().command == command;
        return n;
    }

    // The hub's forward of a page message: on to the controller, and after
    // a channel copy the coefficient writes, sent as the main window sends
    // its own frames (chained through the controller, so they follow the
    // forwarded message).
    void forward(const QString &key, const MessageCtl &msg)
    {
        emit h->window.sigDataChange(key, msg);
        for (const FirCoefficientWrite &write : FirCoefficientWrites::afterForward(classifyKey(key), msg))
            emit h->window.sigDisposeData(AllData::connectionCopy(), FirCoefficientWrites::frameOf(write));
    }

    template <typename Sender>
    void forwardFrom(Sender *sender)
    {
        QObject::connect(sender, &Sender::sigDataChange, sender,
                         [this](const QString &key, const MessageCtl &msg) { forward(key, msg); });
    }

    // A frame sent after the ones under test (the device id written as it
    // is, which no link group follows): once the simulator has taken it,
    // everything before it has arrived. Returns the payloads taken before it
    // and starts the record anew.
    QList<QByteArray> takenBeforeMarker()
    {
        const int at = MarkerFrame::sendAndAwait(MarkerFrame::postedTo(*h), [this] { return taken; });
        const QList<QByteArray> before = MarkerFrame::before(taken, at);
        taken.clear();
        return before;
    }
};

#include "support/devicetestcase.h"

#include "core/threadhandover.h"
#include "core/threadstop.h"
#include "link/communicationexecute.h"
#include "link/communicationsocket.h"
#include "link/krsenddatahandle.h"

bool DeviceTestCase::startSimulator()
{
    registerMessageTypes();
    devicePort = listenUdp();
    if (devicePort == 0)
        return false;
    CommunicationSocket::setDevicePort(devicePort);
    worker = CommunicationExecute::getInstance();
    worker->frameParser = &AllData::unpackFrame;
    return true;
}

void DeviceTestCase::beginSession(int outputs)
{
    resetModel();
    resetDevice(outputs);
    startController();
    clearTaken();
}

void DeviceTestCase::endSession()
{
    // An answer the device holds back (SimFaults::answerDelayMs) leaves
    // within this test, not into the next one's link.
    QTRY_VERIFY_WITH_TIMEOUT(answersOut(), 10000);
    stopController();
    QTest::qWait(30);  // late answers of this test land here
}

void DeviceTestCase::startController()
{
    h.reset(new ControllerHarness);
    h->core->setHeartbeatInterval(60 * 60 * 1000);
    // The bridge's connections between the controller and the device link,
    // into threads that run already (core/threadhandover.h).
    UnrecordedHandover handover;
    QObject::connect(worker, &CommunicationExecute::sigReadyRead, h->core.get(), &ControlCore::onReadyRead);
    QObject::connect(h->core.get(), &ControlCore::sigDisposeData, KRSendDatahandle::getInstance(),
                     &KRSendDatahandle::onDisposeData);
    QObject::connect(worker, &CommunicationExecute::sigWriteReport, h->core.get(), &ControlCore::onWriteReport);
}

void DeviceTestCase::stopController()
{
    // The send stage's last use of the controller's connection to it comes
    // before the controller (and the connection) goes: the controller's
    // thread ends first, so that no late answer it still handles queues one
    // more frame behind the hand-over.
    if (h) {
        h->core->shutdown();
        syncWithThreadOf(KRSendDatahandle::getInstance());
        h.reset();
    }
    AllData::clearConnection();
    QMetaObject::invokeMethod(worker, "Close", Qt::BlockingQueuedConnection);
}

void DeviceTestCase::useDefaultBandCounts()
{
    AllData::Guard guard;
    for (int i = 0; i < ChannelIndex::generator; ++i) {
        AllData::channels[i].peq.bandCount = 15;
        AllData::channels[i].deq.bandCount = 5;
        AllData::channels[i].geq.bandCount = 31;
    }
}

void DeviceTestCase::connectToSimulator(int coefficientTables)
{
    h->sendIdentify(simulator);
    QTRY_VERIFY_WITH_TIMEOUT(dataChanges(CMD_DATA_RECEIVED) == 1, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(dataChanges(CMD_FIR_COEFFS) == coefficientTables, 5000);
    QCOMPARE(AllData::connectionCopy(), simulator);
}

void DeviceTestCase::connectAndClearTaken(int coefficientTables)
{
    connectToSimulator(coefficientTables);
    clearTaken();
}

int DeviceTestCase::dataChanges(int command) const
{
    int n = 0;
    for (const QList<QVariant> &args : h->dataChange)
        n += args.at(0).toString() == QLatin1String("RECV_DATA") && args.at(1).value<MessageCtl>().command == command;
    return n;
}

void DeviceTestCase::forward(const QString &key, const MessageCtl &msg)
{
    emit h->window.sigDataChange(key, msg);
    for (const FirCoefficientWrite &write : FirCoefficientWrites::afterForward(classifyKey(key), msg))
        h->sendPayload(AllData::connectionCopy(), FirCoefficientWrites::payloadOf(write));
}

QList<QByteArray> DeviceTestCase::takenBeforeMarker()
{
    return requestsBeforeMarker(MarkerFrame::postedTo(*h));
}

#include "core/moc_controlcorefixture.cpp"

// The program's window against the simulator playing devices of 4, 6 and 8
// outputs that neither apply nor answer a frame for a channel they lack: a
// project from a larger device, coefficient tables of absent outputs in the
// device's own dump, a link group with a member the model lacks; and a
// project's channel names, which reach the device with the rest of it.

#include "app/connectiontiming.h"
#include "app/shelltestsupport.h"
#include "core/alldata.h"
#include "core/controlcore.h"
#include "dialogs/linkview.h"
#include "pages/striptestsupport.h"
#include "support/windowtestcase.h"

#include <QAbstractSlider>
#include <QFile>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <cstring>

namespace {

constexpr int connectLimitMs = 30000;  // a loaded machine under the sanitizers

QByteArray hex(const char *text) { return QByteArray::fromHex(text); }

constexpr TypeNumCH out(int n) { return TypeNumCH{1, quint8(n)}; }

// Puts output `channel` (flat index) into coefficient mode with a table of
// `count` values of its own.
void giveTable(ChannelRecord *channels, int channel, int count)
{
    FirBlock &fir = channels[channel].fir;
    fir.mode = 5;
    fir.coefCount = quint16(count);
    for (int k = 0; k < ModelLimits::coefficientsPerOutput; ++k)
        fir.coefficients[k] = float(channel) / 16.0f - float(k) / 1024.0f;
}

FirBlock firOf(int channel)
{
    AllData::Guard guard;
    return AllData::channels[channel].fir;
}

} // namespace

class TestWindowModels : public WindowTestCase
{
    Q_OBJECT

    // The simulator of that many outputs, silent for the channels it lacks.
    bool deviceOf(int outputs)
    {
        if (!listenOnDevicePort(outputs))
            return false;
        SimFaults faults;
        faults.silentForAbsent = true;
        udpDevice->device->setFaults(faults);
        return true;
    }

    void startConnected()
    {
        startProgram(60 * 60 * 1000);
        waitConnected(1, connectLimitMs);
        w->resize(1415, 877);  // the window's first size
    }

    QStringList networkErrors() const { return boxTexts().filter(networkError()); }

private slots:
    void initTestCase() { QVERIFY(startWindowTests()); }
    void init() { QVERIFY(beginWindowSession(connectLimitMs)); }
    void cleanup() { endWindowSession(); }
    void cleanupTestCase() { endWindowTests(); }

    void projectFromALargerDevice_data()
    {
        QTest::addColumn<int>("outputs");
        QTest::addColumn<QList<int>>("written");  // the outputs whose tables go, by flat index
        QTest::newRow("4 outputs") << 4 << QList<int>{5};
        QTest::newRow("6 outputs") << 6 << QList<int>{5, 8};
        QTest::newRow("8 outputs") << 8 << QList<int>{5, 8, 10};
    }
    // A project saved from an eight-output device whose outputs 2, 5 and 7
    // are in coefficient mode, opened while connected: the whole state, the
    // names and the tables of the outputs the device has, nothing for the
    // others; the device stays connected, and a save gives the file back
    // byte for byte (the absent outputs' tables stayed in the model).
    void projectFromALargerDevice()
    {
        QFETCH(int, outputs);
        QFETCH(QList<int>, written);
        QVERIFY(deviceOf(outputs));
        startConnected();
        SimState project = SimState::factoryDefaults();
        giveTable(project.channels, 5, 300);
        giveTable(project.channels, 8, 257);
        giveTable(project.channels, 10, 600);
        project.channels[8].gain = 61;
        const QByteArray body = dumpOf(project);
        udpDevice->clearTaken();
        boxes.clear();
        QVERIFY(openProjectHolding(body));
        QCOMPARE(boxTexts(), QStringList{shown("数据打开完成！")});

        QList<TypeNumCH> tables;
        for (int channel : written)
            tables << channelToTypeNum(channel);
        QCOMPARE(hexList(requestsBeforeMarker()), hexList(SimulatedDevice::projectWrites(tables)));
        QCOMPARE(networkErrors(), QStringList());
        const SimState &device = udpDevice->device->state();
        for (int channel : {5, 8, 10}) {
            const bool sent = written.contains(channel);
            QCOMPARE(int(device.channels[channel].fir.coefCount), sent ? int(project.channels[channel].fir.coefCount) : 0);
        }
        QCOMPARE(int(device.channels[8].gain), 61);  // the whole state carries every output

        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("again.em"));
        saveProject(file);
        QCOMPARE(boxes.last().text, shown("数据保存完成！"));
        QFile saved(file);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll().toHex(), body.toHex());
    }

    // A project whose output 2 is in coefficient mode without a table (saved
    // while its read failed, or by a build that kept none), opened while
    // connected to a device that holds a table there: the device keeps its
    // table (an empty write would leave the output with no taps); output
    // 5's table goes as before.
    void aProjectOutputWithoutATableLeavesTheDevicesTable()
    {
        QVERIFY(deviceOf(8));
        giveTable(udpDevice->device->state().channels, 5, 300);
        const FirBlock held = udpDevice->device->state().channels[5].fir;
        startConnected();
        SimState project = SimState::factoryDefaults();
        giveTable(project.channels, 5, 0);
        giveTable(project.channels, 8, 257);
        udpDevice->clearTaken();
        boxes.clear();
        QVERIFY(openProjectHolding(dumpOf(project)));
        QCOMPARE(boxTexts(), QStringList{shown("数据打开完成！")});
        QCOMPARE(hexList(requestsBeforeMarker()), hexList(SimulatedDevice::projectWrites({channelToTypeNum(8)})));
        const FirBlock &kept = udpDevice->device->state().channels[5].fir;
        QCOMPARE(int(kept.mode), 5);
        QCOMPARE(int(kept.coefCount), 300);
        QVERIFY(memcmp(kept.coefficients, held.coefficients, sizeof held.coefficients) == 0);
    }

    // A four-output device whose own dump shows outputs 2 and 5 in
    // coefficient mode: the program reads output 2's table only, and the
    // device stays connected.
    void connectReadsTheTablesOfTheModelsOutputs()
    {
        QVERIFY(deviceOf(4));
        SimState &device = udpDevice->device->state();
        giveTable(device.channels, 5, 300);
        giveTable(device.channels, 8, 257);
        startProgram(60 * 60 * 1000);
        bridge->controlCore->setFirReadDelay(50);
        waitConnected(1, connectLimitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!udpDevice->takenStartingWith(hex("ffd4")).isEmpty(), connectLimitMs);
        // Behind the reads: a read the device leaves unanswered would hold it up until the link gives up.
        QList<QByteArray> reads;
        for (const QByteArray &request : requestsBeforeMarker())
            if (request.startsWith(hex("ffd4")))
                reads << request;
        QCOMPARE(hexList(reads), QStringList{QStringLiteral("ff d4 01 01")});
        QCOMPARE(firOf(5).coefficients[299], device.channels[5].fir.coefficients[299]);
        QCOMPARE(networkErrors(), QStringList());
    }

    // A group read from a four-output device as {Out2, Out3, Out5}: a
    // fader step on output 2 changes output 3 and leaves output 5, whose
    // gain the outputs' block carries as it was; the Groups dialog shows
    // Out2 and Out3 linked, and its next output click writes the groups
    // without Out5.
    void linkGroupWithAMemberTheModelLacks()
    {
        QVERIFY(deviceOf(4));
        SimState &device = udpDevice->device->state();
        for (int i = ChannelIndex::firstOutput; i < ChannelIndex::generator; ++i)
            device.channels[i].gain = 0x30;
        device.linkGroups[5] = {out(1), out(2), out(4)};
        startConnected();
        {
            AllData::Guard guard;
            QCOMPARE(AllData::linkGroups[5], (QList<TypeNumCH>{out(1), out(2), out(4)}));
        }
        udpDevice->clearTaken();
        click(QStringLiteral("ToolButton_Gain"));
        QWidget *strip = child<QWidget>(QStringLiteral("page_Gain"))->findChild<QWidget *>(QStringLiteral("widget_Out_2"));
        strip->findChild<QAbstractSlider *>(QStringLiteral("verticalSlider_gain"))->setValue(0x31);
        QCOMPARE(hexList(requestsBeforeMarker()), QStringList{QStringLiteral("f2 00 e1 f0 f1 f2 01 01 00 07 30 31 31 30 30 30 30 30")});
        QCOMPARE(int(device.channels[6].gain), 0x31);
        QCOMPARE(int(device.channels[8].gain), 0x30);
        {
            AllData::Guard guard;
            QCOMPARE(int(AllData::channels[8].gain), 0x30);
        }

        click(QStringLiteral("ToolBtn_Groups"));
        LinkView *groups = ShellTest::topLevel<LinkView>();
        QVERIFY(groups && groups->isVisible());
        const auto blue = [groups](const char *name) {
            return groups->findChild<QToolButton *>(QLatin1String(name))->styleSheet() == LinkView::selectedStyle;
        };
        QVERIFY(blue("toolButton_Out2_1") && blue("toolButton_Out2_2"));  // Out2's own, Out3 in its column
        QVERIFY(groups->findChild<QToolButton *>(QStringLiteral("toolButton_Out2_4"))->isHidden());  // Out5
        QCOMPARE(hexList(requestsBeforeMarker()), QStringList());  // opening sends nothing
        QTest::mouseClick(groups->findChild<QToolButton *>(QStringLiteral("toolButton_Out2_3")), Qt::LeftButton);
        QCOMPARE(hexList(requestsBeforeMarker()), hexList({AllData::encodeCommand(CMD_BULK, CMD_LINK)}));
        QCOMPARE(device.linkGroups[5], (QList<TypeNumCH>{out(1), out(2), out(3)}));
        for (int list : {4, 6, 7, 8})
            QVERIFY2(device.linkGroups[list].isEmpty(), qPrintable(QString::number(list)));
        groups->close();
        QCOMPARE(networkErrors(), QStringList());
    }

    void stripsOfTheModelCloseUp_data()
    {
        QTest::addColumn<int>("outputs");
        QTest::newRow("4 outputs") << 4;  // both pages fit
        QTest::newRow("6 outputs") << 6;  // the gain page fits, the delay page does not
        QTest::newRow("8 outputs") << 8;  // neither fits
    }
    // The gain and delay pages of the connected model, as the user opens
    // them: the model's strips stand side by side with no room kept for the
    // absent ones, and the horizontal scroll bar shows only when they do not
    // fit.
    void stripsOfTheModelCloseUp()
    {
        QFETCH(int, outputs);
        QVERIFY(deviceOf(outputs));
        startConnected();
        QCOMPARE(w->size(), QSize(1415, 877));
        for (const char *page : {"ToolButton_Gain", "ToolButton_Delay"}) {
            click(QLatin1String(page));
            QWidget *shown = child<QWidget>(QLatin1String(page) == QLatin1String("ToolButton_Gain")
                                                ? QStringLiteral("page_Gain")
                                                : QStringLiteral("page_Delay"));
            QTRY_VERIFY(shown->isVisible());
            for (int n = 1; n <= 8; ++n) {
                QWidget *strip = shown->findChild<QWidget *>(QStringLiteral("widget_Out_%1").arg(n));
                QVERIFY(strip);
                QCOMPARE(strip->isVisible(), n <= outputs);
            }
            // The row and the bar follow the model once the event loop has run.
            QTRY_COMPARE(StripTest::rowGap(*shown), QString());
            QString bar;
            QTRY_VERIFY2(StripTest::scrollBarAsNeeded(*shown, QString(), bar), qPrintable(bar));
        }
    }

    // A project whose channels are named, opened while connected: the
    // device takes the names with the rest, the next connection brings them
    // back, and a save then writes them.
    void projectNamesReachTheDevice()
    {
        startConnected();
        SimState project = udpDevice->device->state();
        const QStringList names{"Kick", "Bühne 2", "Sub", "Top L", "Out A", "Out B", "左声道L", "Mon 1",
                                "Mon 2", "Fill", "Delay", "Side"};
        for (int i = 0; i < 12; ++i)
            project.channels[i].name = names.at(i);
        const QByteArray body = dumpOf(project);
        QVERIFY(openProjectHolding(body));
        QCOMPARE(hexList(writesBeforeMarker()), hexList(SimulatedDevice::projectWrites({})));
        QStringList deviceNames;
        for (int i = 0; i < 12; ++i)
            deviceNames << udpDevice->device->state().channels[i].name;
        QCOMPARE(deviceNames, names);
        QCOMPARE(deviceDump().toHex(), body.toHex());

        click(QStringLiteral("ToolBtn_connect"));  // disconnect
        QTRY_VERIFY_WITH_TIMEOUT(w->isEnabled(), connectLimitMs);
        {
            AllData::Guard guard;
            for (int i = 0; i < 12; ++i)
                AllData::channels[i].name.clear();
        }
        QTest::qWait(ConnectionTiming::closeDelayMs + 100);  // the link closed
        click(QStringLiteral("ToolBtn_connect"));
        waitConnected(2, connectLimitMs);
        QCOMPARE(child<QToolButton>(QStringLiteral("ToolBtn_Out3"))->text(), QStringLiteral("左声道L"));
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("named.em"));
        saveProject(file);
        QFile saved(file);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll().toHex(), body.toHex());
    }
};

QTEST_MAIN(TestWindowModels)
#include "tst_windowmodels.moc"

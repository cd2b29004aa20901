// The channel copy and link-group dialogs against the device simulator: their
// messages reach the controller as the hub forwards them (after a copy with
// the coefficient writes of the outputs in FIR mode 5), and the controller
// talks to the simulator over loopback UDP through the real device link.

#include "dialogs/chcopyview.h"
#include "dialogs/linkview.h"
#include "support/devicetestcase.h"

#include <QComboBox>
#include <QPushButton>
#include <QToolButton>

using namespace LinkGrid;

namespace {

QByteArray hex(const char *text) { return QByteArray::fromHex(text); }

QList<TypeNumCH> addresses(const QList<int> &channels)
{
    QList<TypeNumCH> out;
    for (int c : channels)
        out << channelToTypeNum(c);
    return out;
}

} // namespace

class TestCopyLinkDevice : public DeviceTestCase
{
    Q_OBJECT

    std::unique_ptr<ChCopyView> copy;
    std::unique_ptr<LinkView> link;

    ChannelRecord &onDevice(int i) { return device->state().channels[i]; }

    template <typename Dialog>
    void open(Dialog &dialog)
    {
        dialog.refresh();
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    }

    void copyChannel(const char *sourceBox, const QString &source, const char *targetBox, const QString &target,
                     const char *button)
    {
        open(*copy);
        auto *from = copy->findChild<QComboBox *>(QLatin1String(sourceBox));
        from->setCurrentIndex(from->findText(source));
        auto *to = copy->findChild<QComboBox *>(QLatin1String(targetBox));
        to->setCurrentIndex(to->findText(target));
        QTest::mouseClick(copy->findChild<QToolButton *>(QLatin1String(button)), Qt::LeftButton);
        QVERIFY(copy->isHidden());
    }

    void clickLink(bool outputsGrid, int id)
    {
        const Direction &dir = outputsGrid ? outputs : inputs;
        const int h = headOf(dir, id);
        const QString name = outputsGrid
                                 ? QStringLiteral("toolButton_Out%1_%2").arg(h + 1).arg(channelOf(dir, id) - h + 1)
                                 : QStringLiteral("toolButton_In%1%2").arg(QChar('A' + h)).arg(channelOf(dir, id) - h + 1);
        QTest::mouseClick(link->findChild<QToolButton *>(name), Qt::LeftButton);
    }

    // The payloads of the last link write: one F9 section per list 0 to 11.
    static QByteArray linkTable(const QVector<QList<int>> &lists)
    {
        QByteArray out = hex("f200e1");
        for (int i = 0; i < 12; ++i) {
            out += hex("f0f1f2f9") + char(i) + char(lists.at(i).size());
            for (const TypeNumCH &m : addresses(lists.at(i)))
                out += char(m.type) + QByteArray(1, char(m.number));
        }
        return out;
    }

private slots:
    void initTestCase() { QVERIFY(startSimulator()); }

    void init()
    {
        beginSession(8);
        useDefaultBandCounts();
        h->core->setFirReadDelay(10);
        LinkView::clearSelectionForTests();
        // Built at start-up, before any device is known, as the main window does.
        copy.reset(new ChCopyView);
        link.reset(new LinkView);
        forwardFrom(copy.get());
        forwardFrom(link.get());
    }

    void cleanup()
    {
        copy.reset();
        link.reset();
        endSession();
    }

    // A copy reaches the device in one whole-state write: the target holds
    // the source's settings there, and keeps its own name there and here.
    void copyOntoOneChannel()
    {
        connectAndClearTaken();
        {
            AllData::Guard guard;
            ChannelRecord &inB = AllData::channels[1];
            inB.gain = 0x30;
            inB.mute = 127;
            inB.phase = 127;
            inB.delay = 1234;
            inB.gate[0] = 40;
            inB.peq.gain[3] = 520;
            inB.peq.freq[3] = 1234;
            inB.matrix[5] = 1;
            inB.name = QStringLiteral("Vocals");
        }
        copyChannel("comboBox_In_Copy", "InB", "comboBox_In_CopyTo", "InD", "toolButton_InCopy");
        const QList<QByteArray> sent = takenBeforeMarker();
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().left(3), hex("f200e1"));
        const ChannelRecord &inD = onDevice(3);
        QCOMPARE(inD.gain, quint8(0x30));
        QCOMPARE(inD.mute, quint8(127));
        QCOMPARE(inD.phase, quint8(127));
        QCOMPARE(inD.delay, qint16(1234));
        QCOMPARE(inD.gate[0], quint8(40));
        QCOMPARE(inD.peq.gain[3], qint16(520));
        QCOMPARE(inD.peq.freq[3], 1234);
        QCOMPARE(inD.matrix[5], quint8(1));
        QCOMPARE(inD.name, QStringLiteral("INPUT D"));
        QCOMPARE(onDevice(2).gain, AllData::channels[2].gain);  // InC as it was
        AllData::Guard guard;
        QCOMPARE(AllData::channels[3].name, QStringLiteral("INPUT D"));
        QCOMPARE(AllData::channels[1].name, QStringLiteral("Vocals"));
    }

    // A copy onto an output in FIR mode 5 gets the coefficient table to the
    // device: after the whole-state write, every mode-5 output's table.
    void copyInFirMode5()
    {
        ChannelRecord &out2 = onDevice(5);
        out2.fir.mode = 5;
        out2.fir.coefCount = 300;
        for (int k = 0; k < 600; ++k)
            out2.fir.coefficients[k] = 0.25f + float(k) / 512.0f;
        connectAndClearTaken(1);
        {
            AllData::Guard guard;
            QCOMPARE(int(AllData::channels[5].fir.coefCount), 300);
        }
        copyChannel("comboBox_Out_Copy", "Out2", "comboBox_Out_CopyTo", "Out6", "toolButton_OutCopy");
        const QList<QByteArray> sent = takenBeforeMarker();
        QCOMPARE(sent.size(), 3);
        QCOMPARE(sent.at(0).left(3), hex("f200e1"));
        QCOMPARE(sent.at(1).left(6), hex("f2d40101012c"));
        QCOMPARE(sent.at(2).left(6), hex("f2d40105012c"));
        QCOMPARE(sent.at(2).size(), 6 + 4 * 300);
        const ChannelRecord &out6 = onDevice(9);
        QCOMPARE(out6.fir.mode, quint8(5));
        QCOMPARE(int(out6.fir.coefCount), 300);
        for (int k = 0; k < 300; ++k)
            QCOMPARE(out6.fir.coefficients[k], out2.fir.coefficients[k]);
    }

    // Groups made in the dialog reach the device's link table; a gain edit
    // of one member then reaches every member there.
    void groupsReachTheDevice()
    {
        connectAndClearTaken();
        open(*link);
        clickLink(false, 1);   // InB joins InA
        clickLink(true, 9);    // Out3 joins Out2
        clickLink(true, 10);   // Out4 joins Out2
        // A link write still queued is replaced by the next one: at least the last arrives.
        const QList<QByteArray> sent = takenBeforeMarker();
        QVERIFY(!sent.isEmpty() && sent.size() <= 3);
        QVector<QList<int>> lists(12);
        lists[0] = {0, 1};
        lists[5] = {5, 6, 7};
        QCOMPARE(sent.last().toHex(' '), linkTable(lists).toHex(' '));
        QCOMPARE(device->state().linkGroups[0], addresses({0, 1}));
        QCOMPARE(device->state().linkGroups[5], addresses({5, 6, 7}));

        {
            AllData::Guard guard;
            AllData::channels[1].gain = 0x20;
            AllData::channels[6].gain = 0x44;
        }
        h->post(QStringLiteral("UI_GAIN"), message(CMD_GAIN, TypeNumCH{0, 1}));
        h->post(QStringLiteral("UI_GAIN"), message(CMD_GAIN, TypeNumCH{1, 2}));
        QCOMPARE(takenBeforeMarker().size(), 2);
        QCOMPARE(onDevice(0).gain, quint8(0x20));
        QCOMPARE(onDevice(1).gain, quint8(0x20));
        QCOMPARE(onDevice(2).gain, AllData::channels[2].gain);
        for (int i : {5, 6, 7})
            QCOMPARE(onDevice(i).gain, quint8(0x44));
        QCOMPARE(onDevice(4).gain, AllData::channels[4].gain);
        QCOMPARE(h->messageData.size(), 2);
        QCOMPARE(h->messageData.first().at(0).toString(), QStringLiteral("LINK_GAIN"));
    }

    // A copy onto a member writes the whole group on the device; so it does
    // when the answers come so late that the link sends each frame again.
    void copyOntoAGroup_data()
    {
        QTest::addColumn<int>("answerDelayMs");
        QTest::newRow("prompt answers") << 0;
        QTest::newRow("answers after the resend") << 700;  // the link resends after 500 ms
    }
    void copyOntoAGroup()
    {
        QFETCH(int, answerDelayMs);
        connectAndClearTaken();
        SimFaults late;
        late.answerDelayMs = answerDelayMs;
        device->setFaults(late);
        open(*link);
        clickLink(true, 17);  // Out5 joins Out3
        clickLink(true, 18);  // Out6 joins Out3
        {
            AllData::Guard guard;
            AllData::channels[4].gain = 0x11;
            AllData::channels[4].delay = 777;
            AllData::channels[4].comp[0] = 120;
        }
        copyChannel("comboBox_Out_Copy", "Out1", "comboBox_Out_CopyTo", "Out5", "toolButton_OutCopy");
        const QList<QByteArray> sent = takenBeforeMarker();
        QVERIFY(sent.size() >= 2 && sent.size() <= 3);  // the link writes, the whole state
        QCOMPARE(sent.last().left(3), hex("f200e1"));
        QCOMPARE(sent.last().at(6), char(WireType::gain));  // not a link write
        for (int i : {6, 8, 9}) {
            QCOMPARE(onDevice(i).gain, quint8(0x11));
            QCOMPARE(onDevice(i).delay, qint16(777));
            QCOMPARE(onDevice(i).comp[0], quint8(120));
        }
        QCOMPARE(onDevice(7).delay, AllData::channels[7].delay);
        QCOMPARE(device->state().linkGroups[6], addresses({6, 8, 9}));
        AllData::Guard guard;
        for (int i : {6, 8, 9})
            QCOMPARE(AllData::channels[i].linkGroup, quint8(7));
    }

    // A member leaving and Reset rewrite the whole table on the device.
    void leavingAndReset()
    {
        connectAndClearTaken();
        open(*link);
        clickLink(true, 9);   // Out3 joins Out2
        clickLink(true, 10);  // Out4 joins Out2
        QVERIFY(!takenBeforeMarker().isEmpty());
        QCOMPARE(device->state().linkGroups[5], addresses({5, 6, 7}));
        clickLink(false, 5);  // InC joins InB
        clickLink(true, 15);  // Out3 leaves
        QVector<QList<int>> lists(12);
        lists[1] = {1, 2};
        lists[5] = {5, 7};
        QList<QByteArray> sent = takenBeforeMarker();
        QVERIFY(!sent.isEmpty() && sent.size() <= 2);
        QCOMPARE(sent.last().toHex(' '), linkTable(lists).toHex(' '));
        QCOMPARE(device->state().linkGroups[5], addresses({5, 7}));
        QCOMPARE(device->state().channels[6].linkGroup, quint8(0));

        QTest::mouseClick(link->findChild<QPushButton *>(QStringLiteral("pushButton_cancel")), Qt::LeftButton);
        sent = takenBeforeMarker();
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.last().toHex(' '), linkTable(QVector<QList<int>>(12)).toHex(' '));
        QVERIFY(device->state().linkGroups[1].isEmpty() && device->state().linkGroups[5].isEmpty());
        QCOMPARE(device->state().channels[1].linkGroup, quint8(0));
        QVERIFY(link->isVisible());
    }

    // Showing, refreshing and choosing in the dialogs sends nothing.
    void showingSendsNothing()
    {
        connectAndClearTaken();
        {
            AllData::Guard guard;
            AllData::addToLinkGroup(1, 0);
        }
        open(*copy);
        open(*link);
        auto *source = copy->findChild<QComboBox *>(QStringLiteral("comboBox_Out_Copy"));
        source->setCurrentIndex(3);
        link->refresh();
        copy->refresh();
        link->hide();
        copy->hide();
        open(*link);
        QCOMPARE(takenBeforeMarker(), QList<QByteArray>{});
    }
};

QTEST_MAIN(TestCopyLinkDevice)
#include "tst_copylinkdevice.moc"

// The equalizer pages end to end: each page's messages go through a small
// stand-in of the main window's hub to the controller, the device link and
// the device simulator over loopback UDP. Showing and switching pages and
// channels after the connect dump sends nothing; one edit per page arrives
// as its payload and changes the simulator's state.

#include "pages/eqpagefixture.h"

#include "pages/eq/deqview.h"
#include "pages/eq/equalizerview.h"
#include "pages/eq/geqview.h"
#include "pages/eq/peqview.h"
#include "support/devicetestcase.h"
#include "widgets/curvetestsupport.h"
#include "widgets/dpeqdrawview.h"
#include "widgets/dslider.h"
#include "widgets/gx_slider.h"

#include <QComboBox>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

using namespace EqPageTest;

namespace {

const SendType simulator{PortType::udp, QStringLiteral("127.0.0.1")};

QByteArray hex(const char *text) { return QByteArray::fromHex(text); }

// The pages of both sides and the part of the main window's hub that
// concerns them: sibling pages follow an edit, then it goes on to the
// controller unchanged.
class EqPagesHub : public QObject
{
    Q_OBJECT
public:
    EqualizerView curveIn;
    EqualizerView curveOut;
    DeqView deq;
    GeqView geq;
    PeqView peqIn;
    PeqView peqOut;

    explicit EqPagesHub(FakeMainWindow *window) : m_window(window)
    {
        for (EqualizerView *page : {&curveIn, &curveOut})
            connect(page, &EqualizerView::sigDataChange, this, &EqPagesHub::onMessageHandle);
        for (PeqView *page : {&peqIn, &peqOut})
            connect(page, &PeqView::sigDataChange, this, &EqPagesHub::onMessageHandle);
        connect(&deq, &DeqView::sigDataChange, this, &EqPagesHub::onMessageHandle);
        connect(&geq, &GeqView::sigDataChange, this, &EqPagesHub::onMessageHandle);
        connect(&curveIn, &EqualizerView::selectDEQ, &deq, &DeqView::onDeq_ButtonObj);
        connect(&deq, &DeqView::sigSelectDot, &curveIn, &EqualizerView::onDot_ButtonObj);
        curveOut.setEqMode(3);
        curveIn.setEqMode(1);
    }

    // What the main window shows after a dump or a project load.
    void refreshViews(TypeNumCH input, TypeNumCH output)
    {
        deq.setChannel(input);
        curveIn.setChannel(input);
        curveOut.setChannel(output);
        peqOut.setChannel(output);
    }

    // The input page buttons: 1 DEQ, 0 GEQ, 2 PEQ.
    void showInputPage(int mode, TypeNumCH input)
    {
        curveIn.setEqMode(mode);
        curveIn.setChannel(input);
        if (mode == 1)
            deq.setChannel(input);
        else if (mode == 0)
            geq.setChannel(input);
        else
            peqIn.setChannel(input);
    }

public slots:
    void onMessageHandle(const QString &key, const MessageCtl &msg)
    {
        if (key.contains(QLatin1String("UI_DEQ")) || key.contains(QLatin1String("UI_GEQ"))) {
            curveIn.onMessageHandle(key, msg);
        } else if (key.contains(QLatin1String("UI_PEQ"))) {
            if (msg.channel.type == 0)
                curveIn.onMessageHandle(key, msg);
            else if (msg.channel.type == 1)
                curveOut.onMessageHandle(key, msg);
        } else if (key.contains(QLatin1String("UI_EQ_DEQ"))) {
            deq.onMessageHandle(key, msg);
        } else if (key.contains(QLatin1String("UI_EQ_GEQ"))) {
            geq.onMessageHandle(key, msg);
        } else if (key.contains(QLatin1String("UI_EQ_PEQ_IN"))) {
            peqIn.onMessageHandle(key, msg);
        } else if (key.contains(QLatin1String("UI_EQ_PEQ_AUX"))) {
            peqOut.onMessageHandle(key, msg);
        }
        emit m_window->sigDataChange(key, msg);
    }

private:
    FakeMainWindow *m_window;
};

} // namespace

class TestEqPagesDevice : public DeviceTestCase
{
    Q_OBJECT

    std::unique_ptr<EqPagesHub> pages;

    // Frames that change the device (no reads, no heart-beats).
    QList<QByteArray> writesTaken() const
    {
        QList<QByteArray> out;
        for (const QByteArray &p : taken)
            if (!p.startsWith(char(WireType::read)) && !p.startsWith(char(WireType::heartbeat))
                && !p.startsWith(char(WireType::online)))
                out << p;
        return out;
    }

    // Waits until the simulator has taken `count` more write frames.
    bool waitForWrites(int count)
    {
        const int target = writesTaken().size() + count;
        return QTest::qWaitFor([&] { return writesTaken().size() >= target; }, 5000);
    }

    void connectToSimulator()
    {
        DeviceTestCase::connectToSimulator();
        QCOMPARE(AllData::modelCodeCopy(), hex("a408"));
        pages->refreshViews(in(0), out(0));
    }

private slots:
    void initTestCase() { QVERIFY(startSimulator()); }

    void init()
    {
        beginSession(8);
        useDefaultBandCounts();
        pages.reset(new EqPagesHub(&h->window));
    }

    void cleanup()
    {
        pages.reset();
        endSession();
    }

    // After the connect dump, every page and channel switch sends nothing:
    // the first frame behind them is the edit made afterwards.
    void switchingSendsNothing()
    {
        connectToSimulator();
        {
            AllData::Guard guard;
            // Crossovers that differ between channels, as a device may hold them.
            AllData::channels[0].peq.hpType = 4;
            AllData::channels[1].peq.hpType = 9;
            AllData::channels[4].peq.lpType = 20;
            AllData::channels[5].peq.lpType = 2;
        }
        const int before = writesTaken().size();
        for (int round = 0; round < 2; ++round) {
            for (int mode : {1, 0, 2, 1, 2})
                for (TypeNumCH input : {in(0), in(1), in(3)})
                    pages->showInputPage(mode, input);
            for (TypeNumCH output : {out(0), out(1), out(7), out(0)}) {
                pages->curveOut.setChannel(output);
                pages->peqOut.setChannel(output);
            }
            pages->refreshViews(in(1), out(1));  // a dump arriving
        }
        h->flush();
        // The sentinel edit: the output low-pass type.
        pages->curveOut.findChild<QComboBox *>(QStringLiteral("comboBox_LP"))->setCurrentIndex(8);
        h->flush();
        QVERIFY(waitForWrites(1));
        QVERIFY(MarkerFrame::awaitBehind(taken, MarkerFrame::postedTo(*h)));
        const QList<QByteArray> writes = writesTaken().mid(before);
        QCOMPARE(writes.size(), 1);
        QCOMPARE(writes.first().toHex(' '), hex("0403010108").toHex(' '));
        QCOMPARE(device->state().channels[5].peq.lpType, quint8(8));
        QCOMPARE(device->state().channels[0].peq.hpType, quint8(0));  // the others were never sent
    }

    // One edit per page, byte for byte, and into the simulator's state.
    void oneEditPerPage()
    {
        connectToSimulator();

        pages->peqOut.fader(3)->setValue(460);  // output 1, band 4 at +6 dB
        QVERIFY(waitForWrites(1));
        QCOMPARE(writesTaken().last().toHex(' '), hex("0407010003" "01cc" "0a" "00a0").toHex(' '));
        QCOMPARE(device->state().channels[4].peq.gain[3], qint16(460));

        pages->showInputPage(0, in(1));
        pages->geq.fader(5)->setValue(250);  // input B, 63 Hz at -15 dB
        QVERIFY(waitForWrites(1));
        QCOMPARE(writesTaken().last().toHex(' '), hex("d002000105" "00fa" "2b" "003f").toHex(' '));
        QCOMPARE(device->state().channels[1].geq.gain[5], qint16(250));

        pages->showInputPage(1, in(2));
        pages->deq.findChild<QSlider *>(QStringLiteral("Attack_Slider"))->setValue(100);
        QVERIFY(waitForWrites(1));
        QCOMPARE(writesTaken().last().toHex(' '), hex("d10700020064").toHex(' '));
        QCOMPARE(device->state().channels[2].deqDynamics[0][DeqParam::attack], quint8(100));

        pages->showInputPage(2, in(3));
        typeInto(pages->peqIn.freqEdit(0), QStringLiteral("55"));
        QVERIFY(waitForWrites(1));
        QCOMPARE(writesTaken().last().toHex(' '), hex("0407000300" "0190" "0a" "0037").toHex(' '));
        QCOMPARE(device->state().channels[3].peq.freq[0], 55);

        typeInto(pages->curveIn.findChild<QLineEdit *>(QStringLiteral("lineEdit_HF")), QStringLiteral("80"));
        QVERIFY(waitForWrites(1));
        QCOMPARE(writesTaken().last().toHex(' '), hex("04040003" "0050").toHex(' '));
        QCOMPARE(device->state().channels[3].peq.hpFreq, 80);
        QVERIFY(MarkerFrame::awaitBehind(taken, MarkerFrame::postedTo(*h)));
        QCOMPARE(writesTaken().size(), 5);
    }

    // A band dragged on the dynamic curve: the page selects it and the device
    // takes the band's frequency, Q and effect.
    void curveDragReachesTheDevice()
    {
        connectToSimulator();
        pages->showInputPage(1, in(0));
        CurveTest::showOffscreen(pages->curveIn, QSize(1200, 500));
        DPeqDrawView *curve = pages->curveIn.dynamicCurve();
        const QPoint at = curve->bandHitRect(3).center().toPoint();
        CurveTest::press(curve, at);
        CurveTest::move(curve, at + QPoint(60, 80), Qt::LeftButton);
        if (QTimer *timer = curve->findChild<QTimer *>())
            timer->stop();
        QMetaObject::invokeMethod(curve, "onTimeMove");
        CurveTest::release(curve, at + QPoint(60, 80));
        QCOMPARE(pages->deq.selectedBand(), 3);
        QVERIFY(waitForWrites(1));
        const ChannelRecord r = record(0);
        QVERIFY(r.deq.freq[3] > 2000 && r.deq.gain[3] > 400);
        QByteArray expected = hex("d104000003");
        expected += char(r.deq.gain[3] >> 8);
        expected += char(r.deq.gain[3] & 0xFF);
        expected += char(r.deq.q[3]);
        expected += char(r.deq.freq[3] >> 8);
        expected += char(r.deq.freq[3] & 0xFF);
        QCOMPARE(writesTaken().last().toHex(' '), expected.toHex(' '));
        QCOMPARE(device->state().channels[0].deq.freq[3], r.deq.freq[3]);
        QCOMPARE(device->state().channels[0].deq.gain[3], r.deq.gain[3]);
        QCOMPARE(pages->deq.findChild<QLineEdit *>(QStringLiteral("lineEdit_Freq"))->text(),
                 QString::number(r.deq.freq[3]));
    }

    // Outputs 1 and 2 linked on the output page; a band edit on output 1
    // reaches both on the device.
    void linkedEditReachesBothMembers()
    {
        connectToSimulator();
        pages->peqOut.linkButton(1)->click();
        QVERIFY(waitForWrites(1));
        QVERIFY(writesTaken().last().startsWith(hex("f200e1f0f1f2f9")));
        QCOMPARE(AllData::linkGroups[4], (QList<TypeNumCH>{out(0), out(1)}));

        pages->peqOut.fader(6)->setValue(300);
        QVERIFY(waitForWrites(1));
        QCOMPARE(record(5).peq.gain[6], qint16(300));  // the controller copied it
        QCOMPARE(device->state().channels[4].peq.gain[6], qint16(300));
        QCOMPARE(device->state().channels[5].peq.gain[6], qint16(300));
        QCOMPARE(device->state().channels[6].peq.gain[6], qint16(400));
        // The device holds the group too (its link-table write).
        QCOMPARE(device->state().linkGroups[4], (QList<TypeNumCH>{out(0), out(1)}));
    }
};

QTEST_MAIN(TestEqPagesDevice)
#include "tst_eqpagesdevice.moc"

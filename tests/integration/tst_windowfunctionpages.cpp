// The function pages of the program's own window (gain, delay, dynamics,
// matrix), started as main starts it and connected to the device simulator
// over loopback UDP: an edit on each, typed, moved or clicked as a user
// would, reaches the device as one write, byte for byte, and the device then
// holds what the window holds.

#include "core/alldata.h"
#include "pages/dynamics/comp_gate_view.h"
#include "pages/dynamicspagesupport.h"
#include "pages/matrix/matrixcells.h"
#include "pages/striptestsupport.h"
#include "support/windowtestcase.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QtTest>

namespace {

QByteArray hex(const char *text) { return QByteArray::fromHex(text); }
constexpr int connectLimitMs = 60000;  // a loaded machine under the sanitizers

} // namespace

class TestWindowFunctionPages : public WindowTestCase
{
    Q_OBJECT

    // A widget of that name on a channel strip of a page.
    template <class T>
    T *onStrip(const char *page, const char *strip, const char *name)
    {
        QWidget *found = child<QWidget>(QLatin1String(page))->findChild<QWidget *>(QLatin1String(strip));
        T *widget = found ? found->findChild<T *>(QLatin1String(name)) : nullptr;
        if (!widget)
            qFatal("no %s on %s of %s", name, strip, page);
        return widget;
    }

    // The field typed into and confirmed with Return.
    static void commit(QLineEdit *field, const QString &text)
    {
        StripTest::typeInto(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }

private slots:
    void initTestCase() { QVERIFY(startWindowTests()); }

    void init()
    {
        // The search waits as long as the test does.
        QVERIFY(beginWindowSession(connectLimitMs));
        QVERIFY(startConnected(connectLimitMs));
        QCOMPARE(deviceDump().toHex(), AllData::fullStateDump().toHex());
        udpDevice->clearTaken();
    }

    void cleanup() { endWindowSession(); }

    void cleanupTestCase() { endWindowTests(); }

    void oneEditPerFunctionPageReachesTheDevice()
    {
        const SimState &sim = udpDevice->device->state();

        // Output 2's gain typed on the gain page.
        click("ToolButton_Gain");
        commit(onStrip<QLineEdit>("page_Gain", "widget_Out_2", "lineEdit_gain"), QStringLiteral("-3"));
        QCOMPARE(hexList(writesBeforeMarker()), QStringList{QStringLiteral("01 01 01 4d")});
        QCOMPARE(sim.channels[ChannelIndex::firstOutput + 1].gain, quint8(77));

        // Input B's delay typed in milliseconds on the delay page.
        click("ToolButton_Delay");
        commit(onStrip<QLineEdit>("page_Delay", "widget_InB", "lineEdit_delay_ms"), QStringLiteral("12,5"));
        QCOMPARE(hexList(writesBeforeMarker()), QStringList{QStringLiteral("07 00 01 00 7d")});
        QCOMPARE(sim.channels[1].delay, qint16(125));

        // Output 3's compressor threshold moved on the dynamics page.
        click("ToolButton_Comp");
        auto *dynamics = child<Comp_Gate_View>(QStringLiteral("page_Gate_View"));
        DynamicsPage::click(DynamicsPage::outputButton(*dynamics, 2));
        QCOMPARE(hexList(writesBeforeMarker()), QStringList());  // choosing the channel sends nothing
        DynamicsPage::slider(*dynamics, QStringLiteral("comp_level"))->setValue(100);
        QCOMPARE(hexList(writesBeforeMarker()), QStringList{QStringLiteral("05 02 01 02 64")});
        QCOMPARE(sim.channels[ChannelIndex::firstOutput + 2].comp[CompParam::threshold], quint8(100));

        // Input C routed to output 5, or no longer, on the matrix page.
        click("ToolButton_Matrix");
        const quint8 routed = sim.channels[2].matrix[4];
        QTest::mouseClick(child<QPushButton>(MatrixCells::buttonName(2 * 8 + 4)), Qt::LeftButton);
        QCOMPARE(writesBeforeMarker(), QList<QByteArray>{hex("2100020104") + char(routed ? 0 : 1)});
        QCOMPARE(sim.channels[2].matrix[4], quint8(routed ? 0 : 1));

        // Nothing else changed on either side.
        QCOMPARE(deviceDump().toHex(), AllData::fullStateDump().toHex());
    }
};

QTEST_MAIN(TestWindowFunctionPages)
#include "tst_windowfunctionpages.moc"

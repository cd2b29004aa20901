// The routing-matrix page against the device simulator: its messages go to
// the controller as the hub forwards "UI_MATRIX", and the controller talks
// to the simulator over loopback UDP through the real device link.

#include "pages/matrix/matrix_view.h"
#include "support/devicetestcase.h"
#include "widgets/pdwidget.h"

#include <QPushButton>

namespace {
QByteArray hex(const char *text) { return QByteArray::fromHex(text); }
}

class TestMatrixDevice : public DeviceTestCase
{
    Q_OBJECT

    std::unique_ptr<Matrix_View> page;

    QPushButton *button(int id) const { return page->findChild<QPushButton *>(MatrixCells::buttonName(id)); }
    PDWidget *diagram() const { return page->findChild<PDWidget *>(QStringLiteral("widget_view")); }
    quint8 onDevice(int id) { return device->state().channels[id / 8].matrix[id % 8]; }

    // The device starts without the factory's stereo routing.
    void clearDeviceRoutes()
    {
        for (int id = 0; id < 32; ++id)
            device->state().channels[id / 8].matrix[id % 8] = 0;
    }

    // The page as the main window holds it: built at start-up (which clears
    // the crosspoint bytes), shown and refreshed once the device has
    // identified its model.
    void buildPage()
    {
        for (bool &drawn : matrixRouteDrawn)
            drawn = false;
        page.reset(new Matrix_View);
        forwardFrom(page.get());
        page->resize(1118, 317);
    }

    void openPage()
    {
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        page->refresh();
    }

private slots:
    void initTestCase() { QVERIFY(startSimulator()); }
    void init()
    {
        beginSession(8);
        useDefaultBandCounts();
        h->core->setFirReadDelay(10);
        buildPage();
    }
    void cleanup()
    {
        page.reset();
        endSession();
    }

    // Each crosspoint click reaches the simulator's matrix byte for byte;
    // RESET clears the whole matrix in one block write.
    void crosspointsAndReset()
    {
        clearDeviceRoutes();
        connectAndClearTaken();
        openPage();
        // One click at a time: a write still queued for the same crosspoint
        // would be replaced by the next one.
        const QList<QPair<int, const char *>> clicks{
            {20, "210002010401"},  // C5 on
            {0, "210000010001"},   // A1 on
            {31, "210003010701"},  // D8 on
            {20, "210002010400"},  // C5 off
        };
        for (const auto &click : clicks) {
            QTest::mouseClick(button(click.first), Qt::LeftButton);
            QCOMPARE(takenBeforeMarker(), QList<QByteArray>{hex(click.second)});
        }
        QCOMPARE(onDevice(0), quint8(1));
        QCOMPARE(onDevice(31), quint8(1));
        QCOMPARE(onDevice(20), quint8(0));

        clearTaken();
        QTest::mouseClick(page->findChild<QPushButton *>(QStringLiteral("pushButton_reset")), Qt::LeftButton);
        const QList<QByteArray> reset = takenBeforeMarker();
        QCOMPARE(reset.size(), 1);
        QByteArray expected = hex("f200e1");
        for (int output = 0; output < 8; ++output)
            expected += hex("f0f1f221000003") + char(1) + char(output) + QByteArray(4, '\0');
        QCOMPARE(reset.first().toHex(' '), expected.toHex(' '));
        for (int id = 0; id < 32; ++id)
            QCOMPARE(onDevice(id), quint8(0));
    }

    // The routes the device holds show after the dump, the diagram with
    // them; a smaller model hides what it lacks. Showing and refreshing the
    // page sends nothing.
    void routesFromTheDevice()
    {
        device->setOutputCount(6);
        clearDeviceRoutes();
        for (int id : {1, 8, 17})
            device->state().channels[id / 8].matrix[id % 8] = 1;
        connectAndClearTaken();
        openPage();
        page->refresh();
        for (int id = 0; id < 32; ++id) {
            const bool on = id == 1 || id == 8 || id == 17;
            QVERIFY2(page->isCellOn(id) == on, qPrintable(QString::number(id)));
            QCOMPARE(diagram()->routeList(id / 8).contains(id % 8), on);
        }
        QVERIFY(button(6)->parentWidget()->isHidden());   // A7
        QVERIFY(button(24)->parentWidget()->isHidden());  // D1
        QVERIFY(diagram()->hasPicture());
        QCOMPARE(takenBeforeMarker(), QList<QByteArray>{});

        // A route the page turns off leaves the device and the diagram.
        QTest::mouseClick(button(8), Qt::LeftButton);
        QCOMPARE(takenBeforeMarker(), QList<QByteArray>{hex("210001010000")});
        QCOMPARE(device->state().channels[1].matrix[0], quint8(0));
        QVERIFY(!diagram()->routeList(1).contains(0));
    }
};

QTEST_MAIN(TestMatrixDevice)
#include "tst_matrixdevice.moc"

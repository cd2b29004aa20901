/*
 * Checks a spinning wait indicator at three levels: the whole-number geometry of its spokes, its
 * timer and properties, and the pixels it paints. The geometry cases call spokeGeometry()
 * directly, and the painting cases sample points that follow from those numbers. The other tests
 * each build their own indicator, so no widget state passes between them. The turning test depends
 * on the event loop that Qt Test's waiting calls run, because ticks arrive only there.
 */
#include "widgets/pixelprobe.h"
#include "widgets/qprogressindicator.h"
#include "widgets/spokegeometry.h"

#include <QMetaProperty>
#include <QtTest>

class TestProgressIndicator : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { PixelProbe::useFusionStyle(); }

    void geometry_data()
    {
        QTest::addColumn<QSize>("size");
        // In each row the length is outer minus inner and the radius is half the width, rounded
        // down: 200 x 100 gives 9 - 3 = 6 and 2 / 2 = 1. The side is the smaller dimension.
        QTest::addColumn<QList<int>>("expected");  // side, outer, inner, length, width, radius
        QTest::newRow("size hint") << QSize(20, 20) << QList<int>{20, 1, 0, 1, 0, 0};
        QTest::newRow("200 x 100") << QSize(200, 100) << QList<int>{100, 9, 3, 6, 2, 1};
        // Sides 164 and 165 both give length 10, yet the width drops from 3 to 2, so the width
        // does not follow from the rounded length alone.
        QTest::newRow("side 164") << QSize(164, 300) << QList<int>{164, 15, 5, 10, 3, 1};
        QTest::newRow("side 165") << QSize(300, 165) << QList<int>{165, 16, 6, 10, 2, 1};
    }

    void geometry()
    {
        QFETCH(QSize, size);
        QFETCH(QList<int>, expected);
        const SpokeGeometry g = spokeGeometry(size.width(), size.height());
        QCOMPARE(QList<int>({g.side, g.outer, g.inner, g.length, g.width, g.radius}), expected);
    }

    void turnsThirtyDegreesPerTick()
    {
        QProgressIndicator indicator;
        indicator.startAnimation();
        QVERIFY(indicator.isAnimated());
        QTRY_VERIFY_WITH_TIMEOUT(indicator.angle() != 0, 2000);  // the real timer turns it
        indicator.stopAnimation();
        QVERIFY(!indicator.isAnimated());
        const int stopped = indicator.angle();
        // Runs the event loop, so a timer that outlived stopAnimation() would have a chance to
        // change the angle.
        QTest::qWait(100);
        QCOMPARE(indicator.angle(), stopped);
        QCOMPARE(stopped % 30, 0);
        indicator.startAnimation();  // starts over at 0
        QCOMPARE(indicator.angle(), 0);
        indicator.stopAnimation();
    }

    void delayIsAtLeastOne_data()
    {
        QTest::addColumn<int>("requested");
        QTest::addColumn<int>("stored");
        QTest::newRow("default kept") << 40 << 40;
        QTest::newRow("slow") << 250 << 250;
        QTest::newRow("zero") << 0 << 1;
        QTest::newRow("negative") << -20 << 1;
    }

    void delayIsAtLeastOne()
    {
        QFETCH(int, requested);
        QFETCH(int, stored);
        QProgressIndicator indicator;
        indicator.setAnimationDelay(requested);  // while stopped: only stored
        QVERIFY(!indicator.isAnimated());
        QCOMPARE(indicator.animationDelay(), stored);
        QCOMPARE(indicator.property("delay").toInt(), stored);
        // The property has to go through the same lower bound as the setter: writing -20 must read
        // back as 1, not -20.
        indicator.setProperty("delay", requested);
        QCOMPARE(indicator.animationDelay(), stored);
        indicator.startAnimation();
        QVERIFY(indicator.isAnimated());
        indicator.setAnimationDelay(requested);  // while running: restarted
        QVERIFY(indicator.isAnimated());
        indicator.stopAnimation();
    }

    void properties()
    {
        QProgressIndicator indicator;
        const QMetaObject *meta = indicator.metaObject();
        for (const char *name : {"delay", "displayedWhenStopped", "color"}) {
            // An unknown name gives index -1 and an invalid QMetaProperty, which the next check
            // reports by name.
            const QMetaProperty property = meta->property(meta->indexOfProperty(name));
            QVERIFY2(property.isValid(), name);
            QVERIFY(property.isReadable() && property.isWritable());
            QVERIFY(property.isDesignable() && property.isScriptable() && property.isStored());
        }
        QCOMPARE(indicator.property("color").value<QColor>(), QColor(Qt::white));
        indicator.setColor(Qt::red);
        QCOMPARE(indicator.property("color").value<QColor>(), QColor(Qt::red));
        QCOMPARE(indicator.sizeHint(), QSize(20, 20));
        QCOMPARE(indicator.heightForWidth(37), 37);
        QCOMPARE(indicator.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
        QCOMPARE(indicator.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
        QCOMPARE(indicator.focusPolicy(), Qt::NoFocus);
    }

    // 200 x 100: centre (99, 49); the first spoke points up, x 98..100, y 40..46.
    void paintsOnlyWhileRunningOrAskedTo()
    {
        QProgressIndicator indicator;
        QVERIFY(PixelProbe::showAt(indicator, 200, 100));
        QImage image = PixelProbe::picture(indicator);
        // 51 pixels right of the centre and 29 above it, far beyond the outer radius of 9, so it
        // shows what lies behind the spokes. While stopped, the spoke's place must look the same.
        const QColor window = image.pixelColor(150, 20);
        QCOMPARE(image.pixelColor(99, 43), window);

        indicator.setDisplayedWhenStopped(true);
        // A QImage is a snapshot, so the changed setting shows only in a new picture.
        image = PixelProbe::picture(indicator);
        const QColor backdrop = image.pixelColor(150, 20);
        QVERIFY(backdrop != window);
        QVERIFY(image.pixelColor(99, 43).lightness() < backdrop.lightness() - 20);
        // Only the first spokes are that dark: the one opposite is the faintest but one.
        QVERIFY(image.pixelColor(99, 43).lightness() < image.pixelColor(99, 55).lightness());
    }

    void smallestIndicatorShowsOnlyItsBackdrop()
    {
        QProgressIndicator indicator;
        indicator.setDisplayedWhenStopped(true);
        QVERIFY(PixelProbe::showAt(indicator, 20, 20));
        const QImage image = PixelProbe::picture(indicator);
        // Side 20 gives spokes of width 0 in the geometry table, so the centre must have the
        // colour of a point well away from it.
        QCOMPARE(image.pixelColor(9, 9), image.pixelColor(5, 14));
    }
};

QTEST_MAIN(TestProgressIndicator)
#include "tst_qprogressindicator.moc"

/*
 * Checks the folding of phase values into a one-turn scale, given by its top edge, and the
 * detection of jumps between neighbouring phase values. The tests cover chosen angles, values that
 * are not finite, and a dense sweep with its closest floating-point neighbours.
 */
#include "dsp/phasewrap.h"

#include <QtTest>

#include <cmath>
#include <limits>

class TestPhaseWrap : public QObject
{
    Q_OBJECT

private slots:
    void intoScale_data()
    {
        QTest::addColumn<double>("degrees");
        QTest::addColumn<double>("top");
        QTest::addColumn<double>("wrapped");
        QTest::newRow("inside") << 90.0 << 180.0 << 90.0;
        QTest::newRow("top edge stays") << 180.0 << 180.0 << 180.0;
        // Both edges belong to the scale although they are the same angle, so a value already on
        // one must not flip to the other.
        QTest::newRow("bottom edge stays") << -180.0 << 180.0 << -180.0;
        QTest::newRow("just past the top") << 190.0 << 180.0 << -170.0;
        QTest::newRow("just past the bottom") << -190.0 << 180.0 << 170.0;
        QTest::newRow("three turns and a bit") << 3.0 * 360.0 + 45.0 << 180.0 << 45.0;
        QTest::newRow("many turns down") << -7.0 * 360.0 - 100.0 << 180.0 << -100.0;
        // 540 - 360 lands on the top edge and stays there, not at -180.
        QTest::newRow("a whole turn") << 540.0 << 180.0 << 180.0;
        QTest::newRow("a scale from -90 to 270") << 300.0 << 270.0 << -60.0;
    }
    void intoScale()
    {
        QFETCH(double, degrees);
        QFETCH(double, top);
        QFETCH(double, wrapped);
        const double got = PhaseWrap::intoScale(degrees, top);
        QVERIFY2(std::fabs(got - wrapped) < 1e-9, qPrintable(QString::number(got)));
        QVERIFY(got >= top - 360.0 && got <= top);
    }

    void notFiniteStays()
    {
        // NaN is unequal even to itself, so it needs isnan.
        QVERIFY(std::isnan(PhaseWrap::intoScale(std::numeric_limits<double>::quiet_NaN())));
        QCOMPARE(PhaseWrap::intoScale(std::numeric_limits<double>::infinity()),
                 std::numeric_limits<double>::infinity());
    }

    // Every result lies in the scale, also for values a hair off a turn.
    void staysInsideForAnyValue()
    {
        for (double d = -2000.0; d <= 2000.0; d += 0.37) {
            for (double v : {d, std::nextafter(d, -1e9), std::nextafter(d, 1e9)}) {
                const double got = PhaseWrap::intoScale(v);
                QVERIFY2(got >= -180.0 && got <= 180.0, qPrintable(QString::number(v, 'g', 17)));
            }
        }
        // One step below the bottom edge must come out near +180, a turn higher; the strict bound
        // rejects a result merely clamped to -180.
        const double got = PhaseWrap::intoScale(std::nextafter(-180.0, -1e9));
        QVERIFY(got > -180.0 && got <= 180.0);
    }

    void wrapsAreJumpsOfMoreThanHalfATurn()
    {
        QVERIFY(PhaseWrap::isWrap(175.0, -175.0));
        QVERIFY(PhaseWrap::isWrap(-179.0, 179.0));
        // Exactly 180 degrees is not a wrap; 175 to -175, a jump of 350, is.
        QVERIFY(!PhaseWrap::isWrap(-90.0, 90.0));
        QVERIFY(!PhaseWrap::isWrap(10.0, 20.0));
    }
};

QTEST_MAIN(TestPhaseWrap)
#include "tst_phasewrap.moc"

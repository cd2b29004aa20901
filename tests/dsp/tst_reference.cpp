// Comparisons with the tables that tools/reference/make_tables.py computes with
// scipy: cookbook sections, Butterworth, Linkwitz-Riley and Bessel crossovers,
// windowed-sinc FIR designs. Tolerances are stated per case: tight where both
// sides compute in double, looser where the designs round to single precision.

#include "dsp/biquadresponse.h"
#include "dsp/filtersections.h"
#include "dsp/firdesign.h"
#include "dsp/firresponse.h"
#include "dsp/referencedata.h"

#include <QtTest>

namespace {

struct Curve
{
    QVector<double> db;
    QVector<double> phase;
};

Curve cascade(const SectionList &sections, const QVector<double> &freqs)
{
    Curve c;
    for (double f : freqs) {
        double level = 0.0, phase = 0.0;
        for (const BiquadCoeffs &s : sections) {
            const ComplexValue h = biquadResponse(s, float(f));
            level += levelDb(h);
            phase += phaseDegrees(h);
        }
        c.db.append(level);
        c.phase.append(phase);
    }
    return c;
}

double phaseError(const Curve &ours, const QVector<double> &refDb, const QVector<double> &refPhase,
                  double floorDb)
{
    double e = 0.0;
    for (int i = 0; i < refDb.size(); ++i)
        if (refDb[i] > floorDb)
            e = std::max(e, angleDifference(ours.phase[i], refPhase[i]));
    return e;
}

QString describe(const LevelError &e, const QVector<double> &freqs)
{
    return QString("max %1 dB at %2 Hz, %3 dB above the floor")
        .arg(e.above).arg(e.index >= 0 ? freqs[e.index] : 0.0).arg(e.belowFloor);
}

const char *const typeNames[] = {"unity", "peaking", "low shelf", "high shelf", "low-pass Q",
                                 "high-pass Q", "", "", "Bessel low-pass", "Bessel high-pass",
                                 "first-order high-pass", "first-order low-pass",
                                 "first-order all-pass", "all-pass", "band-pass", "notch",
                                 "all-pass variant"};
const char *const familyNames[] = {"off", "Butterworth", "Bessel", "Linkwitz-Riley"};
const char *const windowNames[] = {"rectangular", "tukey", "triangular", "hanning", "hamming",
                                   "blackman", "kaiser", "sine"};
const char *const firTypeNames[] = {"low-pass", "high-pass", "band-pass", "band-stop"};

} // namespace

class TestReference : public QObject
{
    Q_OBJECT

private slots:
    // Every section type against the cookbook formulas. "single" rounds the
    // gain factor, frequency, sine and cosine to single precision as the device
    // does: agreement to rounding. "ideal" computes everything in double: the
    // rounding of cos(w0) near 1 costs up to a few hundredths of a dB below 500 Hz.
    void eqSections_data()
    {
        QTest::addColumn<QJsonObject>("c");
        QTest::addColumn<double>("idealDb");
        QTest::addColumn<double>("idealDeg");
        const QJsonArray cases = referenceCases("eq_sections.json");
        QVERIFY(!cases.isEmpty());
        for (const QJsonValue &v : cases) {
            const QJsonObject c = v.toObject();
            const bool low = c["freq"].toDouble() < 500.0;
            QTest::addRow("%s %g Hz %+g dB Q %g", typeNames[c["code"].toInt()], c["freq"].toDouble(),
                          c["gain"].toDouble(), c["q"].toDouble())
                << c << (low ? 0.05 : 1e-3) << (low ? 0.5 : 5e-3);
        }
    }
    void eqSections()
    {
        QFETCH(QJsonObject, c);
        QFETCH(double, idealDb);
        QFETCH(double, idealDeg);
        const BiquadCoeffs s = makeBiquad(quint8(c["code"].toInt()), float(c["freq"].toDouble()),
                                          float(c["gain"].toDouble()), float(c["q"].toDouble()), 0);
        const QVector<double> freqs = doubles(c["frequencies"]);
        const Curve ours = cascade({s}, freqs);

        const QVector<double> singleDb = doubles(c["db_single"]);
        const LevelError single = levelError(ours.db, singleDb, -100.0);
        QVERIFY2(single.above <= 2e-6 && single.belowFloor <= 2e-6, qPrintable(describe(single, freqs)));
        QVERIFY(phaseError(ours, singleDb, doubles(c["phase_single"]), -100.0) <= 5e-5);

        // A notch's depth at its centre is set by rounding alone: compare above -60 dB.
        const QVector<double> idealDb_ = doubles(c["db_ideal"]);
        const LevelError ideal = levelError(ours.db, idealDb_, -60.0);
        QVERIFY2(ideal.above <= idealDb, qPrintable(describe(ideal, freqs)));
        QVERIFY(phaseError(ours, idealDb_, doubles(c["phase_ideal"]), -60.0) <= idealDeg);
    }

    // Cascades against scipy.signal.butter (Butterworth; Linkwitz-Riley as a
    // squared Butterworth) and the bilinear transform of each Bessel section.
    // Single-precision sines and cosines shift the corners slightly: 1e-3 dB
    // and 0.01 degree from 1 kHz up, 0.05 dB and 0.3 degree at 150 Hz. Below
    // -120 dB the levels only have to stay below that floor.
    void crossovers_data()
    {
        QTest::addColumn<QJsonObject>("c");
        QTest::addColumn<double>("tolDb");
        QTest::addColumn<double>("tolDeg");
        const QJsonArray cases = referenceCases("crossovers.json");
        QVERIFY(!cases.isEmpty());
        for (const QJsonValue &v : cases) {
            const QJsonObject c = v.toObject();
            const bool low = c["freq"].toDouble() < 1000.0;
            QTest::addRow("%s %d dB/oct %s %g Hz", familyNames[c["family"].toInt()],
                          c["slope"].toInt(), c["lowPass"].toBool() ? "low-pass" : "high-pass",
                          c["freq"].toDouble())
                << c << (low ? 0.05 : 1e-3) << (low ? 0.3 : 0.01);
        }
    }
    void crossovers()
    {
        QFETCH(QJsonObject, c);
        QFETCH(double, tolDb);
        QFETCH(double, tolDeg);
        const quint8 family = quint8(c["family"].toInt());
        const quint8 slope = quint8(c["slope"].toInt());
        const float fc = float(c["freq"].toDouble());
        const SectionList sections = c["lowPass"].toBool() ? lowPassSections(family, slope, fc)
                                                           : highPassSections(family, slope, fc);
        QCOMPARE(sections.size(), 4);
        const QVector<double> freqs = doubles(c["frequencies"]);
        const QVector<double> refDb = doubles(c["db"]);
        const Curve ours = cascade(sections, freqs);
        const LevelError e = levelError(ours.db, refDb, -120.0);
        QVERIFY2(e.above <= tolDb && e.belowFloor <= tolDb, qPrintable(describe(e, freqs)));
        QVERIFY(phaseError(ours, refDb, doubles(c["phase"]), -80.0) <= tolDeg);
    }

    // Designs against scipy.signal.firwin(scale=False) with the matching window,
    // responses against scipy.signal.freqz:
    //  - coefficients within 2e-7 (the sinc terms are computed in single precision);
    //  - both evaluators on scipy's coefficients: fast sums within 1e-7 dB and the
    //    direct form within 1e-6 dB wherever the level is above -140 dB;
    //  - the designed response within 0.01 dB above -60 dB and 0.2 dB above -100 dB.
    void firDesigns_data()
    {
        QTest::addColumn<QJsonObject>("c");
        const QJsonArray cases = referenceCases("fir_designs.json");
        QVERIFY(!cases.isEmpty());
        for (const QJsonValue &v : cases) {
            const QJsonObject c = v.toObject();
            QTest::addRow("%s %s N %d %g/%g Hz A %g", windowNames[c["window"].toInt()],
                          firTypeNames[c["type"].toInt()], c["order"].toInt(), c["f1"].toDouble(),
                          c["f2"].toDouble(), c["attenuation"].toDouble())
                << c;
        }
    }
    void firDesigns()
    {
        QFETCH(QJsonObject, c);
        FirDesignParams p;
        p.window = quint8(c["window"].toInt());
        p.filterType = quint8(c["type"].toInt());
        p.f1Hz = float(c["f1"].toDouble());
        p.f2Hz = float(c["f2"].toDouble());
        p.attenuationDb = float(c["attenuation"].toDouble());
        p.order = c["order"].toInt();
        const QVector<double> ours = designFir(p);
        const QVector<double> ref = doubles(c["coefficients"]);
        QCOMPARE(ours.size(), ref.size());
        double coefficientError = 0.0;
        for (int i = 0; i < ref.size(); ++i)
            coefficientError = std::max(coefficientError, std::fabs(ours[i] - ref[i]));
        QVERIFY2(coefficientError <= 2e-7, qPrintable(QString::number(coefficientError)));

        QVector<int> freqs;
        for (const QJsonValue &x : c["frequencies"].toArray())
            freqs.append(x.toInt());
        QVector<double> freqsD;
        for (int f : freqs)
            freqsD.append(f);
        const QVector<double> refDb = doubles(c["db"]);

        const LevelError fast = levelError(firResponseLevels(ref.constData(), ref.size(), freqs), refDb, -140.0);
        QVERIFY2(fast.above <= 1e-7, qPrintable(describe(fast, freqsD)));
        QVector<double> direct;
        for (int f : freqs)
            direct.append(firResponseDirect(ref.constData(), ref.size(), f));
        const LevelError slow = levelError(direct, refDb, -140.0);
        QVERIFY2(slow.above <= 1e-6, qPrintable(describe(slow, freqsD)));

        const QVector<double> designed = firResponseLevels(ours.constData(), ours.size(), freqs);
        const LevelError passband = levelError(designed, refDb, -60.0);
        QVERIFY2(passband.above <= 0.01, qPrintable(describe(passband, freqsD)));
        const LevelError deep = levelError(designed, refDb, -100.0);
        QVERIFY2(deep.above <= 0.2, qPrintable(describe(deep, freqsD)));
    }

    // With I0 summed to convergence a 100 dB Kaiser design at N 256 reaches
    // about -104 dB in its stop band (the truncated 1 + (x/2)^2 stops near -52 dB).
    void kaiserReachesItsAttenuation()
    {
        FirDesignParams p;
        p.window = FirWindow::Kaiser;
        p.filterType = FirType::LowPass;
        p.f1Hz = 4000.0f;
        p.attenuationDb = 100.0f;
        p.order = 256;
        const QVector<double> h = designFir(p);
        QVector<int> stopBand;
        for (int f = 5000; f <= 24000; f += 7)
            stopBand.append(f);
        const QVector<double> levels = firResponseLevels(h.constData(), h.size(), stopBand);
        const double worst = *std::max_element(levels.begin(), levels.end());
        QVERIFY2(worst < -100.0 && worst > -110.0, qPrintable(QString::number(worst)));
    }
};

QTEST_APPLESS_MAIN(TestReference)
#include "tst_reference.moc"

// The FIR response page on its own: what its view is told to draw for each
// mode and message, the bounds of the record's tables, and the coefficient
// files it writes.

#include "pages/firpagetestsupport.h"
#include "pages/fir/firgraphview.h"

#include "core/commandids.h"
#include "dsp/firdesign.h"
#include "widgets/dfirdrawview.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace FirTest;

namespace {

// The value tells the page which field changed, such as FIR_MODE or 90 for the floor. The key is
// not part of this struct: tests pass it to onMessageHandle separately.
MessageCtl msg(TypeNumCH ch, int value, int command = CMD_FIR)
{
    MessageCtl m;
    m.command = quint16(command);
    m.channel = ch;
    m.value = value;
    return m;
}

// Changes the record only; the page learns of it when a test calls setChannel or sends a message.
// Several tests rely on this gap to prove that nothing was redrawn.
void setDesign(TypeNumCH ch, int mode, int taps = 320)
{
    AllData::Guard guard;
    FirBlock &f = fir(ch);
    f.mode = quint8(mode);
    f.lowFreq = 1200;
    f.highFreq = 6000;
    f.window = 6;
    f.attenuation = 70;
    f.taps = quint16(taps);
}

// Fills the whole table whatever coefCount says, so a count past its end can be tested against
// known values. Entry k is (k + 1) / 1024, which a float holds exactly.
void setTable(TypeNumCH ch, int coefCount)
{
    AllData::Guard guard;
    FirBlock &f = fir(ch);
    f.mode = 5;
    f.coefCount = quint16(coefCount);
    for (int k = 0; k < ModelLimits::coefficientsPerOutput; ++k)
        f.coefficients[k] = float(k + 1) / 1024.0f;
}

// Returns a marker line rather than failing, so the caller's comparison shows the cause. The last
// LF is cut before the split: "a\nb\n" gives two lines, not two and an empty one. An empty file
// counts as lacking the final LF.
QStringList fileLines(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {QStringLiteral("<unreadable>")};
    const QByteArray all = f.readAll();
    if (!all.endsWith('\n'))
        return {QStringLiteral("<no final LF>")};
    return QString::fromLatin1(all.left(all.size() - 1)).split('\n');
}

} // namespace

// Each test puts values into the shared record, makes the page look at them through setChannel,
// onMessageHandle or onFirSave, and then reads the response view's model, its plot geometry or the
// written file. No pixels are compared.
class TestFirGraphView : public QObject
{
    Q_OBJECT

    std::unique_ptr<FirGraphView> page;

    const FirResponseModel &model() const { return page->responseView()->model(); }

private slots:
    void initTestCase() { registerMessageTypes(); }

    void init()
    {
        // The record is static and outlives a test, so it is reset before the new page is built on
        // it.
        resetModel();
        page.reset(new FirGraphView);
        page->resize(700, 300);
    }
    void cleanup() { page.reset(); }

    void form()
    {
        QCOMPARE(page->objectName(), QStringLiteral("FirGraphView"));
        QCOMPARE(page->windowTitle(), QStringLiteral("Form"));
        QCOMPARE(page->responseView()->objectName(), QStringLiteral("widget"));
        QCOMPARE(page->shownChannel(), (TypeNumCH{0, 0}));
    }

    void bypassMode()
    {
        // A designed filter comes first, so the bypass seen below is a change and not the state of
        // a new page.
        setDesign(output3, 2);
        page->setChannel(output3);
        QVERIFY(!model().bypass());
        setDesign(output3, 0);
        // Showing the same output again must read the record again; an early return for an
        // unchanged channel would break this.
        page->setChannel(output3);
        QVERIFY(model().bypass());
        QVERIFY(page->responseView()->isRedrawEnabled());
    }

    void designModes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("low pass") << 1;
        QTest::newRow("high pass") << 2;
        QTest::newRow("band pass") << 3;
        QTest::newRow("band stop") << 4;
    }
    void designModes()
    {
        QFETCH(int, mode);
        // Starting from bypass makes the checks below depend on the second setChannel.
        setDesign(output5, 0);
        page->setChannel(output5);
        setDesign(output5, mode, 448);
        page->setChannel(output5);
        QCOMPARE(page->shownChannel(), output5);
        QVERIFY(!model().bypass());
        QVERIFY(!model().imported());
        const FirDesignParams &p = model().params();
        // The design's types count from 0 while modes count from 1, with 0 for bypass: low pass 1
        // becomes 0 and band stop 4 becomes 3.
        QCOMPARE(int(p.filterType), mode - 1);
        QCOMPARE(p.f1Hz, 1200.0f);
        QCOMPARE(p.f2Hz, 6000.0f);
        QCOMPARE(int(p.window), 6);
        QCOMPARE(p.attenuationDb, 70.0f);
        QCOMPARE(p.order, 448);
        QVERIFY(page->responseView()->isRedrawEnabled());
    }

    void coefficientTable()
    {
        setTable(output3, 300);
        page->setChannel(output3);
        QVERIFY(!model().bypass());
        QVERIFY(model().imported());
        QCOMPARE(model().coefficientCount(), 300);
        QCOMPARE(model().coefficients()[299], double(300.0f / 1024.0f));
    }

    void coefficientTableWithoutValuesIsBypass()
    {
        // Mode 5 with a count of 0 has no response to draw, so the view gets bypass instead of an
        // empty import.
        setTable(output3, 0);
        page->setChannel(output3);
        QVERIFY(model().bypass());
    }

    // Counts and taps from the device or a file beyond the tables: the
    // record holds 600 values, the view at most 1025.
    void storedCountsBeyondTheTables()
    {
        setTable(output3, 60000);
        page->setChannel(output3);
        QCOMPARE(model().coefficientCount(), ModelLimits::coefficientsPerOutput);
        // 65535 is the largest number the 16-bit field holds.
        setDesign(output3, 1, 65535);
        page->setChannel(output3);
        QCOMPARE(model().order(), firMaxOrder);

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QSignalSpy results(page.get(), &FirGraphView::sigFirSaveResult);
        page->onFirSave(dir.filePath("big.csv"));
        QCOMPARE(results.size(), 1);
        QVERIFY(results.first().at(1).toBool());
        // The file is bounded as well: the stored 65535 taps do not decide its length.
        QCOMPARE(fileLines(dir.filePath("big.csv")).size(), firMaxCoefficients);
    }

    void inputsAreStoredButNotDrawn()
    {
        setDesign(output1, 3);
        page->setChannel(output1);
        const FirDesignParams before = model().params();
        page->setChannel(TypeNumCH{0, 2});
        QCOMPARE(page->shownChannel(), (TypeNumCH{0, 2}));
        // The record now says low pass, type 0, while the plot still holds band pass, type 2, so
        // either message below would show if it caused a redraw.
        setDesign(output1, 1);
        page->onMessageHandle(QStringLiteral("UI_SENDFIR"), msg(output1, FIR_MODE));
        page->onMessageHandle(QStringLiteral("UI_SENDFIR"), msg(TypeNumCH{0, 2}, FIR_MODE));
        QCOMPARE(int(model().params().filterType), int(before.filterType));
        page->setChannel(TypeNumCH{0xFD, 0});
        QCOMPARE(int(model().params().filterType), int(before.filterType));
    }

    void messagesForTheShownOutputOnly()
    {
        setDesign(output3, 1);
        setDesign(output5, 4);
        page->setChannel(output3);
        page->onMessageHandle(QStringLiteral("UI_SENDFIR"), msg(output5, FIR_MODE));
        // Still low pass; taking output5's mode 4 would have given 3.
        QCOMPARE(int(model().params().filterType), 0);
        {
            AllData::Guard guard;
            fir(output3).mode = 2;
            fir(output3).taps = 512;
        }
        // Any value but the floor and the staged import redraws from the record;
        // the command and the key play no part.
        page->onMessageHandle(QStringLiteral("UI_FIR"), msg(output3, CMD_FIR, CMD_BULK));
        QCOMPARE(int(model().params().filterType), 1);
        QCOMPARE(model().params().order, 512);
    }

    // The plot's floor is the shown output's: taken when the output is
    // shown, whichever output was shown before, and moved by the floor
    // announcement of that output only; an input shown keeps it.
    void floorOfTheShownOutput()
    {
        const auto floorDb = [this] { return page->responseView()->plotGeometry().minDb; };
        const auto storeFloor = [](TypeNumCH ch, int dB) {
            AllData::Guard guard;
            // The floor is a signed byte kept in an unsigned field: -72 is stored as 0xB8.
            fir(ch).attenuationIndex = quint8(qint8(dB));
        };
        storeFloor(output3, -72);
        storeFloor(output5, -32);
        setDesign(output3, 1);
        // Output5 is in bypass, which shows that the floor is taken without a filter to draw.
        setDesign(output5, 0);
        page->setChannel(output3);
        QCOMPARE(floorDb(), -72);
        page->setChannel(output5);
        QCOMPARE(floorDb(), -32);
        page->setChannel(output3);
        QCOMPARE(floorDb(), -72);

        // The record already holds -48 when output5's announcement arrives, so a page that ignored
        // the channel would fail the next check.
        storeFloor(output3, -48);
        page->onMessageHandle(QStringLiteral("UI_SENDFIR"), msg(output5, 90));
        QCOMPARE(floorDb(), -72);
        page->onMessageHandle(QStringLiteral("UI_SENDFIR"), msg(output3, 90));
        QCOMPARE(floorDb(), -48);

        page->setChannel(TypeNumCH{ChannelIndex::typeInput, 2});
        QCOMPARE(floorDb(), -48);
    }

    void stagedImportDrawn()
    {
        setDesign(output5, 0);
        page->setChannel(output5);
        {
            AllData::Guard guard;
            // The staging arrays are indexed from 0, so output5 is entry 4.
            AllData::firImportCount[4] = 257;
            // A single 1.0 in the middle of 257 values, with 128 zeros on each side.
            for (int k = 0; k < 257; ++k)
                AllData::firImportCoefficients[4][k] = k == 128 ? 1.0 : 0.0;
        }
        // This value makes the page draw the staged import. The record still says bypass, so a
        // redraw from the record would fail the checks.
        page->onMessageHandle(QStringLiteral("UI_SENDFIR"), msg(output5, CMD_FIR_COEFFS));
        QVERIFY(!model().bypass());
        QVERIFY(model().imported());
        QCOMPARE(model().coefficientCount(), 257);
        QCOMPARE(model().coefficients()[128], 1.0);
        QVERIFY(page->responseView()->isRedrawEnabled());
    }

    // A Write's report request reaches the page with the write's key; its
    // value is a ticket, not a field: nothing is redrawn.
    void writeReportDrawsNothing()
    {
        setDesign(output3, 1, 320);
        page->setChannel(output3);
        setDesign(output3, 2, 480);
        // 90 would be the floor in an ordinary message; here the command must be looked at before
        // the value.
        page->onMessageHandle(QStringLiteral("UI_FIR"), msg(output3, 90, CMD_WRITE_REPORT));
        page->onMessageHandle(QStringLiteral("UI_FIR"), msg(output3, 7, CMD_WRITE_REPORT));
        QCOMPARE(model().params().order, 320);
        QCOMPARE(int(model().params().filterType), 0);
    }

    void saveWritesTapsLines()
    {
        {
            AllData::Guard guard;
            FirBlock &f = fir(output3);
            f.mode = 5;
            f.coefCount = 300;
            // Taps, not coefCount, sets the number of lines: three are written although the table
            // counts 300.
            f.taps = 3;
            f.coefficients[0] = 0.5f;
            f.coefficients[1] = -0.25f;
            f.coefficients[2] = 0.0f;
        }
        page->setChannel(output3);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QSignalSpy results(page.get(), &FirGraphView::sigFirSaveResult);
        const QString path = dir.filePath("coefficients.txt");
        page->onFirSave(path);
        // 0.5 and -0.25 are exact in binary, so their 18 decimals carry no rounding digits.
        QCOMPARE(fileLines(path), (QStringList{"0.500000000000000000", "-0.250000000000000000", "0.000000000000000000"}));
        QCOMPARE(results.first().at(0).toString(), path);
        QVERIFY(results.first().at(1).toBool());
    }

    void designedTapsExported()
    {
        setDesign(output3, 1, 512);
        page->setChannel(output3);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        page->onFirSave(dir.filePath("d.csv"));
        const QStringList lines = fileLines(dir.filePath("d.csv"));
        QCOMPARE(lines.size(), 512);
        // Plain decimals only, with no exponent even for very small values.
        const QRegularExpression fixed(QStringLiteral("^-?[0-9]+\\.[0-9]{18}$"));
        for (const QString &line : lines)
            QVERIFY2(fixed.match(line).hasMatch(), qPrintable(line));
        std::vector<double> h(513);
        page->responseView()->getFirData(h.data(), 513);
        QCOMPARE(lines[256].toDouble(), h[256]);
    }

    void saveFailures()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QSignalSpy results(page.get(), &FirGraphView::sigFirSaveResult);
        setDesign(output3, 1);
        page->setChannel(output3);
        // A folder that already has the file's name makes opening the file fail.
        QVERIFY(QDir(dir.path()).mkdir("taken.csv"));
        page->onFirSave(dir.filePath("taken.csv"));
        page->onFirSave(dir.filePath("no/such/folder.csv"));
        page->setChannel(TypeNumCH{0, 1});  // an input holds no FIR
        page->onFirSave(dir.filePath("input.csv"));
        // Each attempt reports exactly once, also when it fails before a file is opened.
        QCOMPARE(results.size(), 3);
        for (const QList<QVariant> &r : results)
            QVERIFY(!r.at(1).toBool());
        // A failed save leaves nothing behind: no partial file and no newly made folder.
        QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"taken.csv"});
    }
};

QTEST_MAIN(TestFirGraphView)
#include "tst_firgraphview.moc"

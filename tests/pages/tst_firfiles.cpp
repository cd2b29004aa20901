// Import and export of the FIR page, with the response page connected as
// the main window connects them: hostile files get their box and change
// nothing; accepted ones are staged, shown and announced; exports write
// three files atomically and report once.

#include "pages/firpagetestsupport.h"
#include "pages/fir/firgraphview.h"
#include "pages/fir/firview.h"

#include "core/changeduringread.h"
#include "core/commandids.h"
#include "core/firimportstaging.h"
#include "widgets/dfirdrawview.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <clocale>
#include <functional>
#include <sys/stat.h>

using namespace FirTest;

namespace {

using Maker = std::function<QString(const QDir &)>;

// Returns the full path, or an empty string if the file could not be opened or written whole. The
// file is closed when f goes out of scope, so its contents are on disk before the page reads them.
QString write(const QDir &dir, const QString &name, const QByteArray &bytes)
{
    QFile f(dir.filePath(name));
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return QString();
    return f.fileName();
}

// The line end stands between values, not after the last one. values(300) is therefore 300 * 5 +
// 299 = 1799 bytes, the number the rows at the size limit subtract.
QByteArray values(int n, const QByteArray &lineEnd = "\n", const QByteArray &value = "0.125")
{
    QByteArray out;
    for (int i = 0; i < n; ++i)
        out += value + (i + 1 < n ? lineEnd : QByteArray());
    return out;
}

// The bytes are captured by value, because the maker runs in the test function, long after the
// data function's temporaries are gone.
Maker textFile(const QByteArray &bytes)
{
    return [bytes](const QDir &dir) { return write(dir, QStringLiteral("c.csv"), bytes); };
}

// Builds the 17 bytes of a parameter file: 6 of header, the channel twice, then mode at 8, taps at
// 9, window at 11, low frequency at 12, high at 14 and attenuation at 16. Two-byte values go high
// byte first, so 320 taps become 01 40. The channel counts from 0: 2 is output 3.
QByteArray record(int mode, int taps, int window, int low, int high, int att, int channel = 2)
{
    QByteArray r = QByteArray::fromHex("e1f0f1f2d401");
    r.append(char(channel)).append(char(channel)).append(char(mode));
    r.append(char(taps >> 8)).append(char(taps)).append(char(window));
    r.append(char(low >> 8)).append(char(low)).append(char(high >> 8)).append(char(high)).append(char(att));
    return r;
}

// What the import of an output must leave alone when it refuses a file.
struct Snapshot
{
    int count = 0;
    double first = 0, last = 0;
    QByteArray buffer;
    quint8 mode = 0;
    quint16 coefCount = 0, taps = 0;
    qint32 lowFreq = 0;
    float coefficient = 0;

    static Snapshot of(TypeNumCH ch)
    {
        // One guard covers the whole copy, so the staged values, the buffer and the record belong
        // to the same moment.
        AllData::Guard guard;
        Snapshot s;
        const int k = ch.number;
        s.count = AllData::firImportCount[k];
        s.first = AllData::firImportCoefficients[k][0];
        // Index 599 lies beyond the longest accepted table of 513 values, so a change there shows
        // a write past the imported count.
        s.last = AllData::firImportCoefficients[k][599];
        s.buffer = AllData::firCoefBuffers[k];
        s.mode = fir(ch).mode;
        s.coefCount = fir(ch).coefCount;
        s.taps = fir(ch).taps;
        s.lowFreq = fir(ch).lowFreq;
        s.coefficient = fir(ch).coefficients[0];
        return s;
    }
    // Exact comparison of the floating-point members is right, since they are copied and never
    // computed.
    bool operator==(const Snapshot &o) const
    {
        return count == o.count && first == o.first && last == o.last && buffer == o.buffer && mode == o.mode
            && coefCount == o.coefCount && taps == o.taps && lowFreq == o.lowFreq && coefficient == o.coefficient;
    }
};

} // namespace

// QTest columns need a metatype for their type. The macro has to stand at global scope, outside
// the anonymous namespace that holds Maker.
Q_DECLARE_METATYPE(Maker)

class TestFirFiles : public QObject
{
    Q_OBJECT

    std::unique_ptr<FirView> page;
    std::unique_ptr<FirGraphView> graph;
    // Records what the page announces through sigDataChange. Tests clear it just before the click,
    // so that messages from selecting an output are not counted.
    std::unique_ptr<QSignalSpy> spy;
    std::unique_ptr<BoxRecorder> boxes;
    std::unique_ptr<ChooserAnswer> chooser;
    std::unique_ptr<QTemporaryDir> dir;

    QList<Message> sent() const { return messages(*spy); }
    QToolButton *button(const char *name) const { return page->findChild<QToolButton *>(name); }
    // The reference belongs to the current response page and ends with it in cleanup().
    const FirResponseModel &model() const { return graph->responseView()->model(); }

    // An output in coefficient mode with an earlier import staged.
    void previousImport(TypeNumCH ch)
    {
        // Mode 5 makes the page's Import button take coefficient files instead of parameter files,
        // so this has to run before setChannel() and the click.
        AllData::Guard guard;
        fir(ch).mode = 5;
        fir(ch).coefCount = 260;
        fir(ch).coefficients[0] = 0.75f;
        AllData::firImportCount[ch.number] = 260;
        AllData::firImportCoefficients[ch.number][0] = 0.75;
        // A marker beyond the 260 staged values: an accepted import must leave it alone too, as it
        // writes only as many values as the file has.
        AllData::firImportCoefficients[ch.number][599] = -3.0;
        // The staged buffer in its device form: the count 260 as 01 04, then 260 * 4 = 1040 bytes
        // of coefficients. The repeated filler byte makes any rewriting visible.
        AllData::firCoefBuffers[ch.number] = QByteArray::fromHex("0104") + QByteArray(1040, '\x22');
    }

    QStringList dirEntries() const { return QDir(dir->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries); }

private slots:
    // Runs once before the first init(), since a QSignalSpy can record only arguments whose types
    // are registered.
    void initTestCase() { registerMessageTypes(); }

    void init()
    {
        // The model is reset before the pages are built, so that neither starts from what the
        // previous test left.
        resetModel();
        page.reset(new FirView);
        graph.reset(new FirGraphView);
        graph->resize(700, 300);
        // As the main window connects them; the hub hands both keys to the
        // response page.
        connect(page.get(), &FirView::sigFirSave, graph.get(), &FirGraphView::onFirSave);
        // The way back of an export: the page asks with sigFirSave, the response page writes the
        // files and answers here, and the page then shows its box.
        connect(graph.get(), &FirGraphView::sigFirSaveResult, page.get(), &FirView::onFirSaveResult);
        connect(page.get(), &FirView::sigDataChange, graph.get(), &FirGraphView::onMessageHandle);
        // The spy attaches to the page object, so it has to be made after it, and anew for each
        // test.
        spy.reset(new QSignalSpy(page.get(), &FirView::sigDataChange));
        boxes.reset(new BoxRecorder);
        chooser.reset(new ChooserAnswer);
        dir.reset(new QTemporaryDir);
        QVERIFY(dir->isValid());
    }

    void cleanup()
    {
        // Torn down in reverse: the chooser, the box recorder and the spy go before the pages they
        // watch or serve, and the directory goes last, when nothing can use its files any more.
        chooser.reset();
        boxes.reset();
        spy.reset();
        graph.reset();
        page.reset();
        dir.reset();
    }

    void refusedCoefficientFiles_data()
    {
        QTest::addColumn<Maker>("make");
        QTest::addColumn<QString>("box");
        const QString error = QStringLiteral("Data Error!");
        // Only refusals that can be pinned to one line carry this second line of text; the others
        // show the plain error.
        const auto lineBox = [&error](int line) {
            return error + QStringLiteral("\nLine %1 holds no coefficient.").arg(line);
        };
        // resize() extends the file without writing its blocks, so 2 GiB cost no disk space. The
        // start is a valid table of 300 values, which leaves the size as the reason to refuse.
        QTest::newRow("sparse 2 GiB") << Maker([](const QDir &d) {
            QFile f(d.filePath("huge.csv"));
            return f.open(QIODevice::WriteOnly) && f.write(values(300)) > 0 && f.resize(qint64(2) << 30)
                       ? f.fileName() : QString();
        }) << error;
        // A valid file but for its size: the last value followed by blanks.
        QTest::newRow("1 MiB and a byte") << textFile(values(300) + QByteArray((1 << 20) - 1799 + 1, ' ')) << error;
        // Opening a FIFO for reading normally blocks until a writer comes, and none does here. An
        // import that opened it that way would hang the page instead of showing the box.
        QTest::newRow("FIFO") << Maker([](const QDir &d) {
            const QString p = d.filePath("fifo.csv");
            return ::mkfifo(QFile::encodeName(p).constData(), 0600) == 0 ? p : QString();
        }) << error;
        QTest::newRow("directory")
            << Maker([](const QDir &d) { return d.mkdir("dir.csv") ? d.filePath("dir.csv") : QString(); }) << error;
        // This device reports no useful size and never ends, so neither a size check nor reading
        // to the end would settle it.
        QTest::newRow("device") << Maker([](const QDir &) { return QStringLiteral("/dev/zero"); }) << error;
        QTest::newRow("missing") << Maker([](const QDir &d) { return d.filePath("missing.csv"); }) << error;
        QTest::newRow("NUL") << textFile(values(300) + QByteArray(1, '\0') + values(10)) << error;
        QTest::newRow("nan") << textFile(values(100) + "\nnan\n" + values(200)) << lineBox(101);
        QTest::newRow("inf") << textFile(values(100) + "\ninf\n" + values(200)) << lineBox(101);
        // 1e39 is finite as a double but beyond the largest 32-bit float, about 3.4e38, and the
        // device gets 32-bit floats.
        QTest::newRow("1e39") << textFile(values(100) + "\n1e39\n" + values(200)) << lineBox(101);
        QTest::newRow("-1e39") << textFile(values(100) + "\n-1e39\n" + values(200)) << lineBox(101);
        QTest::newRow("letters") << textFile(values(100) + "\nvalue\n" + values(200)) << lineBox(101);
        // A carriage return alone does not end a line, so the 300 values do not count as 300
        // lines.
        QTest::newRow("lone CR") << textFile(values(300, "\r")) << error;
        // These two rows stand just outside the accepted range of 257 to 513 values. The missing
        // final line feed matters: with one, 256 lines count as 257 and are accepted.
        QTest::newRow("256 values") << textFile(values(256)) << error;
        QTest::newRow("514 values") << textFile(values(514)) << error;
        QTest::newRow("empty") << textFile(QByteArray()) << error;
        // A table of zeros would silence the output.
        QTest::newRow("all zeros") << textFile(values(300, "\n", "0")) << error;
        // 1 or 1.1: the other lines do not tell.
        QTest::newRow("an English table's integer row")
            << textFile(values(150, "\n", "0.125,0.25") + "\n1,1\n" + values(149, "\n", "0.125,0.25"))
            << error + QStringLiteral("\nLine 151: its comma may be a decimal comma or a column separator.");
        // 1e-60 is not zero as a double but falls below the smallest 32-bit float, so the table is
        // all zeros once converted. The check must look at the converted values.
        QTest::newRow("all zero as 32-bit floats") << textFile(values(300, "\r\n", "1e-60")) << error;
        // Thousands marks, as spreadsheets write them: the line in doubt is
        // named, not a line that is fine.
        QTest::newRow("an English column's quoted thousands")
            << textFile(values(150, "\n", "0.125") + "\n\"1,500\"\n" + values(149, "\n", "0.125"))
            << error + QStringLiteral("\nLine 151: its comma may be a decimal comma or a thousands mark.");
        QTest::newRow("a German column's thousands and decimal")
            << textFile(values(5, "\n", "0,0015") + "\n1.234,5\n" + values(294, "\n", "0,0015"))
            << error + QStringLiteral("\nLine 6: its point may be a decimal point or a thousands mark.");
        // C2 A0 is the no-break space in UTF-8. The literal is split after it because a hex escape
        // would otherwise take in the digits that follow.
        QTest::newRow("a German column's no-break thousands space")
            << textFile(values(150, "\n", "0,0015") + "\n1\xC2\xA0" "234,5\n" + values(149, "\n", "0,0015"))
            << error + QStringLiteral("\nLine 151: its space may be a thousands mark.");
        QTest::newRow("a Swiss column's thousands apostrophe")
            << textFile(values(150, "\n", "0.125") + "\n1'234.5\n" + values(149, "\n", "0.125"))
            << error + QStringLiteral("\nLine 151: its apostrophe may be a thousands mark.");
        // Read by its first column alone this would be an acceptable table of the values 1 to 512,
        // so the count and the number format cannot refuse it.
        QTest::newRow("an index beside the values") << Maker([](const QDir &d) {
            QByteArray text;
            for (int i = 1; i <= 512; ++i)
                text += QByteArray::number(i) + ",0.001\n";
            return write(d, "indexed.csv", text);
        }) << error + QStringLiteral("\nThe first column counts the lines: it holds no coefficients.");
    }
    void refusedCoefficientFiles()
    {
        QFETCH(Maker, make);
        QFETCH(QString, box);
        chooser->path = make(QDir(dir->path()));
        // An empty path would act as a cancelled chooser, so a maker that failed has to stop the
        // test here.
        QVERIFY(!chooser->path.isEmpty());
        previousImport(output3);
        page->setChannel(output3);
        graph->setChannel(output3);
        // Taken after both pages have switched to the output, so that anything the switch itself
        // changes is not blamed on the import.
        const Snapshot before = Snapshot::of(output3);
        const int drawnBefore = model().coefficientCount();
        spy->clear();

        button("toolButton_Import")->click();

        // The list comparison also proves that there was exactly one box.
        QCOMPARE(boxes->texts(), QStringList{box});
        QCOMPARE(boxes->shown.first().title, QStringLiteral("Form"));
        QVERIFY(Snapshot::of(output3) == before);
        QVERIFY(sent().isEmpty());
        QCOMPARE(model().coefficientCount(), drawnBefore);
        // The label still shows the earlier import: 260 staged coefficients are 259 taps.
        QCOMPARE(page->findChild<QLabel *>("label_tap")->text(), QStringLiteral("Taps = 259"));
        // In mode 5 the chooser offers text files. The one-element lists also show that it was
        // opened once.
        QCOMPARE(chooser->filters, QStringList{"Ember Files(*.txt *.csv)"});
        QCOMPARE(chooser->captions, QStringList{"Open Data"});
        QCOMPARE(chooser->directories, QStringList{"data"});
    }

    void acceptedCoefficientFiles_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("first");
        QTest::addColumn<double>("last");
        QTest::newRow("257 lines") << values(257) << 257 << 0.125 << 0.125;
        // The final line feed opens one more, empty line, which counts as a coefficient of 0: 256
        // lines become 257 values, the last of them 0.
        QTest::newRow("256 lines and a final LF") << values(256) + "\n" << 257 << 0.125 << 0.0;
        QTest::newRow("513 lines") << values(513) << 513 << 0.125 << 0.125;
        QTest::newRow("512 CR LF lines") << values(512, "\r\n") + "\r\n" << 513 << 0.125 << 0.0;
        QTest::newRow("csv lines") << values(300, "\n", "0.25,0.5") << 300 << 0.25 << 0.25;
        // With the decimal comma recognised, "0,000123" is one number and not two columns. The
        // final line end adds the 301st value, 0.
        QTest::newRow("decimal commas") << values(300, "\r\n", "0,000123") + "\r\n" << 301 << 0.000123 << 0.0;
        // One value other than zero is enough to keep a table from being refused as silent. It
        // stands second, so first and last are both 0.
        QTest::newRow("zeros and one value") << "0\n0,5\n" + values(298, "\n", "0") << 300 << 0.0 << 0.0;
        // An empty first line counts as well: 1 + 299 = 300 values, beginning with 0.
        QTest::newRow("empty line first") << "\n" + values(299) << 300 << 0.0 << 0.125;
        QTest::newRow("a byte order mark") << "\xEF\xBB\xBF" + values(300) << 300 << 0.125 << 0.125;
        // 1799 bytes of values and 1048576 - 1799 blanks make exactly 1 MiB, the largest size
        // taken. The blanks follow the last value on its own line, so the count stays 300.
        QTest::newRow("exactly 1 MiB") << values(300) + QByteArray((1 << 20) - 1799, ' ') << 300 << 0.125 << 0.125;
    }
    void acceptedCoefficientFiles()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, count);
        QFETCH(double, first);
        QFETCH(double, last);
        chooser->path = write(QDir(dir->path()), "ok.txt", text);
        previousImport(output5);
        page->setChannel(output5);
        graph->setChannel(output5);
        const Snapshot before = Snapshot::of(output5);
        spy->clear();

        button("toolButton_Import")->click();

        QVERIFY(boxes->shown.isEmpty());
        // The staging arrays count outputs from 0, so output 5 is at index 4.
        QCOMPARE(AllData::firImportCount[4], count);
        QCOMPARE(AllData::firImportCoefficients[4][0], first);
        QCOMPARE(AllData::firImportCoefficients[4][count - 1], last);
        QCOMPARE(AllData::firImportCoefficients[4][599], -3.0);  // beyond n: older contents
        // The buffer is a 2-byte count, high byte first, and then 4 bytes per coefficient: 2 + 4 *
        // 300 = 1202 for 300 values.
        QCOMPARE(AllData::firCoefBuffers[4].size(), 2 + 4 * count);
        QCOMPARE(quint8(AllData::firCoefBuffers[4][0]) * 256 + quint8(AllData::firCoefBuffers[4][1]), count);
        // The record and the device learn of it only on Write.
        QCOMPARE(fir(output5).coefCount, before.coefCount);
        QCOMPARE(fir(output5).coefficients[0], before.coefficient);
        QCOMPARE(sent(), (QList<Message>{sendFir(CMD_FIR, output5, CMD_FIR_COEFFS)}));
        // A filter has one coefficient more than taps, so 257 values show as 256 taps.
        QCOMPARE(page->findChild<QLabel *>("label_tap")->text(), QStringLiteral("Taps = %1").arg(count - 1));
        QCOMPARE(page->findChild<QStackedWidget *>("stackedWidget")->currentIndex(), 1);
        QVERIFY(button("toolButton_Export")->isHidden());
        // The response page drew the staged values.
        QVERIFY(model().imported());
        QCOMPARE(model().coefficientCount(), count);
        QCOMPARE(model().coefficients()[0], first);
    }

    // A spreadsheet's table is staged as its first column says, every value
    // as written: a German table (";" and decimal commas) once became 300
    // zeros and a 1.
    void spreadsheetTablesAreStagedAsWritten_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<double>("centre");
        QTest::addColumn<QByteArray>("centreFloat");  // as the device gets it
        // 150 rows, the centre and 150 more make 301 lines, with the centre at index 150. In the
        // rows with a final line end missing, no empty line adds a value.
        const auto table = [](const QByteArray &row, const QByteArray &centre, const QByteArray &lineEnd) {
            return values(150, lineEnd, row) + lineEnd + centre + lineEnd + values(150, lineEnd, row);
        };
        QTest::newRow("a German two-column table") << table("0,01;0,01", "1,25;1,25", "\r\n") << 1.25 << QByteArray("3fa00000");
        // The second column holds 2,5 in the centre row, so a centre of 1.5 proves that the first
        // column was taken.
        QTest::newRow("tab columns") << table("0,01\t0,01", "1,5\t2,5", "\n") << 1.5 << QByteArray("3fc00000");
        QTest::newRow("CSV UTF-8 of one column") << "\xEF\xBB\xBF" + table("0,01", "-1,25", "\r\n") << -1.25 << QByteArray("bfa00000");
    }
    void spreadsheetTablesAreStagedAsWritten()
    {
        QFETCH(QByteArray, text);
        QFETCH(double, centre);
        QFETCH(QByteArray, centreFloat);
        chooser->path = write(QDir(dir->path()), "table.csv", text);
        previousImport(output5);
        page->setChannel(output5);
        graph->setChannel(output5);
        spy->clear();

        button("toolButton_Import")->click();

        QVERIFY(boxes->shown.isEmpty());
        std::vector<double> expected(301, 0.01);
        expected[150] = centre;
        // Compared exactly: parsing must yield the same double as the literal 0.01, not a value
        // that has passed through a 32-bit float.
        QCOMPARE(FirImportStaging::stagedValues(4), expected);
        QCOMPARE(AllData::firCoefBuffers[4].size(), 2 + 4 * 301);
        // The centre's four bytes begin after the count and 150 coefficients, at 2 + 4 * 150 =
        // 602, high byte first.
        QCOMPARE(AllData::firCoefBuffers[4].mid(2 + 4 * 150, 4).toHex(), centreFloat);
        QCOMPARE(AllData::firCoefBuffers[4].mid(2, 4).toHex(), QByteArray("3c23d70a"));  // 0.01
        QCOMPARE(page->findChild<QLabel *>("label_tap")->text(), QStringLiteral("Taps = 300"));
        QCOMPARE(sent(), (QList<Message>{sendFir(CMD_FIR, output5, CMD_FIR_COEFFS)}));
        // What the response page draws.
        QCOMPARE(model().coefficientCount(), 301);
        QCOMPARE(model().coefficients()[150], centre);
        QCOMPARE(model().coefficients()[0], 0.01);
    }

    // A coefficient file still being written when it is picked is refused
    // with the page's box, not staged cut short.
    void coefficientFileStillBeingWrittenIsRefused()
    {
        // Its first 300 lines would pass as a table of their own.
        const QByteArray firstPart = values(300) + "\n";
        chooser->path = write(QDir(dir->path()), "copying.csv", firstPart);
        previousImport(output3);
        page->setChannel(output3);
        graph->setChannel(output3);
        const Snapshot before = Snapshot::of(output3);
        spy->clear();
        {
            // The change has to be armed before the click and happens while the page reads. With
            // the 200 added values the file has 500 lines, also an acceptable count, so only the
            // change itself can be the reason to refuse.
            const ChangeDuringRead during(chooser->path, ChangeDuringRead::appending(values(200)));
            button("toolButton_Import")->click();
            // Without this check the test would pass for the wrong reason, or fail unclearly, if
            // the file had not been changed during the read.
            QVERIFY(during.changed());
        }
        QCOMPARE(boxes->texts(), QStringList{"Data Error!"});
        QVERIFY(Snapshot::of(output3) == before);
        QVERIFY(sent().isEmpty());
    }

    // The C library reads numbers by LC_NUMERIC, which Qt takes from the
    // environment: a German desktop must still read "0.25" as 0.25.
    void coefficientsUnderGermanLocale()
    {
        // The QByteArray keeps a copy, because a later setlocale() call may overwrite the string
        // that this one returns.
        const QByteArray saved = std::setlocale(LC_ALL, nullptr);
        QVERIFY2(std::setlocale(LC_ALL, "de_DE.UTF-8"), "de_DE.UTF-8 is not available: run tools/install-deps.sh");
        chooser->path = write(QDir(dir->path()), "de.csv", values(300, "\n", "0.25"));
        previousImport(output3);
        page->setChannel(output3);
        button("toolButton_Import")->click();
        // Restored before the first check: a failing QVERIFY returns at once and would leave the
        // German locale to the tests after it.
        std::setlocale(LC_ALL, saved.constData());
        QVERIFY(boxes->shown.isEmpty());
        QCOMPARE(AllData::firImportCoefficients[2][299], 0.25);
        // 3e800000 is 0.25 as a 32-bit float. A parser that stopped at the point would have staged
        // 0.
        QCOMPARE(AllData::firCoefBuffers[2].mid(2, 4), QByteArray::fromHex("3e800000"));
    }

    void refusedParameterFiles_data()
    {
        QTest::addColumn<Maker>("make");
        // A complete record that would be accepted as it is; each row built on it spoils one
        // thing, so that one alone explains the refusal.
        const QByteArray good = record(2, 320, 3, 1500, 9000, 55);
        QTest::newRow("16 bytes") << textFile(good.left(16));
        QTest::newRow("empty") << textFile(QByteArray());
        QTest::newRow("project file header") << textFile(QByteArray(good).replace(4, 1, "\x01"));
        // The length is given explicitly, since a zero byte passed as a C string would be an empty
        // replacement and shorten the record.
        QTest::newRow("an input's record") << textFile(QByteArray(good).replace(5, 1, QByteArray(1, '\0')));
        QTest::newRow("2 GiB") << Maker([good](const QDir &d) {
            QFile f(d.filePath("big.fir"));
            return f.open(QIODevice::WriteOnly) && f.write(good) == 17 && f.resize(qint64(2) << 30) ? f.fileName()
                                                                                                    : QString();
        });
        QTest::newRow("FIFO") << Maker([](const QDir &d) {
            const QString p = d.filePath("fifo.fir");
            return ::mkfifo(QFile::encodeName(p).constData(), 0600) == 0 ? p : QString();
        });
        QTest::newRow("directory") << Maker([](const QDir &d) { return d.mkdir("dir.fir") ? d.filePath("dir.fir") : QString(); });
        QTest::newRow("device") << Maker([](const QDir &) { return QStringLiteral("/dev/zero"); });
    }
    void refusedParameterFiles()
    {
        QFETCH(Maker, make);
        chooser->path = make(QDir(dir->path()));
        QVERIFY(!chooser->path.isEmpty());
        {
            AllData::Guard guard;
            // Any mode but 5 makes Import take a parameter file. The other values differ from
            // those in the file, so a partly applied record would show.
            fir(output5).mode = 1;
            fir(output5).taps = 256;
            fir(output5).lowFreq = 700;
        }
        page->setChannel(output5);
        const Snapshot before = Snapshot::of(output5);
        // A copy of the whole block, needed for the window, high frequency and attenuation, which
        // Snapshot does not hold.
        const FirBlock firBefore = fir(output5);
        spy->clear();
        button("toolButton_Import")->click();
        QCOMPARE(boxes->texts(), QStringList{"Data Error!"});
        QCOMPARE(boxes->shown.first().title, AllData::productTitle);
        QVERIFY(Snapshot::of(output5) == before);
        QCOMPARE(int(fir(output5).window), int(firBefore.window));
        QCOMPARE(fir(output5).highFreq, firBefore.highFreq);
        QCOMPARE(int(fir(output5).attenuation), int(firBefore.attenuation));
        QVERIFY(sent().isEmpty());
        QCOMPARE(page->findChild<QComboBox *>("comboBox_Taps")->currentText(), QStringLiteral("256"));
        QCOMPARE(chooser->filters, QStringList{"Ember Files(*.fir)"});
    }

    // What Export writes, Import takes: values within the page's controls,
    // and values a device holds beyond them.
    void acceptedParameterFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("tapsShown");
        // The order the response page is expected to draw, or -1 where the mode is no filter type
        // of the page and nothing is checked there.
        QTest::addColumn<int>("drawnOrder");
        const QByteArray fromOutput3 = record(4, 480, 6, 1500, 19000, 90, 2);
        QTest::newRow("17 bytes of output 3") << fromOutput3 << "480" << 480;
        // Bytes after the 17th are ignored, up to the same limit of 1 MiB that coefficient files
        // have.
        QTest::newRow("20 bytes") << fromOutput3 + "\xff\xff\xff" << "480" << 480;
        QTest::newRow("1 MiB") << fromOutput3 + QByteArray((1 << 20) - 17, '\0') << "480" << 480;
        QTest::newRow("taps 300") << record(4, 300, 6, 1500, 19000, 90, 2) << "300" << 300;
        // The record and the taps box keep 1100, and only the drawing is held to 1024.
        QTest::newRow("taps 1100") << record(4, 1100, 6, 1500, 19000, 90, 2) << "1100" << 1024;
        QTest::newRow("frequencies 0 and 65535") << record(4, 480, 6, 0, 65535, 90, 2) << "480" << 480;
        QTest::newRow("attenuation 0, window 7") << record(4, 480, 7, 1500, 19000, 0, 2) << "480" << 480;
        QTest::newRow("mode 6") << record(6, 480, 6, 1500, 19000, 90, 2) << "480" << -1;
    }
    void acceptedParameterFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, tapsShown);
        QFETCH(int, drawnOrder);
        chooser->path = write(QDir(dir->path()), "p.fir", bytes);
        {
            AllData::Guard guard;
            fir(output5).mode = 1;
            // The attenuation index is not part of the file, so the import must leave it alone.
            // -48 is stored as 208 in the unsigned field.
            fir(output5).attenuationIndex = quint8(qint8(-48));
        }
        page->setChannel(output5);
        graph->setChannel(output5);
        spy->clear();
        button("toolButton_Import")->click();
        QVERIFY(boxes->shown.isEmpty());
        const FirBlock &f = fir(output5);  // output 5 takes output 3's file
        // The casts matter for bytes of 80 and above, which are negative where char is signed: 480
        // is 01 E0, and 1 * 256 + 224 gives 480 only with E0 taken as unsigned.
        const auto word = [&bytes](int at) { return quint8(bytes[at]) * 256 + quint8(bytes[at + 1]); };
        QCOMPARE(int(f.mode), int(quint8(bytes[8])));
        QCOMPARE(int(f.taps), word(9));
        QCOMPARE(int(f.window), int(quint8(bytes[11])));
        QCOMPARE(f.lowFreq, word(12));
        QCOMPARE(f.highFreq, word(14));
        QCOMPARE(int(f.attenuation), int(quint8(bytes[16])));
        QCOMPARE(f.attenuationIndex, quint8(qint8(-48)));
        // The file names output 3 as its channel, but the values go to the output selected on the
        // page, and output 3 keeps its own.
        QCOMPARE(fir(output3).taps, quint16(0));
        // Exported again, the same values.
        QCOMPARE(AllData::firParamsDump(typeNumToChannel(output5)).mid(8), bytes.mid(8, 9));
        QCOMPARE(sent(), (QList<Message>{sendFir(CMD_BULK, output5, CMD_FIR), uiFir(CMD_BULK, output5, CMD_FIR)}));
        QCOMPARE(page->findChild<QComboBox *>("comboBox_Taps")->currentText(), tapsShown);
        if (drawnOrder < 0)
            return;  // no filter type of the page's
        QVERIFY(button("toolButton_Stop")->isChecked());
        // The response page counts its filter types from 0 without the bypass, so mode 4 is type 3
        // there.
        QCOMPARE(int(model().params().filterType), 3);
        QCOMPARE(model().params().order, drawnOrder);
    }

    void exportWritesThreeFiles_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("paramsName");
        QTest::addColumn<QString>("base");
        // A ".fir" suffix is recognised in either case, kept as typed, and removed to name the
        // other two files. Any other suffix belongs to the name: "fx.bin" gives "fx.bin.fir",
        // "fx.bin.csv" and "fx.bin.txt".
        QTest::newRow("data.fir") << "data.fir" << "data.fir" << "data";
        QTest::newRow("upper case") << "Data.FIR" << "Data.FIR" << "Data";
        QTest::newRow("no suffix") << "fx" << "fx.fir" << "fx";
        QTest::newRow("other suffix") << "fx.bin" << "fx.bin.fir" << "fx.bin";
    }
    void exportWritesThreeFiles()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, paramsName);
        QFETCH(QString, base);
        // The export goes into a subfolder, so that a stray file written beside it can be told
        // apart further down.
        QDir(dir->path()).mkdir("data");
        const QDir folder(dir->filePath("data"));
        chooser->path = folder.filePath(chosen);
        {
            AllData::Guard guard;
            FirBlock &f = fir(output3);
            f.mode = 1;
            f.taps = 256;
            f.lowFreq = 5000;
            f.window = 4;
        }
        page->setChannel(output3);
        graph->setChannel(output3);
        spy->clear();
        button("toolButton_Export")->click();

        QCOMPARE(boxes->texts(), QStringList{QStringLiteral("Data saved！")});
        QCOMPARE(boxes->shown.first().title, QStringLiteral("Form"));
        QCOMPARE(chooser->captions, QStringList{"Save Data"});
        QCOMPARE(chooser->filters, QStringList{"Ember Files(*.fir)"});
        QFile params(folder.filePath(paramsName));
        QVERIFY(params.open(QIODevice::ReadOnly));
        QCOMPARE(params.readAll(), AllData::firParamsDump(typeNumToChannel(output3)));
        QStringList expected{paramsName, base + ".csv", base + ".txt"};
        // QDir sorts names without regard to case by default, so the expected list is sorted the
        // same way before the two are compared.
        expected.sort(Qt::CaseInsensitive);
        // Exactly three names: a temporary file left over from the atomic writing would show up
        // here.
        QCOMPARE(folder.entryList(QDir::Files), expected);
        QFile csv(folder.filePath(base + ".csv")), txt(folder.filePath(base + ".txt"));
        QVERIFY(csv.open(QIODevice::ReadOnly) && txt.open(QIODevice::ReadOnly));
        const QByteArray text = csv.readAll();
        QCOMPARE(txt.readAll(), text);
        QCOMPARE(text.count('\n'), 256);
        QVERIFY(text.endsWith('\n'));
        QCOMPARE(dirEntries(), QStringList{"data"});  // nothing beside the folder
        QVERIFY(sent().isEmpty());
    }

    // The response page last drew output 3's low pass; output 5 is bypassed
    // and is drawn flat. Its export is the pass-through, not output 3's filter.
    void exportOfABypassedOutputIsThePassThrough()
    {
        {
            AllData::Guard guard;
            FirBlock &designed = fir(output3);
            designed.mode = 1;
            designed.taps = 512;
            designed.lowFreq = 1000;
            fir(output5).mode = 0;
            fir(output5).taps = 288;
        }
        // The order matters: output 3 is drawn first so that the response page holds a designed
        // filter when it switches to the bypassed output.
        page->setChannel(output3);
        graph->setChannel(output3);
        page->setChannel(output5);
        graph->setChannel(output5);
        QVERIFY(model().bypass());
        chooser->path = dir->filePath("bypass.fir");
        button("toolButton_Export")->click();
        QCOMPARE(boxes->texts(), QStringList{QStringLiteral("Data saved！")});
        for (const char *name : {"bypass.csv", "bypass.txt"}) {
            QFile file(dir->filePath(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QList<QByteArray> lines = file.readAll().split('\n');
            // split() adds an empty part after the last line feed: 288 lines give 289 parts. The
            // loop below therefore stops before index 288.
            QCOMPARE(lines.size(), 288 + 1);  // 288 lines, each ended
            QCOMPARE(lines.first(), QByteArray("1.000000000000000000"));
            for (int i = 1; i < 288; ++i)
                QCOMPARE(lines.at(i), QByteArray("0.000000000000000000"));
        }
    }

    // A folder where "data.csv" should go: the other two files are written,
    // nothing partial stays, and the one box says so.
    void exportFailure()
    {
        const QDir folder(dir->path());
        // A file cannot replace a folder of the same name, so this write fails even for a user
        // whom file permissions would not stop.
        QVERIFY(folder.mkdir("data.csv"));
        chooser->path = folder.filePath("data.fir");
        {
            AllData::Guard guard;
            fir(output3).mode = 2;
            fir(output3).taps = 288;
        }
        page->setChannel(output3);
        graph->setChannel(output3);
        button("toolButton_Export")->click();
        QCOMPARE(boxes->texts(), QStringList{QStringLiteral("Data Error！")});
        // The failed write does not hold back the others, and the exact list shows that no
        // temporary file was left behind.
        QCOMPARE(folder.entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                 (QStringList{"data.csv", "data.fir", "data.txt"}));
        QVERIFY(QFileInfo(folder.filePath("data.csv")).isDir());
        QVERIFY(QDir(folder.filePath("data.csv")).isEmpty());
    }

    void exportWithoutAResponsePageFails()
    {
        // Nobody receives the request now, so no answer comes back through onFirSaveResult(). The
        // page must treat the silence as a failure and still show one box.
        disconnect(page.get(), &FirView::sigFirSave, graph.get(), &FirGraphView::onFirSave);
        chooser->path = dir->filePath("alone.fir");
        page->setChannel(output3);
        button("toolButton_Export")->click();
        QCOMPARE(boxes->texts(), QStringList{QStringLiteral("Data Error！")});
    }

    void cancelledChoosersDoNothing()
    {
        // An empty path is what a cancelled chooser returns. All three clicks below have to end
        // there without a box, a message or a file.
        chooser->path.clear();
        page->setChannel(output3);
        spy->clear();
        button("toolButton_Export")->click();
        button("toolButton_Import")->click();
        {
            AllData::Guard guard;
            // The first import asked for a parameter file. Switching to mode 5 before the second
            // covers the coefficient chooser as well.
            fir(output3).mode = 5;
        }
        button("toolButton_Import")->click();
        QVERIFY(boxes->shown.isEmpty());
        QVERIFY(sent().isEmpty());
        QVERIFY(dirEntries().isEmpty());
    }
};

// This test builds widgets, so it needs the full application object that QTEST_MAIN creates here,
// and a platform plugin to run on.
QTEST_MAIN(TestFirFiles)
#include "tst_firfiles.moc"

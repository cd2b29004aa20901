// The FIR page and the FIR response page against the device simulator over
// loopback UDP, through the real controller, send stage and communication
// worker. The page messages take the hub's road: "UI_SENDFIR" only to the
// response page, "UI_FIR" to it and to the controller.

#include "core/recordaccess.h"
#include "link/communicationexecute.h"
#include "pages/fir/firgraphview.h"
#include "pages/fir/firview.h"
#include "support/devicetestcase.h"
#include "widgets/dfirdrawview.h"
#include "widgets/filedialogs.h"
#include "widgets/messageboxes.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>

namespace {
// Channel numbers count from 0 within their type, so output 3 carries number 2 and output 5 number
// 4. The frames expected below show the same numbering: d4 01 02 addresses output 3.
const TypeNumCH output3{ChannelIndex::typeOutput, 2};
const TypeNumCH output5{ChannelIndex::typeOutput, 4};

QByteArray hex(const char *text) { return QByteArray::fromHex(text); }

// Leaves out the coefficient count and table, so two blocks that differ only in those still
// compare equal.
bool sameParams(const FirBlock &a, const FirBlock &b)
{
    return a.mode == b.mode && a.taps == b.taps && a.window == b.window && a.lowFreq == b.lowFreq
        && a.highFreq == b.highFreq && a.attenuation == b.attenuation;
}
}

// Each test gets new pages and a new session from init(), while the simulator and the box and file
// hooks serve the whole run. A test sets state on one side, clicks on the page and then reads the
// other side: simFir() for what the device holds, taken for the payloads it received, h->sent for
// what the send stage handled.
class TestFirPages : public DeviceTestCase
{
    Q_OBJECT

    std::unique_ptr<FirView> page;
    std::unique_ptr<FirGraphView> graph;
    QStringList boxes;
    // Both file dialog hooks return this path, so a test sets it before it clicks Import.
    QString chosenFile;
    std::unique_ptr<QTemporaryDir> dir;

    // Returns a copy, so a block fetched before an action keeps its old values for a later
    // comparison.
    FirBlock simFir(TypeNumCH ch) { return device->state().channels[typeNumToChannel(ch)].fir; }

    template <typename T>
    T *child(const char *name) const
    {
        return page->findChild<T *>(QLatin1String(name));
    }

    // Selecting everything makes the first key replace the old text, and Return commits the new
    // one.
    void type(const char *name, const QString &text)
    {
        QLineEdit *e = child<QLineEdit>(name);
        e->selectAll();
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Return);
    }

    // Each page has its own channel setter, so both are called to keep the editor and the plot on
    // the same output.
    void show(TypeNumCH ch)
    {
        page->setChannel(ch);
        graph->setChannel(ch);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(startSimulator());
        MessageBoxes::setHookForTests([this](const MessageBoxes::Request &r) {
            boxes << r.text;
            return QMessageBox::Ok;
        });
        // The lambda reads chosenFile when a dialog is asked for, not now, so one hook serves
        // tests that use different files.
        auto choose = [this](QWidget *, const QString &, const QString &, const QString &) { return chosenFile; };
        FileDialogs::setOpenHookForTests(choose);
        FileDialogs::setSaveHookForTests(choose);
    }

    // The hooks hold a pointer to this object and must not outlive it.
    void cleanupTestCase()
    {
        MessageBoxes::setHookForTests({});
        FileDialogs::setOpenHookForTests({});
        FileDialogs::setSaveHookForTests({});
    }

    void init()
    {
        beginSession(8);
        // An hour in milliseconds. A delayed read during a test would upset the counts of sent
        // frames and of coefficient answers.
        h->core->setFirReadDelay(60 * 60 * 1000);  // only the page's own reads
        // This state is static and outlives a test. Without the reset, coefficients imported by
        // one test could still be there in the next.
        for (int k = 0; k < ModelLimits::outputs; ++k) {
            AllData::Guard guard;
            AllData::firImportCount[k] = 0;
            AllData::firCoefBuffers[k].clear();
        }

        page.reset(new FirView);
        graph.reset(new FirGraphView);
        graph->resize(700, 300);
        connect(page.get(), &FirView::sigFirSave, graph.get(), &FirGraphView::onFirSave);
        connect(graph.get(), &FirGraphView::sigFirSaveResult, page.get(), &FirView::onFirSaveResult);
        // The response page is called directly and first, so it has handled a UI_FIR message
        // before the window's signal passes it on.
        connect(page.get(), &FirView::sigDataChange, this, [this](const QString &key, const MessageCtl &msg) {
            graph->onMessageHandle(key, msg);
            if (key == QLatin1String("UI_FIR"))
                emit h->window.sigDataChange(key, msg);
        });
        // The link's reports reach the page as the bridge and the hub pass them on.
        connect(worker, &CommunicationExecute::sigWriteReport, page.get(), &FirView::onWriteReport);
        boxes.clear();
        dir.reset(new QTemporaryDir);
        QVERIFY(dir->isValid());
    }

    void cleanup()
    {
        // The pages' connections use the session's window and worker, so the pages go before the
        // session ends.
        page.reset();
        graph.reset();
        endSession();
    }

    void writeParameters()
    {
        connectToSimulator();
        show(output3);
        child<QToolButton>("toolButton_Low")->click();
        // The fraction is dropped, not rounded: the device is expected to hold 2500, not 2501.
        type("lineEdit_FLR_Freq_R", "2500.7");
        child<QComboBox>("comboBox_Taps")->setCurrentText(QStringLiteral("512"));
        child<QComboBox>("comboBox_Window_Type")->setCurrentIndex(6);
        type("lineEdit_Atten", "80");
        h->flush();
        // Counted after a flush, so that frames caused by the connection or the edits are not
        // taken for Write's.
        const int sentBeforeWrite = h->sent.size();

        child<QToolButton>("toolButton_write")->click();
        QVERIFY(boxes.isEmpty());  // not before the device has it
        QTRY_COMPARE_WITH_TIMEOUT(boxes, QStringList{"Write successful!"}, 5000);
        QCOMPARE(simFir(output3).taps, quint16(512));  // taken when the box came
        h->flush();
        // The edits stayed local; Write is one frame and its report request.
        QCOMPARE(h->sent.size(), sentBeforeWrite + 2);
        QVERIFY(h->sent.last().pack.isReportRequest());
        const FirBlock sim = simFir(output3);
        QCOMPARE(int(sim.mode), 1);
        QCOMPARE(sim.lowFreq, 2500);
        QCOMPARE(int(sim.window), 6);
        QCOMPARE(int(sim.attenuation), 80);
        for (int i = ChannelIndex::firstOutput; i < ChannelIndex::generator; ++i)
            QVERIFY(sameParams(device->state().channels[i].fir, AllData::channels[i].fir));
        // Only the first eight bytes of the block write are compared; the loop above has already
        // checked the values it carries.
        QCOMPARE(taken.last().left(8), hex("f200e1f0f1f2d401"));
        // The response page follows the record.
        QCOMPARE(graph->responseView()->model().params().order, 512);
    }

    // A file exported from output 3, imported while output 5 is shown.
    void parameterFileImport()
    {
        connectToSimulator();
        QByteArray record = hex("e1f0f1f2d4010202");
        // Numbers are stored high byte first: 01e0 is 480, 05dc is 1500 and 4a38 is 19000.
        record += hex("04" "01e0" "05" "05dc" "4a38" "5a");  // band stop, 480 taps, blackman, 1500..19000, 90 dB
        QFile file(dir->filePath("out3.fir"));
        // Eight header bytes and nine parameter bytes (1 + 2 + 1 + 2 + 2 + 1) make 17.
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(record) == 17);
        file.close();
        chosenFile = file.fileName();
        show(output5);
        // The file's header names output 3 (01 02). Its parameters must still land on the output
        // shown, so output 3 is compared with this copy at the end.
        const FirBlock before3 = simFir(output3);

        child<QToolButton>("toolButton_Import")->click();
        QVERIFY(boxes.isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(simFir(output5).taps == 480, 5000);
        const FirBlock sim = simFir(output5);
        QCOMPARE(int(sim.mode), 4);
        QCOMPARE(int(sim.window), 5);
        QCOMPARE(sim.lowFreq, 1500);
        QCOMPARE(sim.highFreq, 19000);
        QCOMPARE(int(sim.attenuation), 90);
        QVERIFY(sameParams(simFir(output3), before3));
    }

    void coefficientImportAndWrite()
    {
        {
            // A reference into the device's state, unlike the copy from simFir(). It is set before
            // connecting, so the program meets a device that already holds a table.
            FirBlock &sim = device->state().channels[typeNumToChannel(output3)].fir;
            sim.mode = 5;
            sim.coefCount = 260;
        }
        connectToSimulator();
        show(output3);
        // "External filter" reads the device's table.
        child<QToolButton>("toolButton_EX_FIR")->click();
        QTRY_VERIFY_WITH_TIMEOUT(dataChanges(CMD_FIR_COEFFS) == 1, 5000);
        QVERIFY(taken.contains(hex("ffd40102")));
        QCOMPARE(RecordAccess::read(typeNumToChannel(output3), &ChannelRecord::fir,
                                    [](const FirBlock &fir) { return int(fir.coefCount); }),
                 260);

        QByteArray text;
        std::vector<float> expected;
        for (int i = 0; i < 300; ++i) {
            // Runs from -0.29296875 at i = 0 upwards. The expected value goes through the same
            // 12-decimal text as the file, so both sides carry the same rounding.
            const double v = (i - 150) / 512.0 + 1e-7 * i;
            text += QByteArray::number(v, 'f', 12) + "\r\n";
            expected.push_back(float(QByteArray::number(v, 'f', 12).toDouble()));
        }
        expected.push_back(0.0f);  // the empty last line
        QFile file(dir->filePath("coefficients.csv"));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(text) == text.size());
        file.close();
        chosenFile = file.fileName();
        child<QToolButton>("toolButton_Import")->click();
        QVERIFY(boxes.isEmpty());
        // The 300 lines each end in a line break, which leaves an empty last line that reads as 0:
        // 301 coefficients.
        QCOMPARE(graph->responseView()->model().coefficientCount(), 301);
        // Marks where Write's own frames begin, behind those of the connection and the table read.
        const int before = taken.size();

        child<QToolButton>("toolButton_write")->click();
        QVERIFY(boxes.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(boxes, QStringList{"Write successful!"}, 5000);
        QCOMPARE(simFir(output3).coefCount, quint16(301));  // both frames taken when the box came
        const FirBlock sim = simFir(output3);
        QCOMPARE(int(sim.mode), 5);
        for (int i = 0; i < 301; ++i)
            QCOMPARE(sim.coefficients[i], expected[size_t(i)]);
        QCOMPARE(taken.mid(before).first(), hex("d401" "0102" "05"));  // mode 5 of output 3
        // The table follows the mode frame; its count 012d is 301.
        QCOMPARE(taken.mid(before).last().left(6), hex("f2d40102012d"));
    }

    // A device that takes the frames but never acknowledges them: no
    // success, the failure once the link gives up.
    void unacknowledgedWriteShowsTheFailure()
    {
        connectToSimulator();
        show(output3);
        SimFaults silent;
        silent.dropAnswers = 1.0;
        // Set only after connecting, because the connection itself needs the device's answers.
        device->setFaults(silent);
        child<QToolButton>("toolButton_write")->click();
        // Waits for whichever box comes first, so a wrong success message fails the comparison
        // below with its text.
        QTRY_VERIFY_WITH_TIMEOUT(!boxes.isEmpty(), 6000);
        QCOMPARE(boxes, QStringList{"Write failed!"});
    }

    void withoutADeviceNothingGoesOut()
    {
        show(output3);
        child<QToolButton>("toolButton_High")->click();
        child<QToolButton>("toolButton_write")->click();
        QByteArray text;
        for (int i = 0; i < 257; ++i)
            text += "0.5\n";
        // Without the final line break there is no empty last line, so the file holds exactly 257
        // values.
        text.chop(1);
        QFile file(dir->filePath("c.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(text) == text.size());
        file.close();
        chosenFile = file.fileName();
        child<QToolButton>("toolButton_EX_FIR")->click();
        child<QToolButton>("toolButton_Import")->click();
        child<QToolButton>("toolButton_write")->click();
        // Write is clicked twice and two boxes are expected in all; the read and the import add
        // none.
        QCOMPARE(boxes, (QStringList{"Device DisConnected", "Device DisConnected"}));
        // The controller built the frames; the send stage dropped them for
        // want of a connection.
        h->flush();
        QVERIFY(h->sent.size() >= 4);
        for (const SentFrame &f : qAsConst(h->sent))
            QVERIFY(f.target.portType.isEmpty());
        // The first frame the device ever sees is the identify request.
        connectToSimulator();
        // Had the frames built offline been kept and sent on connecting, one of them would come
        // before the identify request.
        QCOMPARE(taken.first(), hex("fff7"));
        QVERIFY(!taken.contains(hex("ffd40102")));
    }
};

QTEST_MAIN(TestFirPages)
#include "tst_firpages.moc"

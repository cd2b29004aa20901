// The FIR pages in the program's own window, started as main starts it and
// connected to the device simulator over loopback UDP: in coefficient mode
// Write sends the table the page shows, byte for byte, whatever was
// imported before a project load or a read of the device's table replaced
// it; and the response page's plot keeps the floor of the output shown.

#include "core/alldata.h"
#include "core/commandids.h"
#include "pages/fir/firgraphview.h"
#include "pages/fir/firview.h"
#include "pages/firpagetestsupport.h"
#include "support/windowtestcase.h"
#include "widgets/dfirdrawview.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <cstring>
#include <vector>


namespace {

constexpr int connectLimitMs = 60000;  // a loaded machine under the sanitizers
constexpr int output2 = ChannelIndex::firstOutput + 1;
const TypeNumCH output2Address{ChannelIndex::typeOutput, 1};

QString opened() { return QCoreApplication::translate("QLabel", "数据打开完成！"); }

std::vector<float> ramp(int count, float first, float step)
{
    std::vector<float> table(static_cast<size_t>(count));
    for (int k = 0; k < count; ++k)
        table[size_t(k)] = first + step * float(k);
    return table;
}

void holdTable(ChannelRecord &r, const std::vector<float> &table)
{
    r.fir.mode = 5;
    r.fir.coefCount = quint16(table.size());
    std::copy(table.begin(), table.end(), r.fir.coefficients);
}

// What Write sends for output 2 in coefficient mode: its FIR parameters, then
// the table.
QStringList writesOfTable(const std::vector<float> &table)
{
    ChannelRecord held;
    holdTable(held, table);
    return {QStringLiteral("d4 01 01 01 05"),
            QString::fromLatin1(SimulatedDevice::coefficientWrite(output2Address, held.fir).toHex(' '))};
}

std::vector<float> tableOf(const ChannelRecord &r)
{
    return std::vector<float>(r.fir.coefficients, r.fir.coefficients + r.fir.coefCount);
}

} // namespace

class TestFirWindow : public WindowTestCase
{
    Q_OBJECT

    QTemporaryDir dir;

    FirView *firPage() { return child<FirView>("widget_Fir"); }
    FirGraphView *responsePage() { return child<FirGraphView>("widget_Fir_View"); }
    QString tapsShown() { return firPage()->findChild<QLabel *>(QStringLiteral("label_tap"))->text(); }
    QComboBox *floorBox() { return firPage()->findChild<QComboBox *>(QStringLiteral("comboBox_Att")); }
    int plotFloor() { return responsePage()->responseView()->plotGeometry().minDb; }
    SimState &sim() { return udpDevice->device->state(); }

    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(file.fileName()));
        return file.fileName();
    }

    void importTable(const std::vector<float> &table)
    {
        chosenFile = writeFile(QStringLiteral("import.txt"), FirTest::coefficientFileText(table));
        click("toolButton_Import");
    }

    // A project as the program saves it: the device's state, output 2
    // holding `table`.
    QString projectWith(const std::vector<float> &table)
    {
        const ChannelRecord kept = sim().channels[output2];
        holdTable(sim().channels[output2], table);
        const QByteArray project = deviceDump();
        sim().channels[output2] = kept;
        return writeFile(QStringLiteral("project.em"), project);
    }

    // The writes before the marker; once Write's box is up, its frames were
    // acknowledged.
    QStringList writesAfterBox(const QString &box)
    {
        [&] { QTRY_COMPARE_WITH_TIMEOUT(boxTexts().count(box), 1, connectLimitMs); }();
        return hexList(requestsBeforeMarker());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(startWindowTests());
        QVERIFY(dir.isValid());
    }

    // The program finds the simulator, whose output 2 uses a coefficient
    // table of its own, and loads its dump.
    void init()
    {
        QVERIFY(beginWindowSession(connectLimitMs));
        holdTable(sim().channels[output2], ramp(270, -0.25f, 1.0f / 1024));
        QVERIFY(startConnected(connectLimitMs));
        boxes.clear();
        udpDevice->clearTaken();
        click("toolButton_FIR");
        click("ToolBtn_Out2");
        QCOMPARE(firPage()->shownChannel(), output2Address);
        QCOMPARE(tapsShown(), QStringLiteral("Taps = 269"));
        QCOMPARE(hexList(requestsBeforeMarker()), QStringList());  // showing sent nothing
    }

    void cleanup() { endWindowSession(); }

    void cleanupTestCase() { endWindowTests(); }

    // Nothing imported since the start: Write sends the output's own table
    // and says so.
    void writeWithoutImportSendsTheTableShown()
    {
        const std::vector<float> own = tableOf(sim().channels[output2]);
        click("toolButton_write");
        const QStringList writes = writesAfterBox(QStringLiteral("Write successful!"));
        QCOMPARE(writes, writesOfTable(own));
        QCOMPARE(tableOf(sim().channels[output2]), own);
        QCOMPARE(boxTexts(), QStringList{"Write successful!"});
    }

    // An output without a table of its own, in coefficient mode: Write with
    // nothing imported, or after an import that was refused, sends nothing
    // (no mode, no empty table) and shows nothing; the device keeps its
    // filter.
    void writeWithNothingToWriteSendsNothing()
    {
        const int output3 = ChannelIndex::firstOutput + 2;
        const ChannelRecord before = sim().channels[output3];
        QCOMPARE(int(before.fir.coefCount), 0);
        click("ToolBtn_Out3");
        click("toolButton_EX_FIR");
        QCOMPARE(requestsBeforeMarker().size(), 1);  // the table asked for
        QCOMPARE(tapsShown(), QStringLiteral("Taps = 0"));

        click("toolButton_write");
        QCOMPARE(hexList(requestsBeforeMarker()), QStringList());
        QVERIFY(boxes.isEmpty());

        chosenFile = writeFile(QStringLiteral("zeros.txt"), FirTest::coefficientFileText(std::vector<float>(300, 0.0f)));
        click("toolButton_Import");
        QCOMPARE(boxes.size(), 1);
        boxes.clear();
        click("toolButton_write");
        QCOMPARE(hexList(requestsBeforeMarker()), QStringList());
        QVERIFY(boxes.isEmpty());
        QCOMPARE(int(sim().channels[output3].fir.mode), int(before.fir.mode));
        QCOMPARE(int(sim().channels[output3].fir.coefCount), 0);
    }

    // An import replaced by another table before Write: a project load, or
    // the device's table read back by "External filter". The page shows the
    // new table, and Write sends that one, not the import.
    void writeAfterTheImportWasReplaced_data()
    {
        QTest::addColumn<bool>("byProject");
        QTest::newRow("project load") << true;
        QTest::newRow("device's table read") << false;
    }
    void writeAfterTheImportWasReplaced()
    {
        QFETCH(bool, byProject);
        const std::vector<float> own = tableOf(sim().channels[output2]);
        const std::vector<float> project = ramp(280, 0.5f, -1.0f / 2048);
        const QString projectFile = projectWith(project);
        importTable(ramp(300, 0.125f, 0.0f));
        QCOMPARE(tapsShown(), QStringLiteral("Taps = 299"));
        QVERIFY(boxes.isEmpty());

        const std::vector<float> shown = byProject ? project : own;
        if (byProject) {
            openProject(projectFile);
            QCOMPARE(boxTexts(), QStringList{opened()});
        } else {
            click("toolButton_EX_FIR");
        }
        QTRY_COMPARE_WITH_TIMEOUT(tapsShown(), QStringLiteral("Taps = %1").arg(shown.size() - 1), connectLimitMs);
        requestsBeforeMarker();  // what the load or the read sent
        boxes.clear();

        click("toolButton_write");
        const QStringList writes = writesAfterBox(QStringLiteral("Write successful!"));
        QCOMPARE(writes, writesOfTable(shown));
        QCOMPARE(tableOf(sim().channels[output2]), shown);
        QCOMPARE(tapsShown(), QStringLiteral("Taps = %1").arg(shown.size() - 1));
        QCOMPARE(responsePage()->responseView()->model().coefficientCount(), int(shown.size()));
    }

    // An import shown on the page is what Write sends.
    void writeSendsTheImportShown()
    {
        const std::vector<float> imported = ramp(300, 0.125f, -1.0f / 4096);
        importTable(imported);
        click("toolButton_write");
        const QStringList writes = writesAfterBox(QStringLiteral("Write successful!"));
        QCOMPARE(writes, writesOfTable(imported));
        QCOMPARE(tableOf(sim().channels[output2]), imported);
        QCOMPARE(responsePage()->responseView()->model().coefficientCount(), 300);
    }

    // A cut-off typed without Return, then Write: the device gets the
    // parameters the page shows, the typed one among them; the box that
    // takes the focus afterwards commits nothing more.
    void writeTakesTheValueBeingTyped()
    {
        click("ToolBtn_Out3");
        click("toolButton_Low");
        requestsBeforeMarker();
        QApplication::setActiveWindow(w);
        QLineEdit *cutoff = firPage()->findChild<QLineEdit *>(QStringLiteral("lineEdit_FLR_Freq_R"));
        cutoff->setFocus(Qt::MouseFocusReason);
        cutoff->selectAll();
        QTest::keyClicks(cutoff, QStringLiteral("2500"));
        QVERIFY(cutoff->hasFocus());

        click("toolButton_write");
        const QStringList writes = writesAfterBox(QStringLiteral("Write successful!"));
        QCOMPARE(writes.size(), 1);  // the outputs' FIR parameters, once
        const ChannelRecord &sent = sim().channels[ChannelIndex::firstOutput + 2];
        QCOMPARE(int(sent.fir.mode), 1);
        QCOMPARE(sent.fir.lowFreq, 2500);
        QCOMPARE(cutoff->text(), QStringLiteral("2500"));
        QCOMPARE(deviceDump().toHex(), AllData::fullStateDump().toHex());
    }

    // The device's table of output 2 holds 7F C0 00 00, which is no number:
    // the program reads and shows it as it is, and Save names the output in
    // its box and writes nothing; once the output has a new design, Save
    // writes the project.
    void aTableThatIsNoNumberNamesItsOutputOnSave()
    {
        std::vector<float> table = ramp(300, 0.25f, -1.0f / 2048);
        const quint32 notANumber = 0x7FC00000u;
        std::memcpy(&table[17], &notANumber, sizeof notANumber);
        holdTable(sim().channels[output2], table);
        click("toolButton_EX_FIR");  // the device's table read
        QTRY_COMPARE_WITH_TIMEOUT(tapsShown(), QStringLiteral("Taps = 299"), connectLimitMs);
        {
            AllData::Guard guard;
            quint32 bits = 0;
            std::memcpy(&bits, &AllData::channels[output2].fir.coefficients[17], sizeof bits);
            QCOMPARE(bits, notANumber);
        }
        requestsBeforeMarker();
        boxes.clear();

        const QString file = dir.filePath(QStringLiteral("not-a-number.em"));
        QFile::remove(file);
        saveProject(file);
        const QString name = child<QToolButton>(QStringLiteral("ToolBtn_Out2"))->text();
        QVERIFY(!name.isEmpty());
        QCOMPARE(boxTexts(),
                 QStringList{shown("未保存：%1 的 FIR 系数不是有效数字。请为这些输出重新设计滤波器或导入系数后再保存。")
                                 .arg(QStringLiteral("Out2 (%1)").arg(name))});
        QVERIFY(boxTexts().first().contains(QStringLiteral("Out2")));
        QVERIFY(!QFileInfo::exists(file));

        click("toolButton_Low");  // a new design
        boxes.clear();
        saveProject(file);
        QCOMPARE(boxTexts(), QStringList{shown("数据保存完成！")});
        QFile saved(file);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll().toHex(), AllData::fullStateDump().toHex());
    }

    // The plot's floor is the one of the output shown, whatever the order
    // in which the two FIR pages load it; the floor box says the same.
    void plotFloorFollowsTheOutputShown()
    {
        click("ToolBtn_Out1");
        floorBox()->setCurrentText(QStringLiteral("-48"));
        QCOMPARE(plotFloor(), -48);
        const struct
        {
            const char *button;
            int floor;
        } steps[] = {
            {"ToolBtn_Out2", -96}, {"ToolBtn_Out1", -48}, {"toolButton_PEQ_AUX", -48},
            {"ToolBtn_Out3", -96}, {"toolButton_FIR", -96}, {"ToolBtn_Out1", -48},
        };
        for (const auto &step : steps) {
            click(step.button);
            QCOMPARE(plotFloor(), step.floor);
            QCOMPARE(floorBox()->currentText().toInt(), step.floor);
        }
        // A dump redraws every page: still output 1's.
        MessageCtl dumped;
        dumped.command = CMD_DATA_RECEIVED;
        w->onMessageHandle(QStringLiteral("RECV_DATA"), dumped);
        QCOMPARE(plotFloor(), -48);
        QCOMPARE(hexList(requestsBeforeMarker()), QStringList());  // the floor is the page's own
    }
};

QTEST_MAIN(TestFirWindow)
#include "tst_firwindow.moc"

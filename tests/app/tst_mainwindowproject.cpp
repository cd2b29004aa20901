// The Project and Language menus through the window: the choosers' requests,
// save then open, the frames an open sends, projects saved by earlier
// versions, hostile and cut files and coefficients that are no finite
// numbers refused with nothing changed or sent, values at the ends of their
// controls' ranges and beyond (as a device reports them) saved and opened,
// sections a load skips, a failed save, the suffix a save adds, channel
// names as a file keeps them, the language actions, and a project saved
// before any connection.

#include "app/shelltestsupport.h"
#include "app/windowframes.h"

#include "app/appfonts.h"
#include "app/channeldefaults.h"
#include "app/mainwindow.h"
#include "app/projectfile.h"
#include "core/alldata.h"
#include "core/codecfixture.h"
#include "core/fircoefficientwrites.h"
#include "link/serialportlist.h"
#include "widgets/filedialogs.h"
#include "widgets/messageboxes.h"
#include "widgets/textprompts.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <cmath>
#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <thread>

#ifdef Q_OS_UNIX
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#endif

using namespace ShellTest;

namespace {
// Drives a real main window through its menus while hooks stand in for the file choosers, message
// boxes and text prompts and record each request. A test sets the state in AllData, triggers a
// menu action with the path the chooser is to give, then compares three things: the box texts, the
// bytes of AllData::fullStateDump() and the frames the recorder caught. The window and its
// recorder are new for each test, but AllData is shared by the whole process, so init() resets it
// first. Channels 0 to 3 are the inputs and 4 to 11 the outputs, so output n is channel n + 3.
struct Choice
{
    QString caption;
    QString directory;
    QString filter;
};

// False if the file can't be opened or takes fewer bytes than given. Truncate drops the content of
// a longer file left by an earlier row.
bool writeRaw(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// A missing or unreadable file gives the same empty array as an empty one, so a test that must
// tell them apart asks QFileInfo::exists() as well.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A state unlike the defaults: names, a few values, outputs 2 and 7 holding
// coefficients (300 and the full 600).
void makeDistinctState()
{
    AllData::Guard guard;
    for (int i = 0; i < 12; ++i) {
        AllData::channels[i].name = QStringLiteral("Ch%1").arg(i);
        AllData::channels[i].gain = quint8(10 + i);
        // Each value depends on the channel index, so a load that swapped two channels would
        // change the dump and the button captions.
        AllData::channels[i].peq.gain[3] = qint16(300 + i);
    }
    for (int i : {5, 10}) {
        FirBlock &fir = AllData::channels[i].fir;
        fir.mode = 5;
        fir.coefCount = quint16(i == 5 ? 300 : 600);
        // The whole table is filled, also where only 300 entries count. Sixteenths, quarters and
        // other steps of 1/1024 are exact in a float, so no rounding blurs a comparison; entry 0
        // of channel 10 is exactly 10.0, which saveThenOpen() reads back from the frame.
        for (int k = 0; k < 600; ++k)
            fir.coefficients[k] = float(i) + float(k) / 1024.0f;
    }
    // Output 3 filters in a mode other than 5, so it must not add a coefficient write to the
    // frames of a load.
    AllData::channels[6].fir.mode = 2;
}

// Opens the file anew on each call, so it sees what was written rather than what the window
// remembers. A key that is absent gives an empty string.
QString settingValue(const QString &key)
{
    QSettings settings(AllData::settingsFile, QSettings::IniFormat);
    return settings.value(QStringLiteral("config/") + key).toString();
}

// The dump of the defaults with the distinct state and one edit, made in
// the state model as a file of it would hold it; the model is back to the
// defaults afterwards.
QByteArray projectWith(const std::function<void(ChannelRecord *)> &edit)
{
    // Every call overwrites the model, so a test that needs its own values in AllData has to set
    // them after calling this.
    CodecFixture::resetState();
    ChannelDefaults::apply();
    makeDistinctState();
    {
        AllData::Guard guard;
        // Runs with the guard held, so an edit may also write AllData's other fields directly, as
        // the row with generator level 88 does.
        edit(AllData::channels);
    }
    const QByteArray dump = AllData::fullStateDump();
    CodecFixture::resetState();
    ChannelDefaults::apply();
    return dump;
}

// Whether another thread may take the state model's lock now.
bool lockIsFree()
{
    // Asked from a second thread because the calling thread can't find out for itself: a recursive
    // mutex would let its owner in again, and for a plain one the result is undefined. The join
    // comes before taken is read, so the two threads never touch it at once.
    bool taken = false;
    std::thread([&taken] {
        taken = AllData::mutex().try_lock();
        // The thread that took the lock must be the one to release it, and before it ends, or the
        // state would stay locked.
        if (taken)
            AllData::mutex().unlock();
    }).join();
    return taken;
}

}

// The slots share these members through the hooks: a test writes answer or typed, the hooks read
// them and append to the lists, and init() empties the lists again. Only dir and the files in it
// outlast a single test, so a test must not rely on a file name being unused.
class TestMainWindowProject : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    std::unique_ptr<MainWindow> w;
    // Built on the window and declared after it, so it is also destroyed before it.
    std::unique_ptr<WindowFrames::Recorder> frames;
    QList<MessageBoxes::Request> boxes;
    QList<bool> lockFreeAtBox;  // for each box: another thread could take the state lock
    // What each chooser was asked for, in order; the size of a list is the number of times that
    // chooser was opened.
    QList<Choice> opens, saves;
    QString answer;  // the path the choosers give
    QList<TextPrompts::Request> prompts;
    QStringList typed;  // the rename prompt's answers; then it takes what it offers

    // Only builds the name inside the temporary folder; nothing is created.
    QString path(const QString &name) const { return dir.filePath(name); }

    QAction *action(const char *button, int index)
    {
        // Qualified because the parameter named button hides the function of that name.
        QMenu *menu = ShellTest::button(w.get(), QString::fromLatin1(button))->menu();
        // Ends the program instead of failing the test: QVERIFY leaves with a plain return, which
        // a function with a result can't use.
        if (!menu || menu->actions().size() <= index)
            qFatal("no menu entry %d on %s", index, button);
        return menu->actions().at(index);
    }
    // The answer is set before the trigger because the chooser's hook reads it while the action
    // runs. An empty string acts as a cancelled chooser.
    void openProject(const QString &file)
    {
        answer = file;
        action("ToolBtn_Project", 0)->trigger();
    }
    void saveProject(const QString &file)
    {
        answer = file;
        action("ToolBtn_Project", 1)->trigger();
    }
    QStringList boxTexts() const
    {
        QStringList out;
        for (const MessageBoxes::Request &r : boxes)
            out << r.text;
        return out;
    }
    // A project file of tests/data opened with a device connected: it opens
    // into the state it holds, byte for byte.
    void openEarlierProject(const char *name, int size)
    {
        // PROJECT_TEST_DATA is a string literal the build supplies, joined to the "/" by the
        // compiler.
        const QString file = QStringLiteral(PROJECT_TEST_DATA "/") + QLatin1String(name);
        const QByteArray content = contentOf(file);
        // Checked before the open, so a test file that is missing, which reads as empty, or
        // altered is reported as such and not as a failed load.
        QCOMPARE(content.size(), size);
        // Without a connection there would be no device for the frames that the callers check
        // afterwards.
        AllData::setConnection(SendType{PortType::udp, QStringLiteral("127.0.0.1")});
        openProject(file);
        QCOMPARE(boxTexts(), QStringList{"数据打开完成！"});
        QCOMPARE(AllData::fullStateDump().toHex(), content.toHex());
    }
    // Inputs first, then outputs, so the position in the list equals the channel index: entry 4 is
    // ToolBtn_Out1, channel 4.
    QStringList buttonCaptions()
    {
        QStringList out;
        for (int i = 1; i <= 4; ++i)
            out << button(w.get(), QStringLiteral("ToolBtn_In%1").arg(i))->text();
        for (int i = 1; i <= 8; ++i)
            out << button(w.get(), QStringLiteral("ToolBtn_Out%1").arg(i))->text();
        return out;
    }

private slots:
    void initTestCase()
    {
        registerMessageTypes();
        AppFonts::applyToApplication();  // as the start-up does: the menus' captions are measured in it
        QVERIFY(dir.isValid());
        // An empty list keeps the serial ports of the machine that runs the test out of it.
        SerialPortList::setOverride(QStringList());
        // The lock is tested inside the hook, at the moment a box would be on the screen: a window
        // that still held the state lock there would keep other threads waiting until the user
        // answered.
        MessageBoxes::setHookForTests([this](const MessageBoxes::Request &r) {
            boxes << r;
            lockFreeAtBox << lockIsFree();
            return QMessageBox::Ok;
        });
        FileDialogs::setOpenHookForTests([this](QWidget *, const QString &c, const QString &d, const QString &f) {
            opens << Choice{c, d, f};
            return answer;
        });
        FileDialogs::setSaveHookForTests([this](QWidget *, const QString &c, const QString &d, const QString &f) {
            saves << Choice{c, d, f};
            return answer;
        });
        // Once typed is empty the hook accepts the text the prompt offers. A refused name
        // therefore ends at the second prompt instead of being asked for again and again.
        TextPrompts::setHookForTests([this](const TextPrompts::Request &r, bool *accepted) {
            prompts << r;
            *accepted = true;
            return typed.isEmpty() ? r.text : typed.takeFirst();
        });
    }

    void init()
    {
        // The state is set before the window is built, so the window starts from it and not from
        // what the last test left behind.
        CodecFixture::resetState();
        AllData::clearConnection();
        AllData::setModelCode(QByteArray::fromHex("a408"));
        AllData::languageIndex = 1;  // as the start-up leaves it
        boxes.clear();
        lockFreeAtBox.clear();
        opens.clear();
        saves.clear();
        prompts.clear();
        typed.clear();
        w = std::make_unique<MainWindow>();
        // Comes after the window because it records from that window; frames sent while the window
        // is being built are not in it.
        frames = std::make_unique<WindowFrames::Recorder>(w.get());
    }

    void cleanup()
    {
        // The recorder goes first, while the window it was given still exists.
        frames.reset();
        w.reset();
        AllData::clearConnection();
    }

    void cleanupTestCase()
    {
        // The hooks capture this object and outlive a test, so all of them are taken out before
        // the object is destroyed.
        MessageBoxes::setHookForTests({});
        FileDialogs::setOpenHookForTests({});
        FileDialogs::setSaveHookForTests({});
        TextPrompts::setHookForTests({});
        SerialPortList::clearOverride();
    }

    void menus()
    {
        QCOMPARE(action("ToolBtn_Project", 0)->text(), QStringLiteral("Open Project"));
        QCOMPARE(action("ToolBtn_Project", 1)->text(), QStringLiteral("Save Project"));
        QCOMPARE(button(w.get(), "ToolBtn_Project")->popupMode(), QToolButton::InstantPopup);
        QCOMPARE(action("ToolBtn_Language", 0)->text(), QStringLiteral("中文"));
        QCOMPARE(action("ToolBtn_Language", 1)->text(), QStringLiteral("英文"));
        QVERIFY(action("ToolBtn_Language", 1)->isChecked());  // the index was not 0
        QVERIFY(!action("ToolBtn_Language", 0)->isChecked());
        // In an exclusive group a tick on one language clears the other, so the menu can't show
        // two languages at once.
        QVERIFY(action("ToolBtn_Language", 0)->actionGroup()->isExclusive());
    }

    // Every entry of the Project menu shows its whole caption.
    void projectMenuCaptionsFit()
    {
        QMenu *menu = button(w.get(), "ToolBtn_Project")->menu();
        // Polishing applies the style and its font. Measured earlier, the font metrics could
        // differ from those the menu is drawn with.
        menu->ensurePolished();
        QCOMPARE(menu->actions().size(), 3);
        for (QAction *entry : menu->actions()) {
            const int needed = menu->fontMetrics().horizontalAdvance(entry->text()) + 5 + 2 * 2;
            QVERIFY2(menu->actionGeometry(entry).width() >= needed, qPrintable(entry->text()));
        }
    }

    void saveThenOpen()
    {
        makeDistinctState();
        // Taken before the save, so the file is compared with the state as it was when the action
        // was triggered.
        const QByteArray saved = AllData::fullStateDump();
        const QString file = path(QStringLiteral("round.em"));
        saveProject(file);
        QCOMPARE(boxTexts(), QStringList{"数据保存完成！"});
        QCOMPARE(boxes.first().title, w->windowTitle());
        QCOMPARE(contentOf(file), saved);
        QCOMPARE(saves.size(), 1);
        QCOMPARE(saves.first().caption, QStringLiteral("保存数据"));
        QCOMPARE(saves.first().directory, QStringLiteral("data"));
        QCOMPARE(saves.first().filter, QStringLiteral("Ember Files(*.em)"));
        QVERIFY(frames->sent.isEmpty());

        // Something else in the model, then the file back.
        CodecFixture::resetState();
        // The model now differs from the file, so the equal dump after the open can only come from
        // the file.
        ChannelDefaults::apply();
        const SendType device{PortType::udp, QStringLiteral("127.0.0.1")};
        AllData::setConnection(device);
        boxes.clear();
        openProject(file);

        QCOMPARE(boxTexts(), QStringList{"数据打开完成！"});
        QCOMPARE(opens.size(), 1);
        QCOMPARE(opens.first().caption, QStringLiteral("打开数据"));
        QCOMPARE(opens.first().directory, QStringLiteral("data"));
        QCOMPARE(opens.first().filter, QStringLiteral("Ember Files(*.em)"));
        QCOMPARE(AllData::fullStateDump(), saved);
        QCOMPARE(buttonCaptions().first(), QStringLiteral("Ch0"));  // the views were refreshed
        QCOMPARE(buttonCaptions().last(), QStringLiteral("Ch11"));

        // The whole state, the names, then one coefficient write per output
        // in mode 5, in channel order.
        QCOMPARE(frames->sent.size(), 4);
        // Each frame must name the connected device as its target, the coefficient writes as well
        // as the first two.
        for (const WindowFrames::Sent &s : qAsConst(frames->sent))
            QCOMPARE(s.target, device);
        // The expected frame is encoded after the load, from the loaded model; a frame sent before
        // the file's values were in place would differ.
        QCOMPARE(frames->sent.at(0).payload.toHex(), AllData::encodeCommand(CMD_BULK, 0).toHex());
        QVERIFY(frames->sent.at(0).payload.startsWith(QByteArray::fromHex("f200")));
        const QList<QByteArray> payloads = frames->payloads();
        QCOMPARE(payloads.at(1).toHex(), AllData::encodeCommand(CMD_BULK, CMD_NAMES).toHex());
        QVERIFY(payloads.at(1).startsWith(QByteArray::fromHex("f200e1f0f1f2d2000003") + "Ch0"));
        // The fourth byte is the output counted from 0, the channel index minus 4: channel 5 gives
        // 01 here and channel 10 gives 06 below. The count follows, high byte first.
        QVERIFY(payloads.at(2).startsWith(QByteArray::fromHex("f2d40101") + CodecFixture::be16(300)));
        // Six bytes come before the coefficients and each takes four, so 300 of them make 1206
        // bytes and 600 make 2406.
        QCOMPARE(payloads.at(2).size(), 6 + 4 * 300);
        QVERIFY(payloads.at(3).startsWith(QByteArray::fromHex("f2d40106") + CodecFixture::be16(600)));
        QCOMPARE(payloads.at(3).size(), 6 + 4 * 600);
        float first = 0;
        const QByteArray word = payloads.at(3).mid(6, 4);
        // The coefficient's bytes come highest first: 41 20 00 00 is 10.0f. The casts to quint8
        // matter where char is signed, since a byte of 0x80 or more would otherwise be widened
        // with its sign and spoil the higher bits.
        const quint32 bits = (quint32(quint8(word[0])) << 24) | (quint32(quint8(word[1])) << 16)
                             | (quint32(quint8(word[2])) << 8) | quint8(word[3]);
        // Copies the bit pattern; a conversion would turn the integer's value into a float
        // instead, and a pointer cast would break the aliasing rules.
        std::memcpy(&first, &bits, 4);
        QCOMPARE(first, 10.0f);
    }

    void cancelledChoosersDoNothing()
    {
        // An empty path is what a file chooser returns when the user cancels.
        openProject(QString());
        saveProject(QString());
        QVERIFY(boxes.isEmpty());
        QVERIFY(frames->sent.isEmpty());
    }

    // The kind tells hostileFiles() what to put at the path. The content counts for "file" rows
    // only, and "missing" matches no branch there, so nothing is created for it.
    void hostileFiles_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("content");

        // The rows below damage this complete project, which would open as it stands; each
        // therefore differs from a good file in one way.
        const QByteArray dump = projectWith([](ChannelRecord *) {});
        const QByteArray start = CodecFixture::bytes({0xE1, 0xF0, 0xF1, 0xF2});
        const QByteArray sectionStart = CodecFixture::bytes({0xF0, 0xF1, 0xF2});
        QTest::newRow("empty") << "file" << QByteArray();
        QTest::newRow("wrong first byte") << "file" << QByteArray(1, '\xE2') + dump.mid(1);
        QTest::newRow("truncated") << "file" << dump.left(dump.size() - 5);
        // The start mark takes four bytes, so six bytes end two bytes into what follows it.
        QTest::newRow("cut in a section header") << "file" << dump.left(6);
        QTest::newRow("a lone dump start") << "file" << QByteArray(1, '\xE1');
        // Cuts exactly where a section starts: what is left consists of whole sections, but
        // outputs in mode 5 have no coefficients. A check for half sections alone would let it
        // through.
        QTest::newRow("cut before the coefficients")
            << "file" << dump.left(dump.indexOf(sectionStart + CodecFixture::bytes({0xD5})));
        QTest::newRow("cut before the output names") << "file" << dump.left(dump.lastIndexOf(sectionStart));
        // The body grows with the stated count, 7 + 6 * 32 = 199 bytes, so the bytes the count
        // asks for are there to be read.
        QTest::newRow("32 parametric bands")
            << "file" << start + CodecFixture::bytes({0x04, 0x00, 0x00, 0x00, 32}) + QByteArray(7 + 6 * 32, 1);
        // Eight records, one for each output, of which only the first is in mode 5.
        QByteArray firParams = start + CodecFixture::bytes({0xD4, 0x01, 0x00, 0x07});
        for (int k = 0; k < 8; ++k)
            firParams += CodecFixture::bytes({k == 0 ? 5 : 0, 1, 0, 0, 0, 20, 0x4E, 0x20, 21});
        // One more than the 600 entries a table is filled with elsewhere here. All 2404 bytes are
        // present and each value is a finite number, so neither a short read nor a bad value hides
        // the count.
        QTest::newRow("601 coefficients")
            << "file" << firParams + CodecFixture::bytes({0xF0, 0xF1, 0xF2, 0xD5}) + CodecFixture::be16(601)
                   + QByteArray(4 * 601, 0x11);
        // Whole projects with a coefficient that is no finite number.
        QTest::newRow("a coefficient not a number")
            << "file" << projectWith([](ChannelRecord *r) { r[10].fir.coefficients[599] = std::nanf(""); });
        // Sits in the first entry of its table, while the row above uses the last of 600, so a
        // check that skips either end is caught.
        QTest::newRow("an infinite coefficient")
            << "file" << projectWith([](ChannelRecord *r) { r[5].fir.coefficients[0] = -INFINITY; });
        QTest::newRow("oversized") << "sparse" << QByteArray();
        QTest::newRow("a folder") << "folder" << QByteArray();
        QTest::newRow("missing") << "missing" << QByteArray();
#ifdef Q_OS_UNIX
        // A plain open for reading waits on a FIFO until someone writes to it, so this row also
        // shows that the window returns at all.
        QTest::newRow("a FIFO") << "fifo" << QByteArray();
#endif
    }

    void hostileFiles()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, content);
        // With a distinct state and a connected device, a value overwritten or a frame sent by
        // mistake shows up in the checks below.
        makeDistinctState();
        AllData::setConnection(SendType{PortType::udp, QStringLiteral("127.0.0.1")});
        const QString file = path(QStringLiteral("hostile-%1").arg(QString::fromLatin1(QTest::currentDataTag())));
        if (kind == QLatin1String("file")) {
            QVERIFY(writeRaw(file, content));
        } else if (kind == QLatin1String("sparse")) {
            // Begins with a real dump and is then stretched to one byte above the limit. resize()
            // adds the length without the test having to write that many bytes.
            QFile sparse(file);
            QVERIFY(sparse.open(QIODevice::WriteOnly));
            QVERIFY(sparse.write(AllData::fullStateDump()) > 0);
            QVERIFY(sparse.resize(ProjectFile::maxFileSize + 1));
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(file));
#ifdef Q_OS_UNIX
        } else if (kind == QLatin1String("fifo")) {
            QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
#endif
        }
        // Snapshots of the model and of the captions, taken once the file is in place, so the open
        // is the only thing between them and the checks.
        const QByteArray before = AllData::fullStateDump();
        const QStringList captions = buttonCaptions();

        openProject(file);

        QCOMPARE(boxTexts(), QStringList{"数据出错！"});
        // One entry, and true: a single box was shown, with the state lock already released.
        QCOMPARE(lockFreeAtBox, QList<bool>{true});
        QCOMPARE(AllData::fullStateDump(), before);
        QVERIFY(frames->sent.isEmpty());
        QCOMPARE(buttonCaptions(), captions);
    }

    // Each value at an end of its control's range and beyond it, as a
    // device reports it, and the values the model starts with, open and
    // reach the device.
    void valuesAsTheDeviceHoldsThem_data()
    {
        QTest::addColumn<QByteArray>("content");
        // The project is made here, while the rows are built. Qt Test calls the data function
        // before init() runs for a row, so the model projectWith() leaves behind is reset before
        // the window is made.
        const auto row = [](const char *name, const std::function<void(ChannelRecord *)> &edit) {
            QTest::newRow(name) << projectWith(edit);
        };
        row("FIR mode 9", [](ChannelRecord *r) { r[7].fir.mode = 9; });
        row("taps 0, 300 and 1100", [](ChannelRecord *r) {
            r[4].fir.taps = 0;
            r[7].fir.taps = 300;
            r[9].fir.taps = 1100;
        });
        row("window 200", [](ChannelRecord *r) { r[8].fir.window = 200; });
        row("a start frequency of 0 Hz", [](ChannelRecord *r) { r[9].fir.lowFreq = 0; });
        row("FIR attenuation 0", [](ChannelRecord *r) { r[11].fir.attenuation = 0; });
        // As a signed 16-bit value 0xFFFF is -1; the bits, not the sign, are what the file must
        // keep.
        row("an input delay of 0xFFFF", [](ChannelRecord *r) { r[2].delay = qint16(-1); });
        row("a gain code of 255, a mute byte of 1", [](ChannelRecord *r) {
            r[11].gain = 255;
            r[1].mute = 1;
        });
        row("a parametric band Q of 200, gain code 700", [](ChannelRecord *r) {
            r[3].peq.q[9] = 200;
            r[6].peq.gain[2] = 700;
        });
        row("crossover type 23, GEQ code 150", [](ChannelRecord *r) {
            r[0].peq.hpType = 23;
            r[1].geq.gain[30] = 150;
        });
        row("DEQ mode 0, threshold 99", [](ChannelRecord *r) {
            r[2].deqDynamics[1][DeqParam::mode] = 0;
            r[3].deqDynamics[4][DeqParam::threshold] = 99;
        });
        row("compressor threshold 0", [](ChannelRecord *r) { r[10].comp[CompParam::threshold] = 0; });
        // These values belong to no channel, so the edit ignores its argument and writes to
        // AllData under the guard projectWith() holds.
        row("generator level 88, sweep time 0", [](ChannelRecord *) {
            AllData::generatorLevel = 88;
            AllData::sweepTime = 0;
        });
        // The rows from here on stay within the ranges, for instance gains of 0 and 92 or an
        // attenuation of 21 and 100, where the rows above go beyond them with a gain of 255 or an
        // attenuation of 0.
        row("the defaults and names", [](ChannelRecord *) {});
        row("taps 256 and 512", [](ChannelRecord *r) { r[4].fir.taps = 256; r[7].fir.taps = 512; });
        row("FIR frequencies 20 and 20000 Hz", [](ChannelRecord *r) {
            r[8].fir.lowFreq = 20;
            r[8].fir.highFreq = 20000;
        });
        row("attenuation 21 and 100 dB", [](ChannelRecord *r) {
            r[9].fir.attenuation = 21;
            r[11].fir.attenuation = 100;
        });
        // Makes channel 6 a third output in mode 5 beside 5 and 10, so this row expects 2 + 3 = 5
        // frames.
        row("FIR mode 5, window 6", [](ChannelRecord *r) {
            r[6].fir.mode = 5;
            r[6].fir.coefCount = 513;
            r[8].fir.window = 6;
        });
        row("delays 2500 and 5000", [](ChannelRecord *r) { r[3].delay = 2500; r[11].delay = 5000; });
        row("gains 0 and 92", [](ChannelRecord *r) { r[0].gain = 0; r[4].gain = 92; });
        // The stored Q is ten times the value in the row's name: 3 stands for 0.3 and 150 for 15.
        row("band Q 0.3 and 15", [](ChannelRecord *r) { r[1].peq.q[0] = 3; r[2].deq.q[4] = 150; });
        // The largest float there is, with both signs. The next bit pattern is infinity, which
        // hostileFiles() expects to be refused, so the check has to separate the two exactly.
        row("the largest finite coefficients", [](ChannelRecord *r) {
            r[5].fir.coefficients[0] = 3.4028235e38f;
            r[10].fir.coefficients[599] = -3.4028235e38f;
        });
    }

    void valuesAsTheDeviceHoldsThem()
    {
        QFETCH(QByteArray, content);
        const SendType device{PortType::udp, QStringLiteral("127.0.0.1")};
        AllData::setConnection(device);
        const QString file = path(QStringLiteral("edges.em"));
        QVERIFY(writeRaw(file, content));
        openProject(file);
        QCOMPARE(boxTexts(), QStringList{"数据打开完成！"});
        QCOMPARE(lockFreeAtBox, QList<bool>{true});
        QCOMPARE(AllData::fullStateDump().toHex(), content.toHex());
        QVERIFY(!frames->sent.isEmpty());
        QCOMPARE(frames->sent.first().payload.toHex(), AllData::encodeCommand(CMD_BULK, 0).toHex());
        // The whole state and the names make two frames; each pending coefficient write adds one.
        QCOMPARE(frames->sent.size(), 2 + FirCoefficientWrites::pending().size());
        QCOMPARE(frames->sent.at(1).payload.toHex(), AllData::encodeCommand(CMD_BULK, CMD_NAMES).toHex());
    }

    // A project saved by the program before files were checked value by
    // value: it opens into the state it was saved from, and the device gets
    // that state and the three outputs' coefficients.
    void aProjectOfAnEarlierVersion()
    {
        openEarlierProject("saved-project.em", 6944);
        // A failed check inside the helper only leaves the helper, so without this the test would
        // go on with a project that was not loaded.
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(buttonCaptions(), (QStringList{"Vocal", "左声道", "Kick Drum", "Keys", "Sub L", "Sub R", "Top L",
                                                "Top R", "Mon 1", "Mon 2", "Fill", "Delay 12"}));
        {
            AllData::Guard guard;
            const ChannelRecord *r = AllData::channels;
            QCOMPARE(int(r[0].gain), 60);
            QCOMPARE(int(r[11].gain), 92);
            QCOMPARE(int(r[1].mute), 127);
            QCOMPARE(int(r[0].delay), 2500);
            QCOMPARE(int(r[11].delay), 5000);
            QCOMPARE(int(r[2].gate[GateParam::hold]), 52);
            QCOMPARE(QByteArray(reinterpret_cast<const char *>(r[3].gate), 4), QByteArray(4, '\0'));  // as it starts
            QCOMPARE(int(r[11].comp[CompParam::attack]), 0);
            QCOMPARE(int(r[10].comp[CompParam::ratio]), 60);
            QCOMPARE(int(r[3].peq.bypass), 0);
            QCOMPARE(int(r[1].deqDynamics[2][DeqParam::mode]), 4);
            QCOMPARE(int(r[4].fir.mode), 1);
            QCOMPARE(int(r[4].fir.taps), 512);
            QCOMPARE(int(r[6].fir.highFreq), 5000);
            QCOMPARE(AllData::generatorType, quint8(3));
            QCOMPARE(AllData::sweepTime, quint8(10));
            // Paired by position: channel 5 holds 257 coefficients, channel 8 holds 513 and
            // channel 11 holds 300.
            const int counts[] = {257, 513, 300};
            const int outputs[] = {5, 8, 11};
            for (int k = 0; k < 3; ++k) {
                const FirBlock &fir = r[outputs[k]].fir;
                QCOMPARE(int(fir.mode), 5);
                QCOMPARE(int(fir.coefCount), counts[k]);
                // Entry k of channel c was made as sin(0.01 * (c + k)); here k is 0. QCOMPARE
                // allows floats a small relative difference, so a last digit that differs between
                // maths libraries does no harm.
                QCOMPARE(fir.coefficients[0], float(std::sin(0.01 * outputs[k])));
            }
        }
        const QList<QByteArray> payloads = frames->payloads();
        QCOMPARE(payloads.size(), 5);
        QCOMPARE(frames->sent.at(0).payload.toHex(), AllData::encodeCommand(CMD_BULK, 0).toHex());
        QCOMPARE(payloads.at(1).toHex(), AllData::encodeCommand(CMD_BULK, CMD_NAMES).toHex());
        // Channels 5, 8 and 11 become outputs 01, 04 and 07 in the fourth byte, sent in that
        // order.
        QVERIFY(payloads.at(2).startsWith(QByteArray::fromHex("f2d40101") + CodecFixture::be16(257)));
        QVERIFY(payloads.at(3).startsWith(QByteArray::fromHex("f2d40104") + CodecFixture::be16(513)));
        QVERIFY(payloads.at(4).startsWith(QByteArray::fromHex("f2d40107") + CodecFixture::be16(300)));
    }

    // A project an earlier version saved from a device's state beyond the
    // controls (which that version then refused to open): it opens into
    // that state, and the device gets it and the two outputs' coefficients.
    void aDeviceStateProjectOfAnEarlierVersion()
    {
        openEarlierProject("device-state-project.em", 5914);
        if (QTest::currentTestFailed())
            return;
        // A QString from a char string would lose the U+FEFF.
        QCOMPARE(buttonCaptions(), (QStringList{"Lead Vox", QStringLiteral("\uFEFFChoir"), "Bass DI", "Playback",
                                                "Main L", "Main R", "Sub", "Front Fill", "Mon 1", "Mon 2", "Delay",
                                                "Side"}));
        {
            AllData::Guard guard;
            const ChannelRecord *r = AllData::channels;
            QCOMPARE(int(AllData::generatorLevel), 88);
            QCOMPARE(int(r[0].deqDynamics[2][DeqParam::mode]), 0);
            QCOMPARE(int(r[1].deqDynamics[0][DeqParam::threshold]), 99);
            QCOMPARE(int(r[2].peq.hpType), 23);
            QCOMPARE(int(r[3].peq.gain[4]), 700);
            QCOMPARE(int(r[0].geq.gain[12]), 150);
            // Mode 6 is not the coefficient mode, so this output gets no write: the four frames
            // below are the state, the names and channels 10 and 11.
            QCOMPARE(int(r[4].fir.mode), 6);
            QCOMPARE(int(r[5].fir.taps), 300);
            QCOMPARE(int(r[6].fir.taps), 1100);
            QCOMPARE(int(r[7].fir.attenuation), 0);
            QCOMPARE(int(r[8].comp[CompParam::threshold]), 0);
            QCOMPARE(int(r[9].mute), 1);
            QCOMPARE(int(r[10].fir.coefCount), 300);
            QCOMPARE(int(r[11].fir.coefCount), 513);
            // The last of the 513 coefficients, so a table that was cut short on loading is
            // noticed.
            QCOMPARE(r[11].fir.coefficients[512], float(std::sin(0.01 * (11 + 512))));
        }
        const QList<QByteArray> payloads = frames->payloads();
        QCOMPARE(payloads.size(), 4);
        QCOMPARE(payloads.at(0).toHex(), AllData::encodeCommand(CMD_BULK, 0).toHex());
        QCOMPARE(payloads.at(1).toHex(), AllData::encodeCommand(CMD_BULK, CMD_NAMES).toHex());
        QVERIFY(payloads.at(2).startsWith(QByteArray::fromHex("f2d40106") + CodecFixture::be16(300)));
        QVERIFY(payloads.at(3).startsWith(QByteArray::fromHex("f2d40107") + CodecFixture::be16(513)));
    }

    // Sections no frame of the load carries are skipped: the values they
    // name stay as the model had them, and only the whole state, the names
    // and the coefficients are sent.
    void sectionsTheLoadSendsNothingFor_data()
    {
        QTest::addColumn<QByteArray>("section");
        using CodecFixture::bytes;
        const QByteArray s = bytes({0xF0, 0xF1, 0xF2});
        const struct
        {
            const char *name;
            QByteArray bytes;
        } sections[] = {
            {"preset name", bytes({0xDA, 2, 3, 'N', 'e', 'w'})},
            {"device id", bytes({0xDC, 0x42})},
            {"current preset", bytes({0xF0, 0x07})},
            {"link list", bytes({0xF9, 5, 2, 1, 1, 1, 3})},
            {"a link list emptied", bytes({0xF9, 4, 0})},
            {"parameter 09", bytes({0x09, 0x00, 0x00, 0x03, 9, 9, 9, 9})},
        };
        // The joined row leaves out the emptied link list and parameter 09, which run in their own
        // rows only.
        const int together = 4;  // the first four, one behind the other
        QByteArray all;
        for (int k = 0; k < int(std::size(sections)); ++k) {
            QTest::newRow(sections[k].name) << s + sections[k].bytes;
            if (k < together)
                all += s + sections[k].bytes;
        }
        QTest::newRow("all of them") << all;
    }

    void sectionsTheLoadSendsNothingFor()
    {
        QFETCH(QByteArray, section);
        // Made before the values below are set, because projectWith() resets the model and would
        // wipe them out.
        const QByteArray saved = projectWith([](ChannelRecord *) {});
        {
            AllData::Guard guard;
            // Chosen to differ from what the sections carry, 17 against 0x42 for the device id or
            // "Kept" against "New" for the preset name, so a section that was applied would show.
            AllData::deviceId = 17;
            AllData::currentMode = 3;
            AllData::presetNames[2] = QStringLiteral("Kept");
            // Group 5 is stored at index 4. Its two entries go with channels 4 and 6, outputs 0
            // and 2 counted from 0, whose linkGroup is set to match.
            AllData::linkGroups[4] = {TypeNumCH{1, 0}, TypeNumCH{1, 2}};
            AllData::channels[4].linkGroup = 5;
            AllData::channels[6].linkGroup = 5;
        }
        const QStringList before = CodecFixture::valuesTheLoadKeeps();
        const QString file = path(QStringLiteral("extra.em"));
        // The section goes behind a complete project, so the load has everything it needs with or
        // without it.
        QVERIFY(writeRaw(file, saved + section));
        const SendType device{PortType::udp, QStringLiteral("127.0.0.1")};
        AllData::setConnection(device);

        openProject(file);

        QCOMPARE(boxTexts(), QStringList{"数据打开完成！"});
        // Compared with the dump without the added section, so the section must leave no trace in
        // it.
        QCOMPARE(AllData::fullStateDump().toHex(), saved.toHex());
        QCOMPARE(CodecFixture::valuesTheLoadKeeps(), before);
        const QList<QByteArray> payloads = frames->payloads();
        QCOMPARE(payloads.size(), 4);  // the whole state, the names, outputs 2 and 7
        QCOMPARE(payloads.at(0), AllData::encodeCommand(CMD_BULK, 0));
        QCOMPARE(payloads.at(1), AllData::encodeCommand(CMD_BULK, CMD_NAMES));
        QVERIFY(payloads.at(2).startsWith(QByteArray::fromHex("f2d40101")));
        QVERIFY(payloads.at(3).startsWith(QByteArray::fromHex("f2d40106")));
    }

#ifdef Q_OS_UNIX
    // The disk refuses the bytes part way: the error box, and the old file stays.
    void failedSaveKeepsTheOldFile()
    {
        const QString file = path(QStringLiteral("kept.em"));
        QVERIFY(writeRaw(file, "old project"));
        makeDistinctState();

        struct rlimit saved;
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
        struct rlimit small = saved;
        // Far below the dump, whose 900 coefficients alone take 3600 bytes, so the write breaks
        // off part way. Only the soft limit is lowered, since a process without privileges can't
        // raise its hard limit again.
        small.rlim_cur = 1000;
        // By default this signal ends the process when the limit is passed. Ignored, it lets the
        // write fail with an error that the save can report.
        const sighandler_t previous = signal(SIGXFSZ, SIG_IGN);
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        saveProject(file);
        // Limit and signal are put back before the checks, because a failing QCOMPARE returns at
        // once and would leave the rest of the run with the small limit.
        setrlimit(RLIMIT_FSIZE, &saved);
        signal(SIGXFSZ, previous);

        QCOMPARE(boxTexts(), QStringList{"数据出错！"});
        QCOMPARE(contentOf(file), QByteArray("old project"));
    }
#endif

    // A device's dump is taken as it comes: a state with values no control
    // offers saves, byte for byte the dump, and the file opens again to it.
    void aStateBeyondTheControlsSavesAndOpensAgain()
    {
        makeDistinctState();
        {
            AllData::Guard guard;
            AllData::generatorLevel = 88;
            AllData::channels[0].deqDynamics[0][DeqParam::mode] = 0;
            AllData::channels[1].deqDynamics[2][DeqParam::threshold] = 99;
            AllData::channels[2].peq.hpType = 23;
            AllData::channels[3].peq.gain[4] = 700;
            AllData::channels[0].geq.gain[7] = 150;
            AllData::channels[4].fir.mode = 6;
            AllData::channels[7].fir.taps = 300;
            AllData::channels[8].fir.taps = 1100;
            AllData::channels[9].fir.attenuation = 0;
            AllData::channels[11].comp[CompParam::threshold] = 0;
            AllData::channels[6].mute = 1;
        }
        const QByteArray state = AllData::fullStateDump();
        const QString file = path(QStringLiteral("device-state.em"));
        saveProject(file);
        QCOMPARE(boxTexts(), QStringList{"数据保存完成！"});
        QCOMPARE(contentOf(file).toHex(), state.toHex());

        // Wipes out the unusual values, so the open has to bring them back from the file. No
        // connection is set here: a project must open without a device too.
        CodecFixture::resetState();
        ChannelDefaults::apply();
        openProject(file);
        // The list was not cleared in between, so it holds the save's box followed by the open's.
        QCOMPARE(boxTexts(), (QStringList{"数据保存完成！", "数据打开完成！"}));
        QCOMPARE(AllData::fullStateDump().toHex(), state.toHex());
        AllData::Guard guard;
        QCOMPARE(int(AllData::generatorLevel), 88);
        QCOMPARE(int(AllData::channels[8].fir.taps), 1100);
    }

    // Only a coefficient that is no finite number would give a file that
    // never opens: that save is refused with a box that names the outputs
    // whose tables hold one, and an old file keeps its bytes.
    void aStateThatWouldNotOpenAgainIsNotSaved_data()
    {
        QTest::addColumn<bool>("fileBefore");
        QTest::newRow("new file") << false;
        QTest::newRow("over an old file") << true;
    }
    void aStateThatWouldNotOpenAgainIsNotSaved()
    {
        QFETCH(bool, fileBefore);
        const QString file = path(QStringLiteral("unopenable.em"));
        if (fileBefore)
            QVERIFY(writeRaw(file, "old project"));
        makeDistinctState();
        {
            AllData::Guard guard;
            // Entry 17 is among the 300 that channel 5 uses, and entry 599 is the last one of
            // channel 10, so both are coefficients the file would contain.
            AllData::channels[5].fir.coefficients[17] = std::nanf("");
            AllData::channels[10].fir.coefficients[599] = INFINITY;
            AllData::channels[6].fir.coefficients[0] = std::nanf("");  // output 3 is not in coefficient mode
        }
        saveProject(file);
        // The box gives the output's number and, in brackets, its channel name: channel 5 is Out2
        // and named Ch5. Output 3 must be absent, since its table is not in use.
        QCOMPARE(boxTexts(), QStringList{"未保存：Out2 (Ch5), Out7 (Ch10) 的 FIR 系数不是有效数字。"
                                         "请为这些输出重新设计滤波器或导入系数后再保存。"});
        // A refused save must leave the disk as it was: the old bytes where there was a file, and
        // no new, empty file where there was none.
        if (fileBefore)
            QCOMPARE(contentOf(file), QByteArray("old project"));
        else
            QVERIFY(!QFileInfo::exists(file));
    }

    void saveOntoAFolderFails()
    {
        // Named with the suffix already, so the save aims at the folder itself and not at a new
        // file beside it.
        const QString target = path(QStringLiteral("a-folder.em"));
        QVERIFY(QDir().mkpath(target));
        saveProject(target);
        QCOMPARE(boxTexts(), QStringList{"数据出错！"});
        QVERIFY(QFileInfo(target).isDir());
    }

    // A name typed without ".em" at its end is saved as a project the open
    // dialog shows: a dot in the name is no suffix of a project.
    void saveAddsTheSuffix_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        QTest::newRow("no suffix") << "show" << "show.em";
        // The dot at the end is used for the suffix and not doubled, while "show.bak" below keeps
        // its own ending and gets ".em" behind it.
        QTest::newRow("a dot only") << "show." << "show.em";
        QTest::newRow("the suffix") << "show.em" << "show.em";
        // The suffix is recognised whatever its case, and the name keeps the capitals the user
        // typed.
        QTest::newRow("the suffix in capitals") << "Hall.EM" << "Hall.EM";
        QTest::newRow("another suffix") << "show.bak" << "show.bak.em";
        QTest::newRow("a version") << "Venue v1.2" << "Venue v1.2.em";
        QTest::newRow("a date") << "Show 2026.12.18" << "Show 2026.12.18.em";
        QTest::newRow("a dot in the folder") << "folder.d/show" << "folder.d/show.em";
    }

    void saveAddsTheSuffix()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        // The row with a dot in the folder saves into it, and a file can't be created in a folder
        // that does not exist.
        QVERIFY(QDir().mkpath(path(QStringLiteral("folder.d"))));
        // Three rows write "show.em"; a file left by an earlier row could otherwise pass for the
        // one this row should write.
        QFile::remove(path(written));
        makeDistinctState();
        saveProject(path(chosen));
        QCOMPARE(boxTexts(), QStringList{"数据保存完成！"});
        QCOMPARE(contentOf(path(written)), AllData::fullStateDump());
        if (chosen != written)
            QVERIFY(!QFileInfo::exists(path(chosen)));
    }

    // A name is kept as the button shows it: one the file's ten bytes cannot
    // hold is refused, and the prompt offers the part that fits.
    void renamedChannelRoundTrip_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kept");
        // In UTF-8 each of these characters takes three bytes: three make 9, and a fourth would
        // make 12, over the ten allowed.
        QTest::newRow("ten Chinese characters") << QStringLiteral("左声道低音炮一号音箱") << QStringLiteral("左声道");
        QTest::newRow("ten bytes") << QStringLiteral("左声道L") << QStringLiteral("左声道L");
        // Two letters, four bytes for the emoji and four more letters make exactly ten; "gh" no
        // longer fits.
        QTest::newRow("a four-byte character") << QStringLiteral("ab\U0001F600cdefgh") << QStringLiteral("ab\U0001F600cdef");
        // Eight letters, an "e" and a two-byte accent make 11 bytes. Dropping the accent alone
        // would fit but leave a different letter, so the "e" goes with it and 8 bytes remain.
        QTest::newRow("an accent with its letter") << QStringLiteral("abcdefghe\u0301") << QStringLiteral("abcdefgh");
        QTest::newRow("Latin") << QStringLiteral("Sub Left 1") << QStringLiteral("Sub Left 1");
        // U+FEFF takes three bytes and "Stage L" seven, so the name just fits. Decoders often drop
        // this character as a byte order mark, so it has to survive the file.
        QTest::newRow("a leading U+FEFF") << QStringLiteral("\uFEFFStage L") << QStringLiteral("\uFEFFStage L");
    }

    void renamedChannelRoundTrip()
    {
        QFETCH(QString, name);
        QFETCH(QString, kept);
        // A single answer: if it is refused, the second prompt takes the shortened name it offers,
        // and the loop of prompts ends.
        typed = QStringList{name};
        QToolButton *first = button(w.get(), "ToolBtn_In1");
        QTest::mouseDClick(first, Qt::LeftButton);

        const bool refused = name != kept;
        QCOMPARE(prompts.size(), refused ? 2 : 1);
        // A first prompt offers the channel's present name, a second one the part of the typed
        // name that fits.
        QCOMPARE(prompts.last().text, refused ? kept : QStringLiteral("INPUT A"));
        QCOMPARE(boxTexts(), refused ? QStringList{"The name is too long to be saved, please re-enter."} : QStringList());
        QCOMPARE(first->text(), kept);

        // Drops the box about a long name, so that only the save's and the open's are compared
        // below.
        boxes.clear();
        const QString file = path(QStringLiteral("names.em"));
        saveProject(file);
        // Takes the new name out of the model, so the caption after the open shows what the file
        // kept.
        CodecFixture::resetState();
        ChannelDefaults::apply();
        openProject(file);
        QCOMPARE(boxTexts(), (QStringList{"数据保存完成！", "数据打开完成！"}));
        QCOMPARE(first->text(), kept);
        AllData::Guard guard;
        QCOMPARE(AllData::channels[0].name, kept);
    }

    // Each language entry sets the index, loads its translation and writes the setting.
    void languageActions_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("setting");
        QTest::newRow("中文") << 0 << 0 << QStringLiteral("设置");
        QTest::newRow("英文") << 1 << 1 << QStringLiteral("Setting");
        QTest::newRow("英文 again") << 1 << 1 << QStringLiteral("Setting");
    }

    void languageActions()
    {
        QFETCH(int, entry);
        QFETCH(int, index);
        QFETCH(QString, setting);
        auto *translator = new QTranslator(w.get());
        w->setTranslator(translator);
        // Starts from the other language, so the index is right afterwards only if the action set
        // it. This is also why the repeated row is a real switch.
        AllData::languageIndex = 1 - index;
        // A value neither entry writes, so a setting left by an earlier row can't pass for a fresh
        // one.
        AllData::writeIni(AllData::settingsFile, QStringLiteral("language"), QStringLiteral("9"));

        action("ToolBtn_Language", entry)->trigger();

        QCOMPARE(AllData::languageIndex, index);
        QCOMPARE(settingValue(QStringLiteral("language")), QString::number(index));
        QVERIFY(!translator->isEmpty());
        QCoreApplication::processEvents();  // the language change reaches the window
        QCOMPARE(button(w.get(), "ToolBtn_Setting")->text(), setting);
        // Left installed, the translation would go on changing texts that are looked up while the
        // window still exists.
        QCoreApplication::removeTranslator(translator);
    }

    // A project saved before any connection holds the defaults.
    void projectBeforeAnyConnection()
    {
        const QString file = path(QStringLiteral("defaults.em"));
        // init() does not call ChannelDefaults::apply(), and neither does this test before saving,
        // so the defaults must be in the model by the time the window stands.
        saveProject(file);
        CodecFixture::resetState();
        ChannelDefaults::apply();
        QCOMPARE(contentOf(file), AllData::fullStateDump());
        // The names of the first input and the last output, found as plain text, show that the
        // file holds real names and that the two dumps are not equal merely by both lacking them.
        QVERIFY(contentOf(file).contains("INPUT A"));
        QVERIFY(contentOf(file).contains("OUTPUT 8"));
    }
};

// Supplies main() with a QApplication, which the widgets need. The .moc include has to follow the
// class because its Q_OBJECT is in a source file and not in a header.
QTEST_MAIN(TestMainWindowProject)
#include "tst_mainwindowproject.moc"

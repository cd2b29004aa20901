/*
 * Drives the firmware update dialog through its own buttons and checks what the user would see:
 * the boxes, the path label, the progress bar, and whether the dialog is enabled and can be
 * closed. A click on Update emits ReadyWrite with file, port and speed, and the outcome comes back
 * later as a message box, so the tests wait on the count in m_boxes before they look at anything
 * else. The end-to-end tests also compare what the simulated boot loader received. Hooks and port
 * list are process-wide state, set before the clicks that read them.
 */
#include "widgets/filedialogs.h"
#include "widgets/messageboxes.h"
#include "app/updatedialog.h"
#include "devicesim/engine/bootloaderport.h"
#include "link/serialportlist.h"
#include "link/updatesession.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {
// Test bytes that start 1, 14, 27 and wrap at 256, so i = 20 gives 261, stored as 5. As 13 is odd,
// the sequence repeats after 256 bytes and two neighbouring 128-byte blocks differ: a block lost,
// doubled or swapped shows up in the comparison.
QByteArray pattern(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char(i * 13 + 1);
    return bytes;
}

// Fills in the two fields these tests depend on and leaves the rest of the entry at its defaults.
SerialPortEntry entry(const QString &name, const QString &description)
{
    SerialPortEntry port;
    port.portName = name;
    port.description = description;
    return port;
}
}

// The dialog with its real worker, the boot loader on a pseudo-terminal, and
// the message boxes, the file dialog and the port list answered by the test.
class TestUpdateDialog : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    // Grows by one for each box shown since init(), in order of showing. Waiting for a size
    // therefore means waiting for that many boxes.
    QList<MessageBoxes::Request> m_boxes;
    // What the file dialog hook returns; empty plays the part of a cancelled dialog.
    QString m_chosenFile;
    QStringList m_fileDialogArgs;

    // Reuses one file name, so a second call replaces the earlier image. The QFile closes as the
    // function returns, so the bytes are flushed before a caller hands the path on. The path comes
    // back even when the open failed.
    QString writeImage(const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(QStringLiteral("firmware.bin"));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(bytes);
        return path;
    }

    // Replaces the whole list. A pseudo-terminal has its name once openPty() has succeeded, so
    // tests open the device first and list it afterwards.
    static void listPorts(const QList<SerialPortEntry> &ports)
    {
        SerialPortList::setOverride(ports);
    }

    // The lookups here go by object name, so renaming a widget in the dialog breaks them at run
    // time, not at compile time.
    static QPushButton *button(UpdateDialog &dialog, const char *name)
    {
        return dialog.findChild<QPushButton *>(QLatin1String(name));
    }
    static QString fileLabel(UpdateDialog &dialog)
    {
        return dialog.findChild<QLabel *>(QStringLiteral("label_address"))->text();
    }
    static int progress(UpdateDialog &dialog)
    {
        return dialog.findChild<QProgressBar *>(QStringLiteral("progressBar"))->value();
    }

    // The path has to be stored first, because the hook reads it during the first click. The
    // clicks are handled before this returns, but the transfer goes on afterwards, so callers must
    // wait for its result.
    void pickFileAndUpdate(UpdateDialog &dialog, const QString &path)
    {
        m_chosenFile = path;
        QTest::mouseClick(button(dialog, "file_select"), Qt::LeftButton);
        QTest::mouseClick(button(dialog, "updata"), Qt::LeftButton);
    }

    static QString changedText()
    {
        return QStringLiteral("固件文件在更新时被改动，更新未完成。请等文件复制完成后再更新!");
    }

    QStringList boxTexts() const
    {
        QStringList texts;
        for (const MessageBoxes::Request &box : m_boxes)
            texts << box.text;
        return texts;
    }

private slots:
    // The box hook records the request and answers Ok at once; without it a modal box would block
    // the test. Both hooks capture this, which is why cleanupTestCase() takes them out while the
    // object still exists.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        MessageBoxes::setHookForTests([this](const MessageBoxes::Request &request) {
            m_boxes << request;
            return QMessageBox::Ok;
        });
        FileDialogs::setOpenHookForTests(
            [this](QWidget *, const QString &caption, const QString &dir, const QString &filter) {
                m_fileDialogArgs = QStringList{caption, dir, filter};
                return m_chosenFile;
            });
    }

    void cleanupTestCase()
    {
        MessageBoxes::setHookForTests({});
        FileDialogs::setOpenHookForTests({});
        SerialPortList::clearOverride();
    }

    // Runs before each test function and each data row, so box counts start at zero and no port of
    // an earlier test stays listed.
    void init()
    {
        m_boxes.clear();
        m_chosenFile.clear();
        m_fileDialogArgs.clear();
        listPorts({});
    }

    void updateWithoutFileAsks()
    {
        UpdateDialog dialog;
        dialog.show();
        QSignalSpy ready(&dialog, &UpdateDialog::ReadyWrite);
        QTest::mouseClick(button(dialog, "updata"), Qt::LeftButton);
        // Comparing the whole list also proves that a single box was shown.
        QCOMPARE(boxTexts(), QStringList{QStringLiteral("请先选择更新文件!")});
        QCOMPARE(m_boxes.first().parent, &dialog);
        QCOMPARE(m_boxes.first().title, QStringLiteral("固件更新"));
        QCOMPARE(m_boxes.first().buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        // No signal means no job was handed on, so the dialog must not be left disabled.
        QCOMPARE(ready.count(), 0);
        QVERIFY(dialog.isEnabled());
    }

    void fileChoiceShowsThePath()
    {
        UpdateDialog dialog;
        // The file need not exist: choosing it just shows the path.
        m_chosenFile = QStringLiteral("/some/where/image.bin");
        QTest::mouseClick(button(dialog, "file_select"), Qt::LeftButton);
        QCOMPARE(fileLabel(dialog), m_chosenFile);
        QCOMPARE(m_fileDialogArgs, (QStringList{QStringLiteral("打开数据"), QString(),
                                                QStringLiteral("Ember Files(*.bin)")}));
        m_chosenFile.clear();  // cancelled
        QTest::mouseClick(button(dialog, "file_select"), Qt::LeftButton);
        // Cancelling drops the earlier choice instead of keeping it.
        QCOMPARE(fileLabel(dialog), QString());
    }

    // The whole road: the last adapter listed gets the image; completion resets the bar.
    void updateThroughTheAdapter()
    {
        BootLoaderPort device;
        QVERIFY(device.openPty());
        // Two entries carry the adapter's description, and the first names a port that does not
        // exist. Taking the first match instead of the last would fail here.
        listPorts({entry(QStringLiteral("ttyS0"), QStringLiteral("16550A")),
                   entry(QStringLiteral("/dev/pts/none"), QStringLiteral("USB-SERIAL CH340")),
                   entry(device.portName(), QStringLiteral("USB-SERIAL CH340"))});
        const QByteArray image = pattern(300);
        UpdateDialog dialog;
        dialog.show();
        QSignalSpy ready(&dialog, &UpdateDialog::ReadyWrite);
        QList<int> seen;
        connect(dialog.findChild<QProgressBar *>(QStringLiteral("progressBar")),
                &QProgressBar::valueChanged, this, [&](int value) { seen << value; });
        pickFileAndUpdate(dialog, writeImage(image));

        QCOMPARE(ready.count(), 1);
        QCOMPARE(ready.first(), (QVariantList{m_chosenFile, device.portName(), 115200}));
        QVERIFY(!dialog.isEnabled());
        QTRY_COMPARE_WITH_TIMEOUT(m_boxes.size(), 1, 6000);
        QCOMPARE(boxTexts(), QStringList{QStringLiteral("更新已经完成")});
        QCOMPARE(device.engine().image(), image);
        // The bar shows whole percents of bytes sent in 128-byte blocks: 128 of 300 is 42.67, cut
        // to 42, 256 of 300 is 85.3, cut to 85, and the last 44 bytes make 100. The final 0 is the
        // reset on completion.
        QCOMPARE(seen, (QList<int>{42, 85, 100, 0}));
        QCOMPARE(progress(dialog), 0);
        QVERIFY(dialog.isEnabled());

        // Ready for the next update, and free to close.
        QVERIFY(dialog.close());
    }

    // While a transfer runs the dialog stays; after it failed it can go.
    void closeRefusedOnlyWhileRunning()
    {
        BootLoader::Script script;
        script.silentAfter = 4;  // both handshakes and two data packets, then nothing
        BootLoaderPort device(script);
        QVERIFY(device.openPty());
        listPorts({entry(device.portName(), QStringLiteral("USB-SERIAL CH340"))});
        UpdateDialog dialog;
        dialog.show();
        pickFileAndUpdate(dialog, writeImage(pattern(300)));

        QVERIFY(!dialog.close());
        QVERIFY(dialog.isVisible());
        QCOMPARE(boxTexts(), QStringList{QStringLiteral("请等待固件更新完成!")});
        // Escape reaches the dialog through reject() and not close(), so the refusal is checked on
        // both roads.
        dialog.reject();  // Escape
        QVERIFY(dialog.isVisible());
        QCOMPARE(m_boxes.size(), 2);

        // Waiting for progress first makes the next close() fall in the middle of the transfer.
        QTRY_COMPARE_WITH_TIMEOUT(progress(dialog), 42, 3000);
        QVERIFY(!dialog.close());
        // Three refusals (close, Escape, close at 42) and then the failure box make four.
        QTRY_COMPARE_WITH_TIMEOUT(m_boxes.size(), 4, 6000);
        QCOMPARE(m_boxes.last().text, QStringLiteral("设备没有响应"));
        QVERIFY(dialog.isEnabled());
        QCOMPARE(progress(dialog), 42);  // left where it was
        QVERIFY(dialog.close());
        QVERIFY(!dialog.isVisible());
    }

    void noAdapterListedMeansNoAnswer()
    {
        listPorts({entry(QStringLiteral("ttyS0"), QStringLiteral("16550A"))});
        UpdateDialog dialog;
        dialog.show();
        QSignalSpy ready(&dialog, &UpdateDialog::ReadyWrite);
        pickFileAndUpdate(dialog, writeImage(pattern(10)));
        QCOMPARE(ready.count(), 1);
        // The request still goes out, with an empty port name, and the failure comes back as the
        // usual error box.
        QCOMPARE(ready.first().at(1).toString(), QString());
        QTRY_COMPARE(m_boxes.size(), 1);
        QCOMPARE(m_boxes.first().text, QStringLiteral("设备没有响应"));
        QVERIFY(dialog.isEnabled());
    }

    void emptyImageIsReported()
    {
        BootLoaderPort device;
        QVERIFY(device.openPty());
        listPorts({entry(device.portName(), QStringLiteral("USB-SERIAL CH340"))});
        UpdateDialog dialog;
        dialog.show();
        pickFileAndUpdate(dialog, writeImage(QByteArray()));
        QTRY_COMPARE(m_boxes.size(), 1);
        QCOMPARE(m_boxes.first().text, QStringLiteral("固件文件无法读取或为空"));
        QVERIFY(dialog.isEnabled());
        // The empty image is turned down before even a handshake is sent.
        QVERIFY(device.engine().packets().isEmpty());
        QVERIFY(dialog.close());
    }

    // An image still being copied when Update is pressed: the copy adds to
    // it after it was read (here while the boot loader takes the second
    // packet). The update stops before the end packet with the dialog's box,
    // the dialog is free again, and Update once the copy is done sends the
    // whole image.
    void imageStillBeingCopiedStopsTheUpdate()
    {
        BootLoaderPort device;
        QVERIFY(device.openPty());
        listPorts({entry(device.portName(), QStringLiteral("USB-SERIAL CH340"))});
        const QByteArray whole = pattern(500);
        const QString path = writeImage(whole.left(300));
        bool appended = false;
        connect(&device, &BootLoaderPort::packetReceived, this, [&](const QByteArray &packet) {
            if (appended || quint8(packet.at(0)) != 0x01 || quint8(packet.at(2)) != 2)
                return;
            // Set before the write, so a packet sent again cannot append the tail twice.
            appended = true;
            QFile file(path);
            QVERIFY(file.open(QIODevice::Append) && file.write(whole.mid(300)) == 200);
        });
        UpdateDialog dialog;
        dialog.show();
        pickFileAndUpdate(dialog, path);
        QTRY_COMPARE_WITH_TIMEOUT(m_boxes.size(), 1, 6000);
        QVERIFY(appended);
        QCOMPARE(boxTexts(), QStringList{changedText()});
        QVERIFY(dialog.isEnabled());
        QVERIFY(!device.engine().finished());
        // 300 bytes make blocks of 128, 128 and 44; an end packet would make the count six.
        QCOMPARE(device.engine().packets().size(), 5);  // two handshakes, three data packets

        BootLoaderPort again;
        QVERIFY(again.openPty());
        listPorts({entry(again.portName(), QStringLiteral("USB-SERIAL CH340"))});
        // Without this the wait below would be met by the box of the stopped update.
        m_boxes.clear();
        // The file is not chosen again: the dialog still holds the path, and the update must read
        // the grown file afresh.
        QTest::mouseClick(button(dialog, "updata"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(m_boxes.size(), 1, 6000);
        QCOMPARE(boxTexts(), QStringList{QStringLiteral("更新已经完成")});
        QCOMPARE(again.engine().image(), whole);
        QVERIFY(dialog.close());
    }

    // An image that is not a regular file, or is too large, is refused at
    // once: nothing waits for a writer to the FIFO or reads the device, the
    // box says why, nothing reaches the boot loader, and the dialog is free.
    void imagesThatAreNoRegularFiles_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("a FIFO nobody writes to") << "fifo" << QStringLiteral("固件文件不是普通文件!");
        QTest::newRow("an endless device") << "/dev/zero" << QStringLiteral("固件文件不是普通文件!");
        QTest::newRow("a link to an endless device") << "link" << QStringLiteral("固件文件不是普通文件!");
        QTest::newRow("a folder") << "folder" << QStringLiteral("固件文件不是普通文件!");
        QTest::newRow("a byte above the cap") << "sparse" << QStringLiteral("固件文件过大!");
        QTest::newRow("missing") << "missing" << QStringLiteral("固件文件无法读取或为空");
    }
    void imagesThatAreNoRegularFiles()
    {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        // The row's tag is part of the name, so rows do not collide in the shared folder. For
        // "missing" nothing is created at this path.
        QString path = m_dir.filePath(QStringLiteral("image-%1.bin").arg(QTest::currentDataTag()));
        if (kind == QLatin1String("fifo")) {
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (kind == QLatin1String("link")) {
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(path));
        } else if (kind == QLatin1String("sparse")) {
            QFile sparse(path);
            QVERIFY(sparse.open(QIODevice::WriteOnly));
            QVERIFY(sparse.write(pattern(300)) == 300);
            // Growing the file by resize() reaches one byte over the cap without writing that much
            // data.
            QVERIFY(sparse.resize(UpdateSession::maxImageBytes + 1));
        } else if (kind.startsWith(QLatin1Char('/'))) {
            path = kind;
        }
        BootLoaderPort device;
        QVERIFY(device.openPty());
        listPorts({entry(device.portName(), QStringLiteral("USB-SERIAL CH340"))});
        UpdateDialog dialog;
        dialog.show();
        pickFileAndUpdate(dialog, path);
        QTRY_COMPARE_WITH_TIMEOUT(m_boxes.size(), 1, 2000);
        QCOMPARE(m_boxes.first().text, text);
        QVERIFY(dialog.isEnabled());
        QCOMPARE(progress(dialog), 0);
        QVERIFY(device.engine().packets().isEmpty());
        QVERIFY(dialog.close());
        QCOMPARE(m_boxes.size(), 1);  // no "please wait"
    }

    void errorTexts_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("1") << 1 << QStringLiteral("文件传输头文件出错");
        QTest::newRow("2") << 2 << QStringLiteral("帧数出错");
        QTest::newRow("3") << 3 << QStringLiteral("校验和出错");
        QTest::newRow("4") << 4 << QStringLiteral("设备没有响应");
        QTest::newRow("5") << 5 << QStringLiteral("设备出现错");
        QTest::newRow("6") << 6 << QStringLiteral("固件文件无法读取或为空");
        QTest::newRow("7") << 7 << QStringLiteral("固件文件不是普通文件!");
        QTest::newRow("8") << 8 << QStringLiteral("固件文件过大!");
        QTest::newRow("9") << 9 << changedText();
        // A code without a text still shows a box, with an empty message.
        QTest::newRow("unknown") << 10 << QString();
    }
    void errorTexts()
    {
        QFETCH(int, code);
        QFETCH(QString, text);
        UpdateDialog dialog;
        // Disabled as during a transfer, so the last check proves that the error handler enables
        // the dialog again.
        dialog.setEnabled(false);
        // Called by name, so the method must stay a slot or invokable with an int; otherwise
        // invokeMethod() returns false and the test fails here.
        QVERIFY(QMetaObject::invokeMethod(&dialog, "error_window", Q_ARG(int, code)));
        QCOMPARE(boxTexts(), QStringList{text});
        QCOMPARE(m_boxes.first().title, dialog.windowTitle());
        QVERIFY(dialog.isEnabled());
    }
};

// The moc include after this is needed because the Q_OBJECT class is declared in a source file,
// not a header.
QTEST_MAIN(TestUpdateDialog)
#include "tst_updatedialog.moc"

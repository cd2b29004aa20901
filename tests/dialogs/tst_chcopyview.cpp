// The channel copy dialog under synthetic clicks: lists by model, copies in
// the state model onto one channel or a whole link group, the message, and
// the frameless frame.

#include "core/alldata.h"
#include "core/codecfixture.h"
#include "dialogs/channelcopy.h"
#include "dialogs/chcopyview.h"
#include "dialogs/presettestsupport.h"
#include "dialogs/recordcompare.h"
#include "widgets/changeeventprobe.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

#include <thread>

namespace {

QByteArray model(int outputs)
{
    return QByteArray("\xA4", 1) + char(outputs);
}

QStringList items(const QComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

ChannelRecord record(int i)
{
    AllData::Guard guard;
    return AllData::channels[i];
}

// Distinct settings in every record, the fields the codec fixture leaves
// alone included.
void fillRecords()
{
    CodecFixture::fillDistinct();
    AllData::Guard guard;
    for (int i = 0; i < 12; ++i) {
        ChannelRecord &r = AllData::channels[i];
        r.level = 1000 + i;
        r.compMeter = 2000 + i;
        for (int b = 0; b < ModelLimits::deqBands; ++b)
            r.deqMeter[b] = qint16(100 * i + b);
        r.linkGroup = 0;
    }
}

void makeGroup(const QList<int> &members)
{
    AllData::Guard guard;
    const int list = members.first();
    for (int m : members) {
        AllData::linkGroups[list] << channelToTypeNum(m);
        AllData::channels[m].linkGroup = quint8(list + 1);
    }
}

// While alive, enables the debug lines of one category and counts those
// written while the model's lock is held (another thread cannot take it).
class LockedLogProbe
{
public:
    explicit LockedLogProbe(const QString &category)
    {
        s_category = category;
        s_lines = 0;
        s_underLock = 0;
        QLoggingCategory::setFilterRules(category + QStringLiteral(".debug=true"));
        m_previous = qInstallMessageHandler(&LockedLogProbe::handle);
    }
    ~LockedLogProbe()
    {
        qInstallMessageHandler(m_previous);
        QLoggingCategory::setFilterRules(QString());
    }
    int lines() const { return s_lines; }
    int linesUnderLock() const { return s_underLock; }

private:
    static void handle(QtMsgType, const QMessageLogContext &context, const QString &)
    {
        if (QString::fromLatin1(context.category) != s_category)
            return;
        ++s_lines;
        bool free = false;
        std::thread other([&free] {
            if (AllData::mutex().try_lock()) {
                free = true;
                AllData::mutex().unlock();
            }
        });
        other.join();
        if (!free)
            ++s_underLock;
    }
    static inline QString s_category;
    static inline int s_lines = 0;
    static inline int s_underLock = 0;
    QtMessageHandler m_previous = nullptr;
};

const SendType device{PortType::udp, QStringLiteral("127.0.0.1")};

void mouse(QWidget &w, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons, QPoint local)
{
    QMouseEvent event(type, local, w.mapToGlobal(local), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &event);
}

} // namespace

class TestChCopyView : public QObject
{
    Q_OBJECT

    std::unique_ptr<ChCopyView> dialog;
    std::unique_ptr<QSignalSpy> messages;

    template <typename T>
    T *child(const char *name) const
    {
        return dialog->findChild<T *>(QLatin1String(name));
    }
    QComboBox *box(const char *name) const { return child<QComboBox>(name); }

    void open()
    {
        dialog->refresh();
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    }

    void pick(const char *boxName, const QString &name)
    {
        QComboBox *b = box(boxName);
        const int index = b->findText(name);
        QVERIFY2(index >= 0, qPrintable(name));
        b->setCurrentIndex(index);  // as a choice in the drop-down list does
    }

private slots:
    void init()
    {
        CodecFixture::resetState();
        AllData::setModelCode(AllData::initialModelCode);
        AllData::setConnection(device);
        dialog.reset(new ChCopyView);
        messages.reset(new QSignalSpy(dialog.get(), &ChCopyView::sigDataChange));
    }

    void cleanup()
    {
        messages.reset();
        dialog.reset();
        AllData::clearConnection();
    }

    void frameless()
    {
        QVERIFY(dialog->windowFlags() & Qt::Window);
        QVERIFY(dialog->windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(dialog->windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(dialog->testAttribute(Qt::WA_ShowModal));
        QCOMPARE(dialog->size(), QSize(480, 306));
        QVERIFY(dialog->isHidden());
    }

    // The four lists by model: every channel of a direction as source, every
    // one but the first as target, the first entry current.
    void listsByModel_data()
    {
        QTest::addColumn<QByteArray>("code");
        QTest::addColumn<QStringList>("inputs");
        QTest::addColumn<QStringList>("outputs");
        const QStringList in{"InA", "InB", "InC", "InD"};
        const QStringList out{"Out1", "Out2", "Out3", "Out4", "Out5", "Out6", "Out7", "Out8"};
        QTest::newRow("8") << model(8) << in << out;
        QTest::newRow("6") << model(6) << QStringList(in.mid(0, 3)) << QStringList(out.mid(0, 6));
        QTest::newRow("4") << model(4) << QStringList(in.mid(0, 2)) << QStringList(out.mid(0, 4));
        QTest::newRow("5") << model(5) << QStringList() << QStringList();
        QTest::newRow("no model") << QByteArray(AllData::initialModelCode) << QStringList() << QStringList();
    }

    void listsByModel()
    {
        QFETCH(QByteArray, code);
        QFETCH(QStringList, inputs);
        QFETCH(QStringList, outputs);
        AllData::setModelCode(code);
        dialog->refresh();
        QCOMPARE(items(box("comboBox_In_Copy")), inputs);
        QCOMPARE(items(box("comboBox_Out_Copy")), outputs);
        QCOMPARE(items(box("comboBox_In_CopyTo")), inputs.mid(1));
        QCOMPARE(items(box("comboBox_Out_CopyTo")), outputs.mid(1));
        for (const char *name : {"comboBox_In_Copy", "comboBox_Out_Copy", "comboBox_In_CopyTo", "comboBox_Out_CopyTo"})
            QCOMPARE(box(name)->currentIndex(), box(name)->count() > 0 ? 0 : -1);
        QCOMPARE(messages->size(), 0);
    }

    // A dialog built once the model is known fills itself.
    void builtWithAModel()
    {
        AllData::setModelCode(model(4));
        dialog.reset(new ChCopyView);
        QCOMPARE(items(box("comboBox_In_CopyTo")), QStringList{"InB"});
    }

    // A new source leaves the other channels as targets, the first current.
    void newSourceNewTargets()
    {
        AllData::setModelCode(model(4));
        open();
        pick("comboBox_In_Copy", "InB");
        QCOMPARE(items(box("comboBox_In_CopyTo")), QStringList{"InA"});
        AllData::setModelCode(model(8));
        open();
        pick("comboBox_Out_CopyTo", "Out6");
        pick("comboBox_Out_Copy", "Out3");
        QCOMPARE(items(box("comboBox_Out_CopyTo")),
                 (QStringList{"Out1", "Out2", "Out4", "Out5", "Out6", "Out7", "Out8"}));
        QCOMPARE(box("comboBox_Out_CopyTo")->currentIndex(), 0);
        QCOMPARE(items(box("comboBox_In_CopyTo")), (QStringList{"InB", "InC", "InD"}));
        QCOMPARE(messages->size(), 0);
    }

    // One target: it takes every setting of the source, keeps its own name
    // and link-group byte; nothing else changes. The message goes while the
    // dialog is still shown (the hub's box is shown over it); then it closes.
    void copyOntoOneTarget()
    {
        fillRecords();
        AllData::setModelCode(model(8));
        open();
        pick("comboBox_Out_Copy", "Out2");
        pick("comboBox_Out_CopyTo", "Out7");
        const ChannelRecord source = record(5);
        const ChannelRecord bystander = record(9);
        bool shownAtMessage = false;
        connect(dialog.get(), &ChCopyView::sigDataChange, this, [&] { shownAtMessage = dialog->isVisible(); });
        QTest::mouseClick(child<QToolButton>("toolButton_OutCopy"), Qt::LeftButton);

        QVERIFY(RecordCompare::sameSettings(record(10), source));
        QCOMPARE(record(10).name, QStringLiteral("Out-7"));
        QCOMPARE(record(10).linkGroup, quint8(0));
        QVERIFY(RecordCompare::sameRecord(record(9), bystander));
        QVERIFY(RecordCompare::sameRecord(record(5), source));
        QCOMPARE(messages->size(), 1);
        QCOMPARE(messages->at(0).at(0).toString(), QStringLiteral("UI_COPY"));
        const MessageCtl msg = messages->at(0).at(1).value<MessageCtl>();
        QCOMPARE(int(msg.command), int(CMD_BULK));
        QCOMPARE(msg.value, 0);
        QCOMPARE(msg.channel, (TypeNumCH{0, 0}));
        QCOMPARE(msg.channel2, (TypeNumCH{0, 0}));
        QVERIFY(msg.channelList.isEmpty());
        QVERIFY(shownAtMessage);
        QVERIFY(dialog->isHidden());
    }

    // A target in a group of three: every member takes the copy and keeps
    // its own name and group byte; the lists stay as they were.
    void copyOntoAGroup()
    {
        fillRecords();
        makeGroup({5, 6, 9});  // group 6: Out2, Out3, Out6
        AllData::setModelCode(model(8));
        open();
        pick("comboBox_Out_Copy", "Out1");
        pick("comboBox_Out_CopyTo", "Out3");
        const ChannelRecord source = record(4);
        const ChannelRecord bystander = record(8);
        QTest::mouseClick(child<QToolButton>("toolButton_OutCopy"), Qt::LeftButton);
        for (int m : {5, 6, 9}) {
            QVERIFY2(RecordCompare::sameSettings(record(m), source), qPrintable(QString::number(m)));
            QCOMPARE(record(m).linkGroup, quint8(6));
            QCOMPARE(record(m).name, QStringLiteral("Out-%1").arg(m - 3));
        }
        QVERIFY(RecordCompare::sameRecord(record(8), bystander));
        QCOMPARE(record(4).linkGroup, quint8(0));
        {
            AllData::Guard guard;
            QCOMPARE(AllData::linkGroups[5], (QList<TypeNumCH>{{1, 1}, {1, 2}, {1, 5}}));
        }
        QCOMPARE(messages->size(), 1);
    }

    // On a four-output model a group read as {Out2, Out3, Out6}: Out6,
    // shown nowhere, keeps its settings; the shown members take the copy.
    void copyOntoAGroupLeavesMembersTheModelLacks()
    {
        fillRecords();
        makeGroup({5, 6, 9});
        AllData::setModelCode(model(4));
        open();
        pick("comboBox_Out_Copy", "Out1");
        pick("comboBox_Out_CopyTo", "Out2");
        const ChannelRecord source = record(4);
        const ChannelRecord absent = record(9);
        QTest::mouseClick(child<QToolButton>("toolButton_OutCopy"), Qt::LeftButton);
        for (int m : {5, 6})
            QVERIFY2(RecordCompare::sameSettings(record(m), source), qPrintable(QString::number(m)));
        QVERIFY(RecordCompare::sameRecord(record(9), absent));
        QCOMPARE(messages->size(), 1);
    }

    // The source in the target's group copies onto itself too, unchanged; a
    // linked source onto a single target writes the target alone.
    void groupEdges()
    {
        fillRecords();
        makeGroup({0, 2, 3});  // group 1: InA, InC, InD
        const ChannelRecord inC = record(2);
        QCOMPARE(ChannelCopy::copyChannel({0, 2}, {0, 3}), (QList<int>{0, 2, 3}));
        for (int m : {0, 2, 3})
            QVERIFY(RecordCompare::sameSettings(record(m), inC));
        QCOMPARE(ChannelCopy::copyChannel({0, 0}, {0, 1}), QList<int>{1});
        QCOMPARE(record(1).linkGroup, quint8(0));
        QVERIFY(RecordCompare::sameSettings(record(1), inC));
    }

    // The copy's debug lines are written once the model's lock is free again:
    // no output runs under it.
    void copyLogsWithoutTheLock()
    {
        fillRecords();
        makeGroup({4, 5});
        LockedLogProbe probe(QStringLiteral("dsp.dialogs.copy"));
        QCOMPARE(ChannelCopy::copyChannel({1, 2}, {1, 0}), (QList<int>{4, 5}));
        QVERIFY(probe.lines() >= 3);
        QCOMPARE(probe.linesUnderLock(), 0);
    }

    // A group byte whose list has lost the target still writes the target;
    // list members that are not channels are never written.
    void copyTargetsOfOddLists()
    {
        QCOMPARE(ChannelCopy::copyTargets(7, 6, {{1, 1}, {1, 5}}), (QList<int>{5, 9, 7}));
        QCOMPARE(ChannelCopy::copyTargets(7, 6, {}), QList<int>{7});
        QCOMPARE(ChannelCopy::copyTargets(7, 5, {{1, 0}, {0xFD, 0}, {7, 1}, {1, 3}, {1, 3}}), (QList<int>{4, 7}));
        QCOMPARE(ChannelCopy::copyTargets(2, 0, {{0, 0}, {0, 2}}), QList<int>{2});
        QVERIFY(ChannelCopy::copyChannel({0xFD, 0}, {0, 1}).isEmpty());
        QVERIFY(ChannelCopy::copyChannel({0, 1}, {1, 9}).isEmpty());
    }

    void channelFromName()
    {
        TypeNumCH address{7, 7};
        ChannelCopy::channelFromName(address, QStringLiteral("Out8"));
        QCOMPARE(address, (TypeNumCH{1, 7}));
        ChannelCopy::channelFromName(address, QStringLiteral("InC"));
        QCOMPARE(address, (TypeNumCH{0, 2}));
        ChannelCopy::channelFromName(address, QStringLiteral("inc"));
        QCOMPARE(address, (TypeNumCH{0, 2}));
        ChannelCopy::channelFromName(address, QStringLiteral("Out9"));
        QCOMPARE(address, (TypeNumCH{0, 2}));
    }

    // Cancel and the close button only hide the dialog.
    void cancelAndCloseCopyNothing_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("cancel") << "pushButton_cancel";
        QTest::newRow("close") << "toolButton_close";
    }

    void cancelAndCloseCopyNothing()
    {
        QFETCH(QString, button);
        fillRecords();
        AllData::setModelCode(model(8));
        open();
        const ChannelRecord target = record(1);
        QTest::mouseClick(dialog->findChild<QAbstractButton *>(button), Qt::LeftButton);
        QVERIFY(dialog->isHidden());
        QCOMPARE(messages->size(), 0);
        QVERIFY(RecordCompare::sameRecord(record(1), target));
    }

    // Without a device the copy goes into the state model as any page's
    // edit does, and is reported as with a device (the hub tells the user,
    // the controller has nowhere to send it); the dialog closes.
    void copyWithoutDevice_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("target");
        QTest::newRow("inputs") << "toolButton_InCopy" << 0 << 1;
        QTest::newRow("outputs") << "toolButton_OutCopy" << 4 << 5;
    }

    void copyWithoutDevice()
    {
        QFETCH(QString, button);
        QFETCH(int, source);
        QFETCH(int, target);
        fillRecords();
        AllData::setModelCode(model(8));
        AllData::clearConnection();
        open();
        const ChannelRecord copied = record(source);
        DialogTest::BoxLog boxes;
        QTest::mouseClick(dialog->findChild<QAbstractButton *>(button), Qt::LeftButton);
        QCOMPARE(boxes.texts, QStringList());
        QVERIFY(RecordCompare::sameSettings(record(target), copied));
        QCOMPARE(messages->size(), 1);
        QCOMPARE(messages->at(0).at(0).toString(), QStringLiteral("UI_COPY"));
        QVERIFY(dialog->isHidden());
    }

    // Before the model is known the boxes are empty: a copy button copies
    // nothing, sends nothing and leaves the dialog open.
    void copyWithoutEntries()
    {
        fillRecords();
        open();
        const ChannelRecord inA = record(0);
        const ChannelRecord out1 = record(4);
        QTest::mouseClick(child<QToolButton>("toolButton_InCopy"), Qt::LeftButton);
        QTest::mouseClick(child<QToolButton>("toolButton_OutCopy"), Qt::LeftButton);
        QCOMPARE(messages->size(), 0);
        QVERIFY(dialog->isVisible());
        QVERIFY(RecordCompare::sameRecord(record(0), inA));
        QVERIFY(RecordCompare::sameRecord(record(4), out1));
    }

    // Captions from the context "QLabel" at every language change, hidden or
    // shown; every change event reaches QWidget as well.
    void languageChange()
    {
        ChangeEvents::LabelTranslator translator;
        QCoreApplication::installTranslator(&translator);
        ChangeEvents::changeLanguage(*dialog);
        QCOMPARE(child<QLabel>("label_title")->text(), QStringLiteral("zh:Channle Copy"));
        QCOMPARE(child<QGroupBox>("groupBox_In")->title(), QStringLiteral("zh:In"));
        QCOMPARE(child<QGroupBox>("groupBox_Out")->title(), QStringLiteral("zh:Out"));
        QCOMPARE(child<QToolButton>("toolButton_InCopy")->text(), QStringLiteral("zh:Copy"));
        QCOMPARE(child<QToolButton>("toolButton_OutCopy")->text(), QStringLiteral("zh:Copy"));
        QCOMPARE(child<QPushButton>("pushButton_cancel")->text(), QStringLiteral("zh:Cancel"));
        QCoreApplication::removeTranslator(&translator);
        ChangeEvents::changeLanguage(*dialog);
        QCOMPARE(child<QLabel>("label_title")->text(), QStringLiteral("Channle Copy"));
        open();
        QVERIFY(ChangeEvents::passesChangeEventsOn(*dialog));
    }

    // A left-button drag moves the dialog; other buttons do not, and any
    // release ends the drag.
    void dragging()
    {
        open();
        dialog->move(200, 150);
        const QPoint start = dialog->pos();
        mouse(*dialog, QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, {100, 100});
        mouse(*dialog, QEvent::MouseMove, Qt::NoButton, Qt::RightButton, {140, 120});
        QCOMPARE(dialog->pos(), start);
        mouse(*dialog, QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, {140, 120});

        mouse(*dialog, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, {100, 100});
        mouse(*dialog, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, {130, 110});
        QCOMPARE(dialog->pos(), start + QPoint(30, 10));
        // A right press and release while the left is held ends the drag.
        mouse(*dialog, QEvent::MouseButtonPress, Qt::RightButton, Qt::LeftButton | Qt::RightButton, {100, 100});
        mouse(*dialog, QEvent::MouseButtonRelease, Qt::RightButton, Qt::LeftButton, {100, 100});
        mouse(*dialog, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, {150, 150});
        QCOMPARE(dialog->pos(), start + QPoint(30, 10));
        QCOMPARE(messages->size(), 0);
    }

    // A left press in the 4-pixel band along an edge resizes the dialog.
    void resizeBand()
    {
        open();
        dialog->setGeometry(200, 150, 480, 306);
        QWindow *window = dialog->windowHandle();
        QTest::mousePress(window, Qt::LeftButton, {}, QPoint(479, 100));
        QTest::mouseMove(window, QPoint(519, 100));
        QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(519, 100));
        QTRY_COMPARE(dialog->width(), 520);
        QCOMPARE(dialog->pos(), QPoint(200, 150));
    }
};

QTEST_MAIN(TestChCopyView)
#include "tst_chcopyview.moc"

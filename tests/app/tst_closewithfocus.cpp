// The close box asked while a value is being typed, on the program's own
// start-up road: the question takes the focus as a real box does, yet
// asking commits nothing. Answered No, the field still holds the typed text
// with the cursor in it, and its edit goes on as before; answered OK, the
// typed text is dropped, nothing is stored or sent, and the window goes away
// cleanly, also while it is still shown with the cursor in the field. Its
// own main, as the program's.

#include "app/shelltestsupport.h"

#include "app/cbridge.h"
#include "app/mainwindow.h"
#include "app/startup.h"
#include "core/alldata.h"
#include "core/controlcore.h"
#include "dialogs/loginview.h"
#include "link/serialportlist.h"
#include "pages/eq/peqview.h"
#include "pages/gain/gain_view.h"
#include "widgets/messageboxes.h"

#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

using namespace ShellTest;

namespace {

const QString question = QStringLiteral("Would you really close the software?");

// Outputs 1, 2 and 3 as one link group.
void linkOutputs123()
{
    AllData::Guard guard;
    const int first = ChannelIndex::firstOutput;
    AllData::linkGroups[first].clear();
    for (int i = first; i < first + 3; ++i) {
        AllData::linkGroups[first].append(channelToTypeNum(i));
        AllData::channels[i].linkGroup = quint8(first + 1);
    }
}

QList<int> gainsOf123()
{
    AllData::Guard guard;
    const int first = ChannelIndex::firstOutput;
    return {AllData::channels[first].gain, AllData::channels[first + 1].gain, AllData::channels[first + 2].gain};
}

// Where the field and the focus stand once the question is answered.
struct FieldState
{
    QString text;
    int cursor = -1;
    bool focused = false;
    bool modified = false;
};

FieldState stateOf(QLineEdit *field)
{
    return FieldState{field->text(), field->cursorPosition(), field->hasFocus(), field->isModified()};
}

void typeInto(QLineEdit *field, const QString &text)
{
    field->setFocus(Qt::MouseFocusReason);
    field->selectAll();
    QTest::keyClicks(field, text);
}

} // namespace

class TestCloseWithFocus : public QObject
{
    Q_OBJECT

private slots:
    // A linked output's gain typed, no Return, no Tab: No keeps the edit,
    // and the next Return commits it once, to the whole group. Then a
    // frequency typed on the parametric page: OK drops it.
    void closeBoxWhileTyping()
    {
        SerialPortList::setOverride(QStringList());
        QVERIFY(AllData::writeIni(AllData::settingsFile, QStringLiteral("IP"), QStringLiteral("127.0.0.1")));
        QMessageBox::StandardButton answer = QMessageBox::No;
        QStringList asked;
        QList<QWidget *> focusWhileAsked;
        MessageBoxes::setHookForTests([&](const MessageBoxes::Request &r) {
            asked << r.text;
            focusWhileAsked << QApplication::focusWidget();
            return r.text == question ? answer : QMessageBox::Ok;
        });

        QPointer<MainWindow> main;
        QPointer<ControlCore> core;
        QPointer<LoginView> loginView;
        QPointer<QLineEdit> gain;
        QPointer<QLineEdit> frequency;
        std::unique_ptr<QSignalSpy> forwarded;
        std::unique_ptr<QSignalSpy> peqSent;
        qint32 frequencyBefore = -1;
        QList<int> gainsBefore;
        FieldState afterNo;
        int forwardedOnNo = -1;
        QList<int> gainsOnNo;
        QStringList forwardedByReturn;
        QList<int> gainsByReturn;
        FieldState afterOk;
        const int code = Startup::run(*qApp, [&](CBridge &bridge) {
            main = bridge.mainWindow;
            core = bridge.controlCore;
            loginView = bridge.loginView();
            // Without a device the search gives up; then the window is used
            // as after an identification.
            auto *poll = new QTimer(main);
            QObject::connect(poll, &QTimer::timeout, main, [&, poll] {
                if (!main->isEnabled())
                    return;
                poll->stop();
                AllData::setModelCode(QByteArray::fromHex("a408"));
                linkOutputs123();
                click(main, QStringLiteral("ToolButton_Gain"));  // the gain page takes typed values now
                gainsBefore = gainsOf123();
                forwarded.reset(new QSignalSpy(main, &MainWindow::sigDataChange));
                main->activateWindow();
                if (!QTest::qWaitForWindowActive(main))
                    qWarning("the main window did not become active");
                auto *page = child<Gain_View>(main, QStringLiteral("page_Gain"));
                gain = child<QWidget>(page, QStringLiteral("widget_Out_1"))->findChild<QLineEdit *>(QStringLiteral("lineEdit_gain"));
                typeInto(gain, QStringLiteral("-7"));
                asked.clear();
                focusWhileAsked.clear();

                click(main, QStringLiteral("toolButton_Close"));
                afterNo = stateOf(gain);
                forwardedOnNo = forwarded->count();
                QCoreApplication::processEvents();  // the controller's thread had its chance
                gainsOnNo = gainsOf123();

                // The edit went on: Return commits it, once.
                QTest::keyClick(gain, Qt::Key_Return);
                for (const QList<QVariant> &args : qAsConst(*forwarded))
                    forwardedByReturn << args.at(0).toString();
                forwarded->clear();
                // The controller takes the group's road in its own thread.
                QTRY_VERIFY_WITH_TIMEOUT(gainsOf123() == (QList<int>{73, 73, 73}), 10000);
                gainsByReturn = gainsOf123();

                // A frequency on the parametric page, then OK.
                auto *peq = child<PeqView>(main, QStringLiteral("widget_Peq"));
                peq->setChannel(TypeNumCH{1, 0});
                {
                    AllData::Guard guard;
                    frequencyBefore = AllData::channels[ChannelIndex::firstOutput].peq.freq[0];
                }
                peqSent.reset(new QSignalSpy(peq, &PeqView::sigDataChange));
                frequency = peq->freqEdit(0);
                typeInto(frequency, QStringLiteral("1234"));
                answer = QMessageBox::Ok;
                click(main, QStringLiteral("toolButton_Close"));
                afterOk = stateOf(frequency);
            });
            poll->start(20);
            QTimer::singleShot(60000, main, [] { QCoreApplication::exit(42); });
        });

        QCOMPARE(code, 0);
        QVERIFY(main && gain && frequency);
        QCOMPARE(asked, (QStringList{question, question}));
        // The question held the focus while it was asked.
        QVERIFY(!focusWhileAsked.contains(gain.data()));
        QVERIFY(!focusWhileAsked.contains(nullptr));

        // No: nothing committed, the field as the user left it.
        QCOMPARE(forwardedOnNo, 0);
        QCOMPARE(gainsOnNo, gainsBefore);
        QCOMPARE(afterNo.text, QStringLiteral("-7"));
        QCOMPARE(afterNo.cursor, 2);
        QVERIFY(afterNo.focused);
        QVERIFY(afterNo.modified);
        QCOMPARE(forwardedByReturn, QStringList{QStringLiteral("UI_GAIN")});
        // All three outputs of the group have the typed gain.
        QVERIFY(gainsBefore != (QList<int>{73, 73, 73}));
        QCOMPARE(gainsByReturn, (QList<int>{73, 73, 73}));  // -7 dB

        // OK: the typed frequency is dropped, nothing else went out.
        QCOMPARE(afterOk.text, QStringLiteral("1234"));
        QVERIFY(afterOk.focused);  // the cursor is still in the field
        QVERIFY(frequency->hasFocus());
        QVERIFY(main->isVisible());
        MessageBoxes::setHookForTests({});

        // The program leaves its objects to the end of the process; the
        // window goes here, shown, with the field focused.
        delete main;
        QVERIFY(forwarded->isEmpty());
        QVERIFY(peqSent->isEmpty());
        QCOMPARE(gainsOf123(), gainsByReturn);
        {
            AllData::Guard guard;
            QCOMPARE(AllData::channels[ChannelIndex::firstOutput].peq.freq[0], frequencyBefore);
        }
        delete loginView;
        delete core;
    }
};

SHELL_TEST_PROGRAM_MAIN(TestCloseWithFocus)

#include "tst_closewithfocus.moc"

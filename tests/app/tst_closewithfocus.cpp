// Quitting through the close box while a frequency is being typed on the
// parametric page, on the program's own start-up road: the typed text is
// dropped, nothing is stored or sent, and the window goes away cleanly, also
// while it is still shown with the cursor in the field. Its own main, as the
// program's.

#include "app/shelltestsupport.h"

#include "app/cbridge.h"
#include "app/mainwindow.h"
#include "app/startup.h"
#include "core/alldata.h"
#include "core/controlcore.h"
#include "dialogs/loginview.h"
#include "link/serialportlist.h"
#include "pages/eq/peqview.h"
#include "widgets/messageboxes.h"

#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

using namespace ShellTest;

class TestCloseWithFocus : public QObject
{
    Q_OBJECT

private slots:
    void closeBoxOkWhileTypingAFrequency()
    {
        SerialPortList::setOverride(QStringList());
        QVERIFY(AllData::writeIni(AllData::settingsFile, QStringLiteral("IP"), QStringLiteral("127.0.0.1")));
        MessageBoxes::setHookForTests([](const MessageBoxes::Request &) { return QMessageBox::Ok; });

        QPointer<MainWindow> main;
        QPointer<ControlCore> core;
        QPointer<LoginView> loginView;
        QPointer<QLineEdit> frequency;
        std::unique_ptr<QSignalSpy> sent;
        qint32 storedBefore = -1;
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
                auto *peq = child<PeqView>(main, QStringLiteral("widget_Peq"));
                peq->setChannel(TypeNumCH{1, 0});
                {
                    AllData::Guard guard;
                    storedBefore = AllData::channels[ChannelIndex::firstOutput].peq.freq[0];
                }
                sent.reset(new QSignalSpy(peq, &PeqView::sigDataChange));
                main->activateWindow();
                if (!QTest::qWaitForWindowActive(main))
                    qWarning("the main window did not become active");
                frequency = peq->freqEdit(0);
                frequency->setFocus(Qt::MouseFocusReason);
                frequency->selectAll();
                QTest::keyClicks(frequency, QStringLiteral("1234"));
                click(main, QStringLiteral("toolButton_Close"));
            });
            poll->start(20);
        });

        QCOMPARE(code, 0);
        QVERIFY(main && frequency);
        QVERIFY(main->isVisible());
        QVERIFY(frequency->hasFocus());  // the cursor is still in the field
        QCOMPARE(frequency->text(), QStringLiteral("1234"));
        MessageBoxes::setHookForTests({});

        // The program leaves its objects to the end of the process; the
        // window goes here, shown, with the field focused.
        delete main;
        QVERIFY(sent->isEmpty());
        {
            AllData::Guard guard;
            QCOMPARE(AllData::channels[ChannelIndex::firstOutput].peq.freq[0], storedBefore);
        }
        delete loginView;
        delete core;
    }
};

SHELL_TEST_PROGRAM_MAIN(TestCloseWithFocus)

#include "tst_closewithfocus.moc"

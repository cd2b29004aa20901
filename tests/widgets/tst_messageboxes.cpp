// Boxes never open over one another: a box that only tells something,
// asked while another one is open (the program goes on under a real box),
// opens once that one is closed, in the order they were asked; a question
// opens at once, since its asker waits for the answer.

#include "widgets/messageboxes.h"

#include <QPointer>
#include <QWidget>
#include <QtTest>

#include <functional>

class TestMessageBoxes : public QObject
{
    Q_OBJECT

    struct Shown
    {
        QString text;
        int over;  // boxes open beneath it
        QWidget *parent;
    };
    QList<Shown> shown;
    int open = 0;
    // What the program does while the box with that text is open.
    QMap<QString, std::function<void()>> meanwhile;

private slots:
    void init()
    {
        shown.clear();
        meanwhile.clear();
        MessageBoxes::setHookForTests([this](const MessageBoxes::Request &r) {
            shown << Shown{r.text, open, r.parent};
            ++open;
            if (meanwhile.contains(r.text))
                meanwhile.value(r.text)();
            --open;
            return r.buttons == QMessageBox::Ok ? QMessageBox::Ok : QMessageBox::No;
        });
    }

    void cleanupTestCase() { MessageBoxes::setHookForTests({}); }

    void aBoxAskedMeanwhileWaitsItsTurn()
    {
        QStringList asked;
        QMessageBox::StandardButton answer = QMessageBox::NoButton;
        meanwhile["first"] = [&] {
            MessageBoxes::information(nullptr, QString(), QStringLiteral("second"));
            MessageBoxes::warning(nullptr, QString(), QStringLiteral("third"));
            answer = MessageBoxes::information(nullptr, QString(), QStringLiteral("question"),
                                               QMessageBox::Ok | QMessageBox::No, QMessageBox::No);
            asked << QStringLiteral("went on");  // the askers are not held up
        };
        meanwhile["second"] = [&] { MessageBoxes::information(nullptr, QString(), QStringLiteral("fourth")); };
        QCOMPARE(MessageBoxes::information(nullptr, QString(), QStringLiteral("first")), QMessageBox::Ok);
        QCOMPARE(asked, QStringList{"went on"});
        QCOMPARE(answer, QMessageBox::No);
        QStringList order;
        for (const Shown &s : shown)
            order << QStringLiteral("%1 over %2").arg(s.text).arg(s.over);
        QCOMPARE(order, (QStringList{"first over 0", "question over 1", "second over 0", "third over 0",
                                     "fourth over 0"}));
    }

    // The window a waiting box belongs to may go before its turn: the box
    // then opens on its own.
    void aWaitingBoxWhoseWindowWentOpensOnItsOwn()
    {
        auto *window = new QWidget;
        meanwhile["first"] = [&] {
            MessageBoxes::information(window, QString(), QStringLiteral("second"));
            delete window;
        };
        MessageBoxes::information(nullptr, QString(), QStringLiteral("first"));
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown.at(1).text, QStringLiteral("second"));
        QCOMPARE(shown.at(1).parent, nullptr);
    }
};

QTEST_MAIN(TestMessageBoxes)
#include "tst_messageboxes.moc"

#include "core/framescan.h"
#include "link/replywait.h"

#include <QtTest>

namespace {

// One thing the worker tells the rule, at `at` on its clock.
struct Step
{
    enum Kind
    {
        Send,     // value: the time-out
        Shows,    // the answer waits at the destination's front; value: bytes read; bytesAt: when its bytes last came
        Gone,     // no answer at the front; value: bytes read (0: a give-up)
        Clear,    // answered, given up or closed
    };
    Kind kind;
    qint64 at;
    int value = 0;
    qint64 bytesAt = -1;
};

Step send(qint64 at, int timeoutMs) { return {Step::Send, at, timeoutMs}; }
Step shows(qint64 at, int bytesRead, qint64 bytesAt) { return {Step::Shows, at, bytesRead, bytesAt}; }
Step shows(qint64 at, int bytesRead) { return shows(at, bytesRead, at); }
Step gone(qint64 at, int bytesRead = 0) { return {Step::Gone, at, bytesRead}; }

// An answer at `bytesPerSecond` in reads every 10 ms from `from` for `ms`.
QVector<Step> coming(qint64 from, int ms, int bytesPerSecond)
{
    QVector<Step> steps;
    for (qint64 at = from + 10; at <= from + ms; at += 10)
        steps << shows(at, bytesPerSecond / 100);
    return steps;
}

// `count` reads of 1000 bytes 100 ms apart, each showing an answer; with
// `givenUp` the cutter gives each up 50 ms after its read.
QVector<Step> answers(int count, bool givenUp)
{
    QVector<Step> steps;
    for (int i = 1; i <= count; ++i) {
        steps << shows(i * 100, 1000);
        if (givenUp)
            steps << gone(i * 100 + 50);
    }
    return steps;
}

}  // namespace

Q_DECLARE_METATYPE(QVector<Step>)

class TestReplyWait : public QObject
{
    Q_OBJECT

private slots:
    // Each row: what the worker saw, and when the frame is sent again then
    // (-1: not while it stands so).
    void resendTime_data()
    {
        QTest::addColumn<QVector<Step>>("steps");
        QTest::addColumn<qint64>("resendAt");

        QTest::newRow("no answer: the time-out from the send") << QVector<Step>{send(1000, 2500)} << qint64(3500);
        QTest::newRow("other bytes, no answer at the front") << QVector<Step>{send(0, 500), gone(100, 72), gone(400, 72)}
                                                           << qint64(500);
        QTest::newRow("the 19.7 KB dump at a quarter of the line's rate, past its time-out")
            << (QVector<Step>{send(0, 2500)} << coming(0, 6850, 2880)) << qint64(-1);
        QTest::newRow("the answer stopped and was given up: from its last bytes")
            << QVector<Step>{send(0, 2500), shows(100, 1000), shows(2900, 100), gone(3400)} << qint64(2900 + 2500);
        QTest::newRow("the cutter's last-bytes time, not the read's")
            << QVector<Step>{send(0, 2500), shows(100, 1000), shows(900, 0, 300), gone(1000)} << qint64(2500 + 300);
        QTest::newRow("an answer's bytes from before the send: from the send")
            << QVector<Step>{send(1000, 500), shows(1010, 0, 900), gone(1020)} << qint64(1500);
        QTest::newRow("a short time-out: due as the cutter gives the answer up")
            << QVector<Step>{send(0, 100), shows(50, 20), gone(550)} << qint64(150);
        QTest::newRow("found broken in a read (a wrong sum): from that read")
            << QVector<Step>{send(0, 500), shows(100, 100), gone(300, 40)} << qint64(800);
        QTest::newRow("a stray header, the answer behind it: held again")
            << QVector<Step>{send(0, 500), shows(100, 6), gone(600), shows(610, 200)} << qint64(-1);
        QTest::newRow("answered: nothing in flight")
            << QVector<Step>{send(0, 500), shows(100, 100), Step{Step::Clear, 200}, shows(300, 100)} << qint64(-1);
        QTest::newRow("a resend counts afresh")
            << QVector<Step>{send(0, 500), shows(100, 100), gone(600), send(700, 500)} << qint64(1200);

        // Broken answers without end, each read of 1000 bytes showing one:
        // held while no more bytes came than the longest answer holds, then
        // the time-out runs again, also when the answers stopped now and
        // then (the cutter gave one up between them).
        const int held = FrameScan::maxFrameSize / 1000;  // 65 reads
        QTest::newRow("answers without end: held for the longest answer's bytes")
            << (QVector<Step>{send(0, 100)} << answers(held, false)) << qint64(-1);
        QTest::newRow("answers without end: one read past them")
            << (QVector<Step>{send(0, 100)} << answers(held + 1, false)) << qint64((held + 1) * 100 + 100);
        // The last one it held for was given up with its bytes at 6500.
        QTest::newRow("answers without end, given up between them")
            << (QVector<Step>{send(0, 100)} << answers(held + 1, true)) << qint64(held * 100 + 100);
        // Only bytes read while an answer showed count toward that bound:
        // another device's 70 KB before the answer's head hold it still.
        QTest::newRow("bytes while no answer showed do not count")
            << QVector<Step>{send(0, 500), gone(100, 70000), shows(200, 100)} << qint64(-1);
        QTest::newRow("answers without end: a resend holds again")
            << (QVector<Step>{send(0, 100)} << answers(held + 1, false) << send(7000, 100) << shows(7100, 1000))
            << qint64(-1);
    }
    void resendTime()
    {
        QFETCH(QVector<Step>, steps);
        QFETCH(qint64, resendAt);
        ReplyWait wait;
        for (const Step &s : qAsConst(steps)) {
            switch (s.kind) {
            case Step::Send:
                wait.sent(s.at, s.value);
                break;
            case Step::Shows:
                wait.observe(s.at, true, s.bytesAt, s.value);
                break;
            case Step::Gone:
                wait.observe(s.at, false, -1, s.value);
                break;
            case Step::Clear:
                wait.clear();
                break;
            }
        }
        QCOMPARE(wait.resendAtMs(), resendAt);
        QCOMPARE(wait.holds(), resendAt < 0 && wait.waiting());
    }

    // Nothing sent: nothing waits, whatever the cutter shows.
    void nothingSentWaitsForNothing()
    {
        ReplyWait wait;
        wait.observe(100, true, 100, 500);
        QVERIFY(!wait.waiting());
        QVERIFY(!wait.holds());
        QCOMPARE(wait.resendAtMs(), qint64(-1));
    }
};

QTEST_GUILESS_MAIN(TestReplyWait)
#include "tst_replywait.moc"

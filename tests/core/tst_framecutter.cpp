#include "core/alldata.h"
#include "core/framecutting.h"
#include "core/framerecipe.h"
#include "core/framescan.h"
#include "core/wireframes.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// One true-returning call: what it delivered.
QString event(const QByteArray &ack, const QByteArray &frame, const QByteArray &reply)
{
    return QStringLiteral("a=%1 f=%2 r=%3")
        .arg(QString::fromLatin1(ack.toHex()), QString::fromLatin1(frame.toHex()),
             QString::fromLatin1(reply.toHex()));
}

// Cuts as the communication worker does: clear the outputs, call while true.
QStringList cutAll(QByteArray &buffer, int limit = 10000)
{
    QStringList events;
    QByteArray ack, frame, reply;
    for (int i = 0; i < limit; ++i) {
        ack.clear();
        frame.clear();
        reply.clear();
        if (!AllData::unpackFrame(buffer, ack, frame, reply))
            return events;
        events << event(ack, frame, reply);
    }
    events << QStringLiteral("no end");
    return events;
}

// The device's own frames carry the header of the host's.
QByteArray deviceFrame(quint8 sequence, const QByteArray &payload)
{
    return WireFrames::hostFrame(sequence, payload);
}

QByteArray dataReply(quint8 sequence, const QByteArray &payload)
{
    return WireFrames::reply(sequence, payload);
}

QByteArray bareAck(quint8 sequence)
{
    return WireFrames::ack(sequence);
}

enum Cut { StepByStep, AsTheWorker };

QString replyEvent(int sequence, const QByteArray &payload)
{
    return QStringLiteral("ack %1 data %2").arg(sequence).arg(QString::fromLatin1(payload.toHex()));
}

QString deviceEvent(const QByteArray &payload, bool answered)
{
    return QString::fromLatin1(payload.toHex()) + (answered ? QStringLiteral(" answered") : QString());
}

// What the cutter delivered, by kind.
struct Delivery
{
    QStringList replies;
    QStringList deviceFrames;
    QList<int> repliesBeforeEachDeviceFrame;
    QStringList unexpected;

    void add(const QByteArray &ack, const QByteArray &frame, const QByteArray &reply)
    {
        if (!ack.isEmpty()) {
            if (ack.size() != 4 || !ack.startsWith(hex("fd32e2")) || !reply.isEmpty())
                unexpected << event(ack, frame, reply);
            replies << replyEvent(quint8(ack.at(3)), frame);
        } else if (!reply.isEmpty()) {
            if (reply.size() != 6 || !reply.startsWith(hex("fd32e2")) || !reply.endsWith(hex("0000")))
                unexpected << event(ack, frame, reply);
            deviceFrames << deviceEvent(frame, true);
            repliesBeforeEachDeviceFrame << replies.size();
        } else if (!frame.isEmpty()) {
            deviceFrames << deviceEvent(frame, false);
            repliesBeforeEachDeviceFrame << replies.size();
        }
    }

    // The cutter's delivery, into this record.
    auto into()
    {
        return [this](const QByteArray &a, const QByteArray &f, const QByteArray &r) { add(a, f, r); };
    }
};

// A source cut on the owner's clock, as the worker and the simulator cut it.
struct Clocked
{
    FrameCutting::FrameCutter source;
    Delivery got;

    explicit Clocked(FrameCutting::Line line = FrameCutting::Line::Serial) : source(line) {}
    void feed(const QByteArray &bytes, qint64 now) { source.receive(bytes, now, got.into()); }
    bool due(qint64 now) { return source.giveUpIfDue(now, got.into()); }
};

// What the owner does at `at` on its clock: hands over a datagram, tells the
// cutter the answer it awaits (bytes: its key; sentAt: when it was sent), or
// runs the give-up timer.
struct UdpStep
{
    enum Kind { Datagram, Awaits, Timer } kind;
    qint64 at;
    QByteArray bytes;
    qint64 sentAt = -1;
};
using UdpSteps = QList<UdpStep>;

// A frame as a device sends it over UDP: datagrams of 1000 bytes, the last shorter.
QList<QByteArray> datagramsOf(const QByteArray &frame)
{
    QList<QByteArray> out;
    for (int at = 0; at < frame.size(); at += 1000)
        out << frame.mid(at, 1000);
    return out;
}

bool startsWithHeader(const QByteArray &bytes)
{
    return FrameScan::headerAt(bytes.constData(), int(bytes.size()), 0);
}

// cutAll's loop, delivering into `got`.
// A coefficient table's answer (2065 bytes) that loses its middle datagram
// (bytes 1000 to 2000), and the answer to the request sent again: its first
// 1000 bytes are exactly what the first misses, and its byte 999 is the sum
// the first would need there.
struct ResentAnswer
{
    QByteArray first, secondTable, second;

    ResentAnswer()
    {
        const auto table = [](int step) {
            QByteArray t = hex("f2d4 0101 0201");
            for (int i = 0; t.size() < 2058; ++i)
                t += char((i * step) & 0x7f);
            return t;
        };
        first = dataReply(9, table(7));
        secondTable = table(11);
        quint8 mixed = FrameScan::sumOf(first.constData() + FrameScan::headSize, 1000 - FrameScan::headSize);
        mixed = quint8(mixed + FrameScan::sumOf(first.constData() + 2000, 65));
        mixed = quint8(mixed + FrameScan::sumOf(dataReply(9, secondTable).constData(), 999));
        secondTable[999 - FrameScan::headSize] = char(mixed);
        second = dataReply(9, secondTable);
    }
};

void cutAll(QByteArray &buffer, Delivery &got)
{
    WireFrames::cutEach(buffer, got.into());
}

// What a user's coefficient table may put in an answer's payload: a
// parameter push of the device's own (input gains 10, 20, 30, 40), then
// whole replies back to back with their sums right (FD 32 E2 3E 00 02 3E
// 3E: 0.44179526 and 0.185554504 alternating, least significant byte
// first).
QByteArray framesInATable(int size)
{
    QByteArray table = deviceFrame(5, hex("f2fb f0f1f2 01 0000 03 0a141e28"));
    while (table.size() < size)
        table += hex("fd32e23e00023e3e");
    table.truncate(size);
    return table;
}

// Bytes fed to `cut` at `bytesPerSecond` in reads every 4 ms, `pauses`
// pauses of `pauseMs` spread inside, from `fromMs` on, the owner's timer
// giving up what is due before each read; returns the time of the last read.
qint64 feedAtPace(Clocked &cut, const QByteArray &bytes, int bytesPerSecond, int pauses = 0, int pauseMs = 0,
                  qint64 fromMs = 0)
{
    const int tickMs = 4;
    int nextPause = 1;
    qint64 lineMs = 0;  // the bytes' own time, pauses aside
    qint64 now = fromMs;
    for (int pos = 0; pos < bytes.size(); now += tickMs) {
        lineMs += tickMs;
        const int end = int(qMin<qint64>(bytes.size(), qMax<qint64>(pos + 1, lineMs * bytesPerSecond / 1000)));
        if (nextPause <= pauses && end >= bytes.size() * nextPause / (pauses + 1)) {
            now += pauseMs;
            ++nextPause;
        }
        while (cut.source.giveUpAtMs() >= 0 && cut.source.giveUpAtMs() <= now)
            cut.due(cut.source.giveUpAtMs());
        cut.feed(bytes.mid(pos, end - pos), now);
        pos = end;
    }
    return now - tickMs;
}

// A byte stream of random frames and what the cutter must make of it.
struct FramedStream
{
    QByteArray bytes;
    QStringList replies;       // in stream order
    QStringList deviceFrames;  // in stream order
    QList<int> repliesInFront; // per device frame

    static FramedStream random(QRandomGenerator &random, int frames, bool withJunk)
    {
        static const QByteArray headerBytes = hex("ad2156fd32e2");
        const auto anyByte = [&random] {
            // Header bytes are as likely as all the others together.
            return random.bounded(2) ? char(random.bounded(256)) : headerBytes.at(int(random.bounded(6)));
        };
        const auto strayByte = [&random] {
            // Stray bytes cannot start a header.
            char c;
            do {
                c = char(random.bounded(256));
            } while (c == char(0xAD) || c == char(0xFD));
            return c;
        };
        FramedStream s;
        for (int i = 0; i < frames; ++i) {
            const quint8 sequence = quint8(random.bounded(2) ? random.bounded(256) : quint8(headerBytes.at(int(random.bounded(6)))));
            const int length = random.bounded(10) == 0 ? int(random.bounded(3000)) : int(random.bounded(120));
            QByteArray payload;
            for (int k = 0; k < length; ++k)
                payload += anyByte();
            // Whole headers at random places, too.
            for (int k = int(random.bounded(3)); k > 0 && payload.size() >= 3; --k) {
                const int at = int(random.bounded(payload.size() - 2));
                payload.replace(at, 3, random.bounded(2) ? hex("ad2156") : hex("fd32e2"));
            }
            switch (random.bounded(3)) {
            case 0:
                s.bytes += bareAck(sequence);
                s.replies << replyEvent(sequence, QByteArray());
                break;
            case 1:
                s.bytes += dataReply(sequence, payload);
                s.replies << replyEvent(sequence, payload);
                break;
            default:
                s.bytes += deviceFrame(sequence, payload);
                if (!payload.isEmpty() || sequence != 0) {
                    s.deviceFrames << deviceEvent(payload, sequence != 0);
                    s.repliesInFront << s.replies.size();
                }
                break;
            }
            if (withJunk)
                for (int k = int(random.bounded(5)); k > 0; --k)
                    s.bytes += strayByte();
        }
        return s;
    }
};

} // namespace

Q_DECLARE_METATYPE(UdpStep)

class TestFrameCutter : public QObject
{
    Q_OBJECT

private slots:
    void cuts_data()
    {
        QTest::addColumn<QByteArray>("buffer");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QByteArray>("rest");

        QTest::newRow("bare acknowledgement") << hex("fd32e2070000") << QStringList{"a=fd32e207 f= r="} << QByteArray();
        QTest::newRow("reply with data")
            << hex("fd32e2050003f001f1") << QStringList{"a=fd32e205 f=f001 r="} << QByteArray();
        QTest::newRow("device frame answered")
            << hex("ad2156090002fafa") << QStringList{"a= f=fa r=fd32e2090000"} << QByteArray();
        QTest::newRow("device frame with sequence 0 unanswered")
            << hex("ad2156000002fafa") << QStringList{"a= f=fa r="} << QByteArray();
        QTest::newRow("device frame of length 0 removed")
            << hex("ad2156050000") << QStringList{"a= f= r="} << QByteArray();
        QTest::newRow("incomplete reply waits")
            << hex("fd32e2050005f001") << QStringList{} << hex("fd32e2050005f001");
        QTest::newRow("incomplete device frame waits")
            << hex("ad2156050005f001") << QStringList{} << hex("ad2156050005f001");
        QTest::newRow("a device frame, then an acknowledgement: in their order")
            << hex("ad2156090002fafa fd32e2070000")
            << QStringList{"a= f=fa r=fd32e2090000", "a=fd32e207 f= r="} << QByteArray();
        QTest::newRow("bad device frame, then a good one")
            << hex("ad2156010002fa00 ad2156020002fafa")
            << QStringList{"a= f= r=", "a= f=fa r=fd32e2020000"} << QByteArray();
        QTest::newRow("bad reply resynchronises on the next")
            << hex("fd32e2050003f00100 fd32e2060000")
            << QStringList{"a= f= r=", "a=fd32e206 f= r="} << QByteArray();
        // A wrong sum means the length cannot be trusted: only the header
        // goes, and the bytes after it are searched again.
        QTest::newRow("bad reply alone loses its header")
            << hex("fd32e2050003f00100") << QStringList{"a= f= r="} << hex("0100");
        QTest::newRow("bad reply whose length covered an acknowledgement")
            << hex("fd32e2050007f001 fd32e2060000") << QStringList{"a= f= r=", "a=fd32e206 f= r="}
            << QByteArray();
        QTest::newRow("bad device frame whose length covered a good one")
            << hex("ad215601000afa ad2156020002fafa 00")
            << QStringList{"a= f= r=", "a= f=fa r=fd32e2020000"} << hex("00");

        // Stray bytes are dropped, never delivered.
        QTest::newRow("junk in front of an acknowledgement")
            << hex("1234 fd32e2070000") << QStringList{"a=fd32e207 f= r="} << QByteArray();
        QTest::newRow("junk in front of a device frame")
            << hex("99ad21 ad2156090002fafa") << QStringList{"a= f=fa r=fd32e2090000"} << QByteArray();
        QTest::newRow("no header keeps the last two bytes") << hex("0102030405") << QStringList{} << hex("0405");
        QTest::newRow("partial header kept") << hex("0011fd32") << QStringList{} << hex("fd32");
        QTest::newRow("junk after the last frame dropped on the next call")
            << hex("fd32e2070000 010203") << QStringList{"a=fd32e207 f= r="} << hex("0203");

        // A frame whose length has not arrived waits, whatever the bytes in
        // it look like: they are its payload.
        QTest::newRow("incomplete reply holding an acknowledgement waits")
            << hex("fd32e2050010f001 fd32e2070000") << QStringList{} << hex("fd32e2050010f001fd32e2070000");
        QTest::newRow("incomplete device frame holding a device frame waits")
            << hex("ad215601000afa ad2156020002fafa") << QStringList{} << hex("ad215601000afaad2156020002fafa");
        QTest::newRow("incomplete reply holding a device frame waits")
            << hex("fd32e2050010f001 ad2156020002fafa") << QStringList{} << hex("fd32e2050010f001ad2156020002fafa");
        QTest::newRow("reply holding both headers")
            << dataReply(5, hex("01fd32e2 ad2156 fd32e2070000"))
            << QStringList{"a=fd32e205 f=01fd32e2ad2156fd32e2070000 r="} << QByteArray();
        QTest::newRow("device frame holding both headers")
            << deviceFrame(6, hex("ad2156090002 fd32e2"))
            << QStringList{"a= f=ad2156090002fd32e2 r=fd32e2060000"} << QByteArray();
        QTest::newRow("reply behind an incomplete device frame waits")
            << hex("ad2156090010fa fd32e2070000") << QStringList{} << hex("ad2156090010fafd32e2070000");
        QTest::newRow("replies behind two device frames come in their order")
            << deviceFrame(1, hex("01")) + hex("55") + deviceFrame(2, hex("02")) + bareAck(7) + dataReply(8, hex("08"))
            << QStringList{"a= f=01 r=fd32e2010000", "a= f=02 r=fd32e2020000", "a=fd32e207 f= r=",
                           "a=fd32e208 f=08 r="}
            << QByteArray();
        QTest::newRow("a reply behind a bad device frame waits for its turn")
            << hex("ad2156010002fa00") + bareAck(7)
            << QStringList{"a= f= r=", "a=fd32e207 f= r="} << QByteArray();
        QTest::newRow("header without its length waits") << hex("12fd32e205") << QStringList{} << hex("fd32e205");

        // Whole frames back to back behind a waiting frame's header are its
        // payload as far as the bytes show (a coefficient table may hold
        // them): with no time passing, it waits for its bytes.
        const QByteArray cutOff = hex("fd32e2 05 0040 0102");
        const QByteArray twoBehind = bareAck(7) + deviceFrame(3, hex("f1"));
        QTest::newRow("two whole frames behind a waiting frame: it waits")
            << cutOff + twoBehind << QStringList{} << cutOff + twoBehind;
        QTest::newRow("two whole frames, then a header whose frame waits: it waits")
            << cutOff + twoBehind + hex("ad2156 04 0010 aa") << QStringList{} << cutOff + twoBehind + hex("ad2156040010aa");
        QTest::newRow("a payload's frame-shaped bytes, then more payload: it waits")
            << cutOff + hex("fd32e2 11 0000 ad2156 12 0000 0203") << QStringList{}
            << cutOff + hex("fd32e2 11 0000 ad2156 12 0000 0203");

        // A frame that holds a header with its own head (header, sequence,
        // length) is whole like any other: a table may hold the head.
        const QByteArray ownHead = hex("fd32e2 05 000b");
        const QByteArray ownHeadInside = dataReply(5, hex("11") + ownHead + hex("223344"));
        QTest::newRow("a frame holding its own head")
            << ownHeadInside << QStringList{"a=fd32e205 f=11fd32e205000b223344 r="} << QByteArray();

        // Reply headers inside a good device frame are payload.
        QTest::newRow("acknowledgement bytes inside a device frame")
            << deviceFrame(3, hex("fd32e2070000"))
            << QStringList{"a= f=fd32e2070000 r=fd32e2030000"} << QByteArray();
        QTest::newRow("incomplete-looking reply inside a device frame")
            << deviceFrame(4, hex("fd32e2010020 fd32e2"))
            << QStringList{"a= f=fd32e2010020fd32e2 r=fd32e2040000"} << QByteArray();
        QTest::newRow("reply header inside the second of two device frames")
            << deviceFrame(1, hex("01")) + deviceFrame(2, hex("fd32e2080000"))
            << QStringList{"a= f=01 r=fd32e2010000", "a= f=fd32e2080000 r=fd32e2020000"} << QByteArray();

        // Frames that can never fit the source bound are dropped by their header.
        QTest::newRow("device frame longer than the bound")
            << hex("ad215601ffff00") << QStringList{"a= f= r="} << hex("01ffff00").right(2);
        QTest::newRow("reply longer than the bound")
            << hex("fd32e201fffb00") << QStringList{"a= f= r="} << hex("fb00");
    }
    void cuts()
    {
        QFETCH(QByteArray, buffer);
        QFETCH(QStringList, events);
        QFETCH(QByteArray, rest);
        QCOMPARE(cutAll(buffer), events);
        QCOMPARE(buffer.toHex(), rest.toHex());
    }

    // The cutter as the worker runs it, the buffer as one chunk: what the
    // steps deliver (a dropped header delivers nothing), and the same bytes
    // left.
    void cutsAsTheCutterReceives_data() { cuts_data(); }
    void cutsAsTheCutterReceives()
    {
        QFETCH(QByteArray, buffer);
        QFETCH(QStringList, events);
        QFETCH(QByteArray, rest);
        events.removeAll(QStringLiteral("a= f= r="));
        QStringList got;
        FrameCutting::FrameCutter cutter;
        cutter.receive(buffer, 0, [&got](const QByteArray &a, const QByteArray &f, const QByteArray &r) {
            got << ::event(a, f, r);
        });
        QCOMPARE(got, events);
        QCOMPARE(cutter.bytes().toHex(), rest.toHex());
    }

    void incompleteReplyLeavesBufferUnchanged()
    {
        QByteArray buffer = hex("fd32e2050005f001");
        const QByteArray before = buffer;
        QByteArray ack, frame, reply;
        QVERIFY(!AllData::unpackFrame(buffer, ack, frame, reply));
        QCOMPARE(buffer, before);
        QVERIFY(ack.isEmpty() && frame.isEmpty() && reply.isEmpty());
    }

    void largestFrameWithinTheBoundIsCut()
    {
        const QByteArray payload(AllData::maxSourceBuffer - 7, char(0x01));
        QByteArray whole = deviceFrame(9, payload);
        QCOMPARE(whole.size(), AllData::maxSourceBuffer);
        QByteArray buffer = whole.left(30000);
        QCOMPARE(cutAll(buffer), QStringList());
        buffer += whole.mid(30000);
        QByteArray ack, frame, reply;
        QVERIFY(AllData::unpackFrame(buffer, ack, frame, reply));
        QCOMPARE(frame.size(), payload.size());
        QVERIFY(buffer.isEmpty());
    }

    // Whatever arrives, the buffer left between calls stays within the bound.
    void bufferStaysBounded_data()
    {
        QTest::addColumn<QByteArray>("chunk");
        QTest::newRow("junk") << QByteArray(5000, char(0x55));
        QTest::newRow("headers without bodies") << hex("ad2156 01 fff0").repeated(800);
        QTest::newRow("reply headers without bodies") << hex("fd32e2 01 fff0").repeated(800);
        QTest::newRow("one long frame in progress") << hex("ad2156 01 fff0") + QByteArray(4000, char(0x22));
    }
    void bufferStaysBounded()
    {
        QFETCH(QByteArray, chunk);
        QByteArray buffer;
        for (int i = 0; i < 60; ++i) {
            buffer += chunk;
            cutAll(buffer);
            QVERIFY2(buffer.size() <= AllData::maxSourceBuffer, qPrintable(QString::number(buffer.size())));
        }
    }

    // Random acknowledgements, replies and device frames, their payloads
    // holding both headers at every position, stray bytes between them, cut
    // in random chunks of one byte to several kilobytes: every frame comes
    // out whole and exactly once, each kind in its order, and no device frame
    // before a reply in front of it.
    void streamProperty_data()
    {
        QTest::addColumn<int>("cut");
        QTest::addColumn<bool>("withJunk");
        QTest::newRow("step by step") << int(StepByStep) << false;
        QTest::newRow("step by step, junk between frames") << int(StepByStep) << true;
        QTest::newRow("as the worker cuts") << int(AsTheWorker) << false;
        QTest::newRow("as the worker cuts, junk between frames") << int(AsTheWorker) << true;
    }
    void streamProperty()
    {
        QFETCH(int, cut);
        QFETCH(bool, withJunk);
        QRandomGenerator random(quint32(11 + cut * 2 + withJunk));
        for (int round = 0; round < 30; ++round) {
            const FramedStream stream = FramedStream::random(random, 80, withJunk);
            Delivery got;
            QByteArray buffer;
            FrameCutting::FrameCutter cutter;
            for (int pos = 0; pos < stream.bytes.size();) {
                const int chunk = qMin(1 + int(random.bounded(random.bounded(4) == 0 ? 6000 : 64)),
                                       int(stream.bytes.size()) - pos);
                if (cut == StepByStep) {
                    buffer += stream.bytes.mid(pos, chunk);
                    cutAll(buffer, got);
                } else {
                    cutter.receive(stream.bytes.constData() + pos, chunk, 0, got.into());
                    buffer = cutter.bytes();
                }
                pos += chunk;
                QVERIFY(buffer.size() <= AllData::maxSourceBuffer);
            }
            QCOMPARE(got.unexpected, QStringList());
            QCOMPARE(got.replies, stream.replies);
            QCOMPARE(got.deviceFrames, stream.deviceFrames);
            // By position: a device frame comes out only after every reply in front of it.
            QCOMPARE(got.repliesBeforeEachDeviceFrame.size(), stream.repliesInFront.size());
            for (int i = 0; i < stream.repliesInFront.size(); ++i)
                QVERIFY2(got.repliesBeforeEachDeviceFrame.at(i) >= stream.repliesInFront.at(i), qPrintable(QString::number(i)));
            QVERIFY(buffer.size() <= 2);
            QVERIFY(!startsWithHeader(buffer));
        }
    }

    // Streams as a real line brings them (core/framerecipe.h): stray bytes
    // that start headers and stray headers among the frames, on a serial
    // line at its pace or slower, pausing, with bit errors and lost bytes, or
    // in UDP datagrams with short frames between a long one's and answers
    // sent again after a lost datagram. Cut as the worker cuts on a fake
    // clock, every frame no fault touched comes out whole and once, in the
    // order it completed, and none later than its bound.
    void streamsOfARealLine_data()
    {
        QTest::addColumn<bool>("datagrams");
        QTest::newRow("serial line") << false;
        QTest::newRow("UDP datagrams") << true;
    }
    void streamsOfARealLine()
    {
        QFETCH(bool, datagrams);
        QRandomGenerator random(datagrams ? 71 : 70);
        FrameRecipe::Choices choices{
            [&random](int lo, int hi) { return lo + int(random.bounded(hi - lo + 1)); },
            [&random](int n) {
                QByteArray out(n, '\0');
                for (char &c : out)  // header bytes as likely as all the others together
                    c = random.bounded(2) ? char(random.bounded(256)) : "\xAD\x21\x56\xFD\x32\xE2"[random.bounded(6)];
                return out;
            }};
        int withFaults = 0;
        for (int round = 0; round < 40; ++round) {
            const FrameRecipe::Stream stream = FrameRecipe::make(choices, datagrams);
            withFaults += stream.faults;
            const FrameRecipe::Cut cut = FrameRecipe::cutAsTheWorker(stream);
            QVERIFY(cut.bounded);
            QVERIFY2(cut.got.matches(stream.expected), qPrintable(QStringLiteral("round %1").arg(round)));
            QVERIFY2(cut.inTime, qPrintable(QStringLiteral("round %1, piece %2").arg(round).arg(cut.late)));
            QVERIFY(cut.left.size() <= 2 && !startsWithHeader(cut.left));
        }
        QVERIFY(withFaults > 10);
    }

    // The owner's clock: a frame waits while its bytes keep coming; once
    // none has come for the quiet gap, its header goes and what its length
    // covered comes out. A frame that comes to the front so, whose bytes
    // stopped as well, goes with it.
    void aWaitingFrameIsGivenUpOnceItsBytesStop()
    {
        Clocked cut;
        constexpr int gap = FrameCutting::quietGapMs;

        cut.feed(hex("0102"), 0);
        QCOMPARE(cut.source.giveUpAtMs(), qint64(-1));  // stray bytes wait for nothing
        // Cut off: 0x4000 bytes announced, seven sent.
        cut.feed(hex("fd32e2 07 4000 0102030405"), 100);
        QCOMPARE(cut.source.giveUpAtMs(), qint64(100 + gap));
        // Inside the announced length: its bytes (a byte between them, so
        // that no run of whole frames shows it is no frame).
        cut.feed(bareAck(7) + hex("00") + deviceFrame(3, hex("fd32e2")), 300);
        QCOMPARE(cut.source.giveUpAtMs(), qint64(300 + gap));
        QVERIFY(cut.got.replies.isEmpty() && cut.got.deviceFrames.isEmpty());
        QVERIFY(!cut.due(300 + gap - 1));
        QVERIFY(cut.due(300 + gap));
        QCOMPARE(cut.got.replies, QStringList{replyEvent(7, QByteArray())});
        QCOMPARE(cut.got.deviceFrames, QStringList{"fd32e2 answered"});
        QCOMPARE(cut.source.giveUpAtMs(), qint64(-1));
        QVERIFY(cut.source.bytes().size() <= 2);

        // A frame that completes makes way for the next.
        cut.feed(hex("ad2156 09 0002"), 1000);
        QCOMPARE(cut.source.giveUpAtMs(), qint64(1000 + gap));
        cut.feed(hex("f1f1") + hex("ad2156 0a 0010 f2"), 1100);
        QCOMPARE(cut.got.deviceFrames.last(), QStringLiteral("f1 answered"));
        QCOMPARE(cut.source.giveUpAtMs(), qint64(1100 + gap));
        cut.feed(hex("0102 ad2156 0b 0010"), 1150);
        QVERIFY(!cut.due(1150 + gap - 1));
        QVERIFY(cut.due(1150 + gap));
        QCOMPARE(cut.source.giveUpAtMs(), qint64(-1));
        QVERIFY(!cut.source.frameWaits());
        QCOMPARE(cut.got.deviceFrames.size(), 2);
    }

    // On a serial line a long frame whose bytes keep coming is waited for
    // whole, however long it takes, however slowly its bytes come and
    // however often they pause, as long as no pause reaches the quiet gap:
    // the largest dump takes 1.7 s at 115200 baud, the longest frame 5.7 s.
    // A device that writes byte by byte may send at a fraction of the rate.
    void aLongFrameWhoseBytesKeepComingIsTakenWhole_data()
    {
        QTest::addColumn<int>("baudRate");
        QTest::addColumn<int>("bytesPerSecond");  // 0: the line's rate
        QTest::addColumn<int>("payloadSize");
        QTest::addColumn<int>("pauses");
        QTest::addColumn<int>("pauseMs");
        const int justUnderTheGap = FrameCutting::quietGapMs - 10;
        QTest::newRow("dump, two outputs in coefficient mode") << 115200 << 0 << 6766 << 0 << 0;
        QTest::newRow("dump, eight outputs in coefficient mode") << 115200 << 0 << 19112 << 0 << 0;
        QTest::newRow("the longest frame") << 115200 << 0 << AllData::maxSourceBuffer - 7 << 0 << 0;
        QTest::newRow("a pause in its middle") << 115200 << 0 << 19112 << 1 << justUnderTheGap;
        QTest::newRow("9600 baud") << 9600 << 0 << 6766 << 0 << 0;
        QTest::newRow("the dump, a pause of 400 ms") << 115200 << 0 << 2660 << 1 << 400;
        QTest::newRow("a pause of 480 ms in 10 KB") << 115200 << 0 << 10000 << 1 << 480;
        QTest::newRow("19 KB, two pauses of 400 ms") << 115200 << 0 << 19112 << 2 << 400;
        QTest::newRow("19 KB, four pauses of 200 ms") << 115200 << 0 << 19112 << 4 << 200;
        QTest::newRow("6.8 KB, three pauses of 300 ms") << 115200 << 0 << 6766 << 3 << 300;
        QTest::newRow("2 KB, ten pauses just under the gap") << 115200 << 0 << 2000 << 10 << justUnderTheGap;
        QTest::newRow("19 KB at 8,000 bytes a second") << 115200 << 8000 << 19112 << 0 << 0;
        QTest::newRow("19 KB at a quarter of the line's rate") << 115200 << 2880 << 19112 << 0 << 0;
        QTest::newRow("the longest frame at a quarter of the rate, pausing")
            << 115200 << 2880 << AllData::maxSourceBuffer - 7 << 3 << justUnderTheGap;
    }
    void aLongFrameWhoseBytesKeepComingIsTakenWhole()
    {
        QFETCH(int, baudRate);
        QFETCH(int, bytesPerSecond);
        QFETCH(int, payloadSize);
        QFETCH(int, pauses);
        QFETCH(int, pauseMs);
        Clocked cut(FrameCutting::Line::Serial);
        QByteArray payload = hex("f2fb");
        for (int i = 0; payload.size() < payloadSize; ++i)
            payload += i % 5 ? QByteArray(1, char(i)) : hex("fd32e2");  // header bytes all through it
        payload.truncate(payloadSize);
        const QByteArray frame = deviceFrame(9, payload);
        const int tickMs = 4;
        const int rate = bytesPerSecond > 0 ? bytesPerSecond : baudRate / 10;
        const int perTick = qMax(1, rate * tickMs / 1000);
        int nextPause = 1;
        qint64 now = 0;
        for (int pos = 0; pos < frame.size(); pos += perTick, now += tickMs) {
            if (nextPause <= pauses && pos >= frame.size() * nextPause / (pauses + 1)) {
                now += pauseMs;
                ++nextPause;
            }
            QVERIFY2(!cut.due(now), qPrintable(QStringLiteral("given up at %1 ms").arg(now)));
            cut.feed(frame.mid(pos, perTick), now);
        }
        QCOMPARE(cut.got.deviceFrames, QStringList{deviceEvent(payload, true)});
        QCOMPARE(cut.source.giveUpAtMs(), qint64(-1));
    }

    // One fault on a serial line while meter frames come ten times a second,
    // the heart-beat's acknowledgement behind it: a corrupted byte, a lost
    // byte, stray bytes. It costs the frame it touches; every other comes
    // out whole, once, in order, the first ones behind the fault within a
    // second: once the fault's bytes fell behind the slowest pace (the
    // meters bring 0.73 bytes a millisecond, the pace 2.88), about 0.7 s
    // after it, the owner's timer running to the give-up.
    void aFaultOnASerialLineHoldsTheFramesBehindItBriefly_data()
    {
        QTest::addColumn<int>("atByte");     // in the fourth meter frame; -1: between the third and the fourth
        QTest::addColumn<int>("flip");       // the bits flipped there; 0: the byte is lost
        QTest::addColumn<QByteArray>("stray");  // inserted between the third and the fourth
        QTest::newRow("a bit error in a meter's length: 32,835 bytes") << 4 << 0x80 << QByteArray();
        QTest::newRow("a bit error in a meter's length: 4,163 bytes") << 4 << 0x10 << QByteArray();
        QTest::newRow("a bit error in a meter's length: 67 bytes short") << 5 << 0x40 << QByteArray();
        QTest::newRow("a bit error in a meter's header") << 0 << 0x01 << QByteArray();
        QTest::newRow("a bit error in a meter's payload") << 20 << 0x04 << QByteArray();
        QTest::newRow("a bit error in a meter's sum") << 72 << 0x20 << QByteArray();
        QTest::newRow("a meter's length byte lost") << 5 << 0 << QByteArray();
        QTest::newRow("a meter's payload byte lost") << 30 << 0 << QByteArray();
        QTest::newRow("stray bytes: a host header") << -1 << 0 << hex("ad2156057f00");
        QTest::newRow("stray bytes: a reply header") << -1 << 0 << hex("fd32e2057f00");
        QTest::newRow("stray bytes: a header's first bytes") << -1 << 0 << hex("ad21");
    }
    void aFaultOnASerialLineHoldsTheFramesBehindItBriefly()
    {
        QFETCH(int, atByte);
        QFETCH(int, flip);
        QFETCH(QByteArray, stray);
        constexpr int periodMs = 100;
        constexpr int meters = 20;
        constexpr int faulty = 3;  // the fourth
        struct Sent
        {
            QString event;
            bool isReply;
            qint64 lastByteAtMs;
        };
        QList<Sent> sent;
        QByteArray line;
        QList<qint64> byteAtMs;  // when each byte of `line` has come
        const auto put = [&](const QByteArray &bytes, qint64 fromMs) {
            for (int i = 0; i < bytes.size(); ++i)
                byteAtMs << fromMs + (i + 1) * 1000 / FrameRecipe::lineBytesPerSecond;
            line += bytes;
        };
        for (int m = 0; m < meters; ++m) {
            const qint64 at = (m + 1) * periodMs;
            const QByteArray payload = hex("f2f5") + QByteArray(64, char(0x10 + m));
            QByteArray bytes = deviceFrame(quint8(0x3c + m), payload);
            if (m == faulty) {
                if (atByte < 0)
                    put(stray, at - 20);
                else if (flip)
                    bytes[atByte] = char(bytes.at(atByte) ^ flip);
                else
                    bytes.remove(atByte, 1);
            }
            put(bytes, at);
            if (m != faulty || atByte < 0)
                sent << Sent{deviceEvent(payload, true), false, byteAtMs.last()};
            if (m == faulty) {  // the heart-beat's acknowledgement right behind it
                put(bareAck(7), at + 10);
                sent << Sent{replyEvent(7, QByteArray()), true, byteAtMs.last()};
            }
        }
        Clocked cut(FrameCutting::Line::Serial);
        QList<qint64> replyAt, deviceAt;  // when each came out
        qint64 outAt = 0;
        const auto take = [&](const QByteArray &a, const QByteArray &f, const QByteArray &r) {
            cut.got.add(a, f, r);
            (a.isEmpty() ? deviceAt : replyAt) << outAt;
        };
        for (int pos = 0; pos < line.size();) {
            // Reads of 16 bytes at most, each ending where the line went quiet.
            int end = qMin(int(line.size()), pos + 16);
            for (int k = pos + 1; k < end; ++k) {
                if (byteAtMs.at(k) > byteAtMs.at(k - 1) + 2) {
                    end = k;
                    break;
                }
            }
            const qint64 now = byteAtMs.at(end - 1);
            while (cut.source.giveUpAtMs() >= 0 && cut.source.giveUpAtMs() <= now) {  // the owner's timer
                outAt = cut.source.giveUpAtMs();
                cut.source.giveUpIfDue(outAt, take);
            }
            outAt = now;
            cut.source.receive(line.mid(pos, end - pos), now, take);
            pos = end;
        }
        QStringList replies, deviceFrames;
        qint64 longestHold = 0;
        for (const Sent &s : qAsConst(sent)) {
            const QList<qint64> &at = s.isReply ? replyAt : deviceAt;
            QStringList &list = s.isReply ? replies : deviceFrames;
            list << s.event;
            if (list.size() <= at.size())
                longestHold = qMax(longestHold, at.at(list.size() - 1) - s.lastByteAtMs);
        }
        QCOMPARE(cut.got.replies, replies);
        QCOMPARE(cut.got.deviceFrames, deviceFrames);
        QVERIFY2(longestHold <= 1000, qPrintable(QStringLiteral("held %1 ms").arg(longestHold)));
        QVERIFY(!cut.source.frameWaits());
    }

    // Over UDP a device sends each frame in datagrams of its own. Around a
    // waiting frame whatever comes whole is taken, each frame once: with the
    // waiting frame's last datagram, or, behind a frame that never ends (a
    // stray header, one cut off), once that is given up (`held`), at most
    // the quiet gap after the last datagram; and what the waiting one gives
    // up is nothing more.
    void datagramsBesideAWaitingFrame_data()
    {
        QTest::addColumn<QList<QByteArray>>("datagrams");
        QTest::addColumn<QStringList>("replies");
        QTest::addColumn<QStringList>("deviceFrames");
        QTest::addColumn<bool>("held");

        QByteArray dump = hex("f200e1");
        for (int i = 0; dump.size() < 2700; ++i)
            dump += i % 7 ? QByteArray(1, char(i * 13)) : hex("01fd32e2ad2156");
        const QByteArray longReply = dataReply(5, dump);
        const QList<QByteArray> inDatagrams = datagramsOf(longReply);
        const QByteArray meters = hex("f2f5") + QByteArray(64, '\x21');
        const QString dumpEvent = replyEvent(5, dump);

        QTest::newRow("a stray host header before a long reply")
            << (QList<QByteArray>{hex("ad2156057f00")} + inDatagrams) << QStringList{dumpEvent} << QStringList{} << true;
        QTest::newRow("a stray reply header before a long reply")
            << (QList<QByteArray>{hex("fd32e2057f00")} + inDatagrams) << QStringList{dumpEvent} << QStringList{} << true;
        QTest::newRow("a stray header before a short reply and a meter frame")
            << QList<QByteArray>{hex("ad2156057f00"), dataReply(6, hex("f7a408")), deviceFrame(3, meters)}
            << QStringList{replyEvent(6, hex("f7a408"))} << QStringList{deviceEvent(meters, true)} << true;
        QTest::newRow("a meter frame between the datagrams of a long reply")
            << QList<QByteArray>{inDatagrams.at(0), deviceFrame(3, meters), inDatagrams.at(1), inDatagrams.at(2)}
            << QStringList{dumpEvent} << QStringList{deviceEvent(meters, true)} << false;
        QTest::newRow("two stray headers, then a meter frame inside a long reply")
            << QList<QByteArray>{hex("fd32e2057f00"), hex("ad2156057f00"), inDatagrams.at(0), deviceFrame(3, meters),
                                 inDatagrams.at(1), inDatagrams.at(2)}
            << QStringList{dumpEvent} << QStringList{deviceEvent(meters, true)} << true;
        QTest::newRow("a cut-off reply, then an acknowledgement")
            << QList<QByteArray>{hex("fd32e2820040010203"), bareAck(130)} << QStringList{replyEvent(130, QByteArray())}
            << QStringList{} << true;

        // The payload's bytes at a datagram's start look like frames.
        QByteArray headed = dump;
        headed.replace(994, 6, hex("fd32e2 09 0400"));
        QTest::newRow("a long reply whose second datagram begins with a header")
            << datagramsOf(dataReply(5, headed)) << QStringList{replyEvent(5, headed)} << QStringList{} << false;
        // Beside a stray header, a reply's second datagram begins with a
        // header its payload holds (followed as a frame of its own), and
        // ends with the start of a meter frame: the reply comes whole and
        // goes, the start inside it goes with it, and the meter frame
        // starts where the reply ended (where that start stood, the meter
        // frame holds acknowledgement-shaped bytes).
        const QByteArray carrier = hex("0102030405060708090a0b0c") + hex("ad2156 00 0800") + hex("1112131415");
        const QByteArray carrierReply = dataReply(10, carrier);
        const QByteArray carried = hex("f2f5") + QByteArray(10, '\x21') + hex("fd32e2 0c 0000") + QByteArray(40, '\x21');
        const QByteArray carriedFrame = deviceFrame(3, carried);
        QTest::newRow("a frame start inside a reply taken from beside a stray header")
            << QList<QByteArray>{hex("ad2156057f00"), carrierReply.left(18), carrierReply.mid(18) + carriedFrame.left(30),
                                 carriedFrame.mid(30)}
            << QStringList{replyEvent(10, carrier)} << QStringList{deviceEvent(carried, true)} << true;
        QByteArray inner = dump.left(1994) + deviceFrame(7, hex("f1007e"));
        QTest::newRow("a long reply whose last datagram begins with a whole frame")
            << datagramsOf(dataReply(5, inner)) << QStringList{replyEvent(5, inner)} << QStringList{} << false;
        // A meter frame longer than the reply's rest, whose byte where the
        // reply would end holds the sum the reply needs there.
        QByteArray lookalike(800, '\x21');
        const int rest = int(longReply.size()) - 2000;
        quint8 needed = 0;
        for (int i = FrameScan::headSize; i < 2000; ++i)
            needed = quint8(needed + quint8(longReply.at(i)));
        const QByteArray unsummed = deviceFrame(3, lookalike);
        for (int i = 0; i < rest - 1; ++i)
            needed = quint8(needed + quint8(unsummed.at(i)));
        lookalike[rest - 1 - FrameScan::headSize] = char(needed);
        QTest::newRow("a meter frame whose bytes could end a long reply")
            << QList<QByteArray>{inDatagrams.at(0), inDatagrams.at(1), deviceFrame(3, lookalike), inDatagrams.at(2)}
            << QStringList{dumpEvent} << QStringList{deviceEvent(lookalike, true)} << false;
        QTest::newRow("a reply cut at odd places")
            << QList<QByteArray>{longReply.left(2), longReply.mid(2, 5), longReply.mid(7, 1500), longReply.mid(1507)}
            << QStringList{dumpEvent} << QStringList{} << false;

        // A meter frame exactly as long as the reply's rest, whose last byte
        // is not the sum the reply needs there: a frame of its own.
        const auto endsTheReply = [&longReply, rest](const QByteArray &datagram) {
            quint8 sum = 0;
            for (int i = FrameScan::headSize; i < 2000; ++i)
                sum = quint8(sum + quint8(longReply.at(i)));
            return quint8(sum + FrameScan::sumOf(datagram.constData(), rest - 1)) == quint8(datagram.at(rest - 1));
        };
        QByteArray restLong(rest - 7, '\x21');
        if (endsTheReply(deviceFrame(3, restLong)))
            restLong[0] = '\x22';
        QTest::newRow("a meter frame as long as a long reply's rest")
            << QList<QByteArray>{inDatagrams.at(0), inDatagrams.at(1), deviceFrame(3, restLong), inDatagrams.at(2)}
            << QStringList{dumpEvent} << QStringList{deviceEvent(restLong, true)} << false;
    }
    void datagramsBesideAWaitingFrame()
    {
        QFETCH(QList<QByteArray>, datagrams);
        QFETCH(QStringList, replies);
        QFETCH(QStringList, deviceFrames);
        QFETCH(bool, held);
        Clocked cut(FrameCutting::Line::Datagrams);
        qint64 now = 0;
        for (const QByteArray &datagram : datagrams)
            cut.feed(datagram, ++now);
        QCOMPARE(cut.got.replies, held ? QStringList() : replies);  // without a fault at once
        QCOMPARE(cut.got.deviceFrames, held ? QStringList() : deviceFrames);
        QVERIFY(!held || cut.source.giveUpAtMs() <= now + FrameCutting::quietGapMs);
        cut.due(now + FrameCutting::quietGapMs);
        QCOMPARE(cut.got.replies, replies);
        QCOMPARE(cut.got.deviceFrames, deviceFrames);
        QCOMPARE(cut.got.unexpected, QStringList());
        QCOMPARE(cut.source.giveUpAtMs(), qint64(-1));
    }

    // Over UDP, beside a stray header, the whole frames of each datagram (a
    // meter frame and an acknowledgement in one, ten a second) may be its
    // payload: they are held, and they are not its bytes coming. It is given
    // up once its own bytes have stopped for the quiet gap (at most the quiet
    // gap after the first datagram held), and what it held comes out in
    // order; what comes after it, at once.
    void wholeFramesBesideAStrayHeaderAreHeldAtMostTheQuietGap()
    {
        Clocked cut(FrameCutting::Line::Datagrams);
        cut.feed(hex("ad2156057f00"), 0);
        QStringList sent;
        for (int i = 1; i <= 10; ++i) {
            const qint64 now = i * 100;
            cut.due(now);  // as the owner's timer
            const bool given = now >= FrameCutting::quietGapMs;
            QCOMPARE(cut.source.giveUpAtMs(), given ? qint64(-1) : qint64(FrameCutting::quietGapMs));
            QCOMPARE(cut.got.deviceFrames, given ? sent : QStringList());
            const QByteArray meters = hex("f2f5") + QByteArray(64, char(i));
            cut.feed(deviceFrame(quint8(i), meters) + bareAck(quint8(100 + i)), now);
            sent << deviceEvent(meters, true);
            QCOMPARE(cut.got.deviceFrames, given ? sent : QStringList());
            QCOMPARE(cut.got.replies.size(), given ? i : 0);
        }
        QVERIFY(!cut.source.frameWaits());
    }

    // Beside a stray header, the dump reply whose coefficients hold its own
    // head (header, sequence number and length) inside a datagram: a head
    // inside a payload is the payload's, and the reply comes whole once the
    // stray is given up.
    void aFrameBesideAStrayHeaderHoldingItsOwnHeadIsWhole()
    {
        QByteArray dump = hex("f200e1") + QByteArray(1400, '\x21');
        const QByteArray head = dataReply(3, dump).left(FrameScan::headSize);
        dump.replace(700, head.size(), head);
        dump.replace(1200, head.size(), head);
        const QList<QByteArray> datagrams = datagramsOf(dataReply(3, dump));
        Clocked cut(FrameCutting::Line::Datagrams);
        cut.feed(hex("ad2156057f00"), 0);
        qint64 now = 0;
        for (const QByteArray &datagram : datagrams)
            cut.feed(datagram, ++now);
        QVERIFY(cut.due(now + FrameCutting::quietGapMs));  // the stray given up, the reply read again
        QCOMPARE(cut.got.replies, QStringList{replyEvent(3, dump)});
        QCOMPARE(cut.got.unexpected, QStringList());
        QVERIFY(!cut.source.frameWaits());
    }

    // On a serial line a waiting frame is no frame once its bytes fell
    // behind the slowest pace and whole frames stand behind it to the end of
    // what has come: at its pace deadline, the owner's timer running to it.
    // Bytes that begin no header at the end, or a byte between the frames,
    // leave it to the quiet gap.
    void aFrameThatFellBehindWithWholeFramesBehindIt_data()
    {
        QTest::addColumn<QByteArray>("first");   // at 0
        QTest::addColumn<QByteArray>("then");    // at 10 ms
        QTest::addColumn<bool>("atThePace");     // given up at the pace deadline, else at the quiet gap
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QByteArray>("rest");

        const QByteArray cutOff = hex("fd32e2 05 0040 0102");
        const QByteArray twoBehind = bareAck(7) + deviceFrame(3, hex("f1"));
        const QStringList released{"a=fd32e207 f= r=", "a= f=f1 r=fd32e2030000"};
        QTest::newRow("two whole frames behind it") << cutOff << twoBehind << true << released << QByteArray();
        QTest::newRow("two whole frames, then the first bytes of a header")
            << cutOff << twoBehind + hex("ad21") << true << released << hex("ad21");
        QTest::newRow("two whole frames, then a header whose frame waits")
            << cutOff << twoBehind + hex("ad2156 04 0010 aa") << true << released << hex("ad2156040010aa");
        QTest::newRow("two whole frames, then a byte that begins no header")
            << cutOff << twoBehind + hex("00") << false << released << hex("00");
        QTest::newRow("two whole frames with a byte between them")
            << cutOff << bareAck(7) + hex("00") + deviceFrame(3, hex("f1")) << false << released << QByteArray();
        QTest::newRow("a dropped frame's span holding a waiting header, two whole frames behind")
            << cutOff + hex("ad2156 08 7f00") << twoBehind << true << released << QByteArray();
    }
    void aFrameThatFellBehindWithWholeFramesBehindIt()
    {
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, then);
        QFETCH(bool, atThePace);
        QFETCH(QStringList, events);
        QFETCH(QByteArray, rest);
        Clocked cut;
        QStringList got;
        const auto take = [&got](const QByteArray &a, const QByteArray &f, const QByteArray &r) { got << ::event(a, f, r); };
        cut.source.receive(first, 0, take);
        cut.source.receive(then, 10, take);
        QCOMPARE(got, QStringList());
        // The lowest mark is the first read's: from it, `then` is all that came.
        const qint64 paceDeadline = FrameCutting::quietGapMs
            + (qint64(then.size()) * 1000 + FrameCutting::slowestBytesPerSecond - 1) / FrameCutting::slowestBytesPerSecond;
        const qint64 at = atThePace ? paceDeadline : 10 + FrameCutting::quietGapMs;
        QVERIFY(paceDeadline < 10 + FrameCutting::quietGapMs);
        QCOMPARE(cut.source.giveUpAtMs(), at);
        QVERIFY(!cut.source.giveUpIfDue(at - 1, take));
        QVERIFY(cut.source.giveUpIfDue(at, take));
        QCOMPARE(got, events);
        QCOMPARE(cut.source.bytes().toHex(), rest.toHex());
    }

    // Behind a stray header the device sends a long frame at the line's
    // rate, then its meters ten a second: the stray falls behind within a
    // second of the long frame's last bytes (reckoned from the best stretch
    // since its header: fast bytes early buy no time later), and what it
    // held comes out, in order.
    void aFaultFallsBehindOnceTheBytesBehindItSlow()
    {
        Clocked cut;
        cut.feed(hex("ad2156057f00"), 0);
        const QByteArray push = hex("f2fb") + QByteArray(6000, '\x21');
        const qint64 pushEnd = feedAtPace(cut, deviceFrame(1, push), 11520, 0, 0, 10);
        QStringList expected{deviceEvent(push, true)};
        qint64 outAt = -1;
        const auto note = [&](qint64 at) {
            if (outAt < 0 && !cut.got.deviceFrames.isEmpty())
                outAt = at;
        };
        for (int m = 1; m <= 15; ++m) {
            const qint64 at = pushEnd + m * 100;
            while (cut.source.giveUpAtMs() >= 0 && cut.source.giveUpAtMs() <= at) {
                const qint64 due = cut.source.giveUpAtMs();
                cut.due(due);
                note(due);
            }
            const QByteArray meters = hex("f2f5") + QByteArray(64, char(m));
            cut.feed(deviceFrame(quint8(10 + m), meters), at);
            note(at);
            expected << deviceEvent(meters, true);
        }
        QVERIFY(outAt >= 0);
        QVERIFY2(outAt - pushEnd <= 1000, qPrintable(QStringLiteral("held %1 ms").arg(outAt - pushEnd)));
        QCOMPARE(cut.got.deviceFrames, expected);
        QVERIFY(!cut.source.frameWaits());
    }

    // A frame whose payload holds frames (a coefficient table's whole
    // replies, a device frame) comes whole while its bytes keep the slowest
    // pace: at the line's rate or a quarter of it, pausing once for less
    // than the quiet gap at that pace, several times at the line's rate
    // with its bytes between; the awaited answer the same. One whose bytes
    // fall behind loses its length (the rule's limit): a quarter of the
    // rate pausing twice 300 ms, a tenth of the rate.
    void aFrameHoldingFramesComesWholeAtItsPace_data()
    {
        QTest::addColumn<bool>("awaited");
        QTest::addColumn<int>("bytesPerSecond");
        QTest::addColumn<int>("pauses");
        QTest::addColumn<int>("pauseMs");
        QTest::addColumn<bool>("whole");
        for (const bool awaited : {false, true}) {
            const QByteArray kind = awaited ? " (awaited)" : "";
            QTest::newRow("the line's rate" + kind) << awaited << 11520 << 0 << 0 << true;
            QTest::newRow("a quarter of the rate" + kind) << awaited << 2880 << 0 << 0 << true;
            QTest::newRow("a quarter, a pause just under the gap" + kind) << awaited << 2880 << 1 << 480 << true;
            QTest::newRow("the line's rate, three pauses just under the gap 2 KB apart" + kind)
                << awaited << 11520 << 3 << 480 << true;
            QTest::newRow("the line's rate, ten pauses of 100 ms" + kind) << awaited << 11520 << 10 << 100 << true;
            QTest::newRow("a quarter, two pauses of 300 ms: behind" + kind) << awaited << 2880 << 2 << 300 << false;
            QTest::newRow("a tenth of the rate: behind" + kind) << awaited << 1152 << 0 << 0 << false;
        }
    }
    void aFrameHoldingFramesComesWholeAtItsPace()
    {
        QFETCH(bool, awaited);
        QFETCH(int, bytesPerSecond);
        QFETCH(int, pauses);
        QFETCH(int, pauseMs);
        QFETCH(bool, whole);
        const QByteArray payload = hex("f2d40101") + framesInATable(8200);
        const QByteArray frame = awaited ? dataReply(9, payload) : deviceFrame(9, payload);
        Clocked cut;
        if (awaited)
            cut.source.awaitAnswer(hex("fd32e209"), 0);
        const qint64 last = feedAtPace(cut, frame, bytesPerSecond, pauses, pauseMs);
        cut.due(last + FrameCutting::quietGapMs);
        const QStringList wholeFrame{awaited ? replyEvent(9, payload) : deviceEvent(payload, true)};
        const QStringList &got = awaited ? cut.got.replies : cut.got.deviceFrames;
        if (whole) {
            QCOMPARE(got, wholeFrame);
            QCOMPARE(cut.got.replies.size() + cut.got.deviceFrames.size(), 1);
        } else {
            QVERIFY(!got.contains(wholeFrame.first()));
        }
        QVERIFY(!cut.source.frameWaits());
    }

    // The answer awaited whose bytes trickle (a device that hangs mid-answer:
    // FD 32 E2 08 7F 00, then a noise byte every 400 or 300 ms) is given up
    // once they fell behind the slowest pace, about half a second after its
    // head, whole frames behind it or not. Any other frame so waits: no
    // frames stand behind it, and its bytes never stop for the quiet gap.
    void anAwaitedAnswerThatTricklesIsGivenUp_data()
    {
        QTest::addColumn<int>("noiseEveryMs");
        QTest::addColumn<bool>("awaited");
        QTest::addColumn<bool>("timer");  // the owner's timer runs to the give-up; else the next read finds it due
        QTest::newRow("a byte every 400 ms") << 400 << true << true;
        QTest::newRow("a byte every 300 ms") << 300 << true << true;
        QTest::newRow("a byte every 400 ms, no timer") << 400 << true << false;
        QTest::newRow("a byte every 400 ms, not awaited") << 400 << false << true;
    }
    void anAwaitedAnswerThatTricklesIsGivenUp()
    {
        QFETCH(int, noiseEveryMs);
        QFETCH(bool, awaited);
        QFETCH(bool, timer);
        Clocked cut;
        cut.source.awaitAnswer(awaited ? hex("fd32e208") : hex("fd32e209"), 0);
        cut.feed(hex("fd32e2 08 7f00"), 100);
        QCOMPARE(cut.source.giveUpAtMs(), qint64(100 + FrameCutting::quietGapMs));
        // From the read that brought the head: a gap's worth, and a third of
        // a millisecond at the pace for the noise byte that came before it.
        const qint64 behindAt = 100 + FrameCutting::quietGapMs + 1;
        qint64 givenUpAt = -1;
        for (qint64 now = 100 + noiseEveryMs; now < 20000; now += noiseEveryMs) {
            while (timer && givenUpAt < 0 && cut.source.giveUpAtMs() >= 0 && cut.source.giveUpAtMs() <= now) {
                givenUpAt = cut.source.giveUpAtMs();
                cut.due(givenUpAt);
            }
            cut.feed(hex("5a"), now);
            if (givenUpAt < 0 && !cut.source.frameWaits())
                givenUpAt = now;
        }
        const qint64 firstReadBehind = 100 + noiseEveryMs * ((behindAt - 100) / noiseEveryMs + 1);
        QCOMPARE(givenUpAt, !awaited ? qint64(-1) : timer ? behindAt : firstReadBehind);
        QCOMPARE(cut.source.frameWaits(), !awaited);
        QVERIFY(cut.got.replies.isEmpty() && cut.got.deviceFrames.isEmpty());
    }

    // The answer awaited, all its bytes come with its sum wrong (a bit error
    // in its payload): where a header follows it or the line stops behind
    // it, its length was right, and what it covered goes with it, the push
    // in its table never taken. With other bytes behind it its length may
    // be what was wrong: it loses only its header, as any other frame with a
    // wrong sum does, and the frames in it come out.
    void aBrokenAwaitedAnswerKeepsWhatItsLengthCovered_data()
    {
        QTest::addColumn<bool>("awaited");
        QTest::addColumn<QByteArray>("behind");  // what comes right behind it
        QTest::addColumn<bool>("insideTaken");
        const QByteArray meter = deviceFrame(0x41, hex("f2f5") + QByteArray(64, '\x10'));
        QTest::newRow("a meter frame behind it") << true << meter << false;
        QTest::newRow("nothing behind it: the line stops") << true << QByteArray() << false;
        QTest::newRow("the first byte of a header, then the line stops") << true << hex("ad") << false;
        QTest::newRow("bytes that begin no header") << true << hex("001122") + meter << true;
        QTest::newRow("not awaited, a meter frame behind it") << false << meter << true;
    }
    void aBrokenAwaitedAnswerKeepsWhatItsLengthCovered()
    {
        QFETCH(bool, awaited);
        QFETCH(QByteArray, behind);
        QFETCH(bool, insideTaken);
        const QByteArray table = hex("f2d40101") + framesInATable(400);
        QByteArray answer = dataReply(9, table);
        answer[answer.size() - 1] = char(answer.at(answer.size() - 1) ^ 0x04);
        Clocked cut;
        cut.source.awaitAnswer(awaited ? hex("fd32e209") : QByteArray(), 0);
        const qint64 last = feedAtPace(cut, answer + behind, 11520);
        cut.due(last + FrameCutting::quietGapMs);
        const QString push = deviceEvent(hex("f2fb f0f1f2 01 0000 03 0a141e28"), true);
        QCOMPARE(cut.got.deviceFrames.contains(push), insideTaken);
        QCOMPARE(cut.got.replies.contains(replyEvent(0x3e, hex("3e"))), insideTaken);
        QVERIFY(!cut.got.replies.contains(replyEvent(9, table)));
        QCOMPARE(cut.got.deviceFrames.contains(deviceEvent(hex("f2f5") + QByteArray(64, '\x10'), true)),
                 behind.endsWith(deviceFrame(0x41, hex("f2f5") + QByteArray(64, '\x10'))));
        QVERIFY(!cut.source.frameWaits());
    }

    // The longest awaited answer, its sum wrong, the first byte of a header
    // behind it: the buffer keeps to its bound; only the header goes.
    void aBrokenAwaitedAnswerOfTheLongestLengthKeepsTheBound()
    {
        QByteArray answer = dataReply(9, QByteArray(AllData::maxSourceBuffer - 7, '\x21'));
        QCOMPARE(answer.size(), AllData::maxSourceBuffer);
        answer[answer.size() - 1] = char(answer.at(answer.size() - 1) ^ 0x04);
        Clocked cut;
        cut.source.awaitAnswer(hex("fd32e209"), 0);
        cut.feed(answer + hex("ad"), 1);
        QVERIFY2(cut.source.bytes().size() <= AllData::maxSourceBuffer,
                 qPrintable(QString::number(cut.source.bytes().size())));
        QVERIFY(cut.got.replies.isEmpty());
    }

    // Over UDP a frame with its sum wrong whose last datagram ended where its
    // length ends, no other frame begun inside it, had its length right:
    // what it covered goes with it. One whose length ends inside a datagram
    // loses only its header.
    void aBrokenFrameWhoseLastDatagramEndsAtItsLength_data()
    {
        QTest::addColumn<QList<QByteArray>>("datagrams");
        QTest::addColumn<QStringList>("replies");
        QTest::addColumn<QStringList>("deviceFrames");
        const QByteArray table = hex("f2d40101") + framesInATable(2200);
        QByteArray broken = dataReply(9, table);
        broken[1500] = char(broken.at(1500) ^ 0x10);
        const QString push = deviceEvent(hex("f2fb f0f1f2 01 0000 03 0a141e28"), true);
        QTest::newRow("a long reply in datagrams of its own")
            << datagramsOf(broken) << QStringList{} << QStringList{};
        QTest::newRow("a long reply, a meter frame between its datagrams")
            << QList<QByteArray>{broken.left(1000), deviceFrame(4, hex("f2f5 01")), broken.mid(1000, 1000),
                                 broken.mid(2000)}
            << QStringList{} << QStringList{deviceEvent(hex("f2f501"), true)};
        // A long frame begun between its datagrams fills it up: the bytes
        // are not its own, and the frame begun inside it waits for its rest.
        const QByteArray cutOff = dataReply(9, QByteArray(2200, '\x21'));
        const QByteArray inner = deviceFrame(5, QByteArray(2500, '\x33'));
        const QByteArray mixedRest = inner.mid(500, int(cutOff.size()) - 1500);
        QTest::newRow("a frame begun inside it: only its header goes")
            << QList<QByteArray>{cutOff.left(1000), inner.left(500), mixedRest, inner.mid(500 + mixedRest.size())}
            << QStringList{} << QStringList{deviceEvent(QByteArray(2500, '\x33'), true)};
        QByteArray shortBroken = dataReply(9, hex("f2d40101") + framesInATable(60));
        shortBroken[30] = char(shortBroken.at(30) ^ 0x10);
        QTest::newRow("its length ends inside the datagram: the frames in it come out")
            << QList<QByteArray>{shortBroken + bareAck(6)}
            << QStringList{replyEvent(0x3e, hex("3e")), replyEvent(0x3e, hex("3e")), replyEvent(0x3e, hex("3e")),
                           replyEvent(0x3e, hex("3e")), replyEvent(6, QByteArray())}
            << QStringList{push};
    }
    void aBrokenFrameWhoseLastDatagramEndsAtItsLength()
    {
        QFETCH(QList<QByteArray>, datagrams);
        QFETCH(QStringList, replies);
        QFETCH(QStringList, deviceFrames);
        Clocked cut(FrameCutting::Line::Datagrams);
        qint64 now = 0;
        for (const QByteArray &datagram : datagrams)
            cut.feed(datagram, ++now);
        cut.due(now + FrameCutting::quietGapMs);
        QCOMPARE(cut.got.replies, replies);
        QCOMPARE(cut.got.deviceFrames, deviceFrames);
        QVERIFY(!cut.source.frameWaits());
    }

    // Over UDP the awaited answer whose coefficients hold its own head at a
    // datagram's start: while its request was not sent again after its
    // first bytes, no other answer can have begun, and it comes whole. Sent
    // again since, the datagram begins the answer to that send, and the
    // first is no frame. A frame nobody awaits has nothing that says another
    // began: its head is its payload's, and it comes whole.
    void theAwaitedAnswersOwnHeadBeginningADatagram_data()
    {
        QTest::addColumn<QByteArray>("awaited");
        QTest::addColumn<qint64>("sentAtMs");
        QTest::addColumn<bool>("whole");
        QTest::newRow("awaited, sent before its first bytes") << hex("fd32e203") << qint64(0) << true;
        QTest::newRow("awaited, sent at its first bytes") << hex("fd32e203") << qint64(1) << true;
        QTest::newRow("awaited, sent again since its first bytes") << hex("fd32e203") << qint64(2) << false;
        QTest::newRow("another answer awaited") << hex("fd32e204") << qint64(0) << true;
        QTest::newRow("none awaited") << QByteArray() << qint64(-1) << true;
    }
    void theAwaitedAnswersOwnHeadBeginningADatagram()
    {
        QFETCH(QByteArray, awaited);
        QFETCH(qint64, sentAtMs);
        QFETCH(bool, whole);
        QByteArray dump = hex("f200e1") + QByteArray(2400, '\x21');
        const QByteArray head = dataReply(3, dump).left(FrameScan::headSize);
        dump.replace(1000 - FrameScan::headSize, head.size(), head);  // the second datagram's first bytes
        const QList<QByteArray> datagrams = datagramsOf(dataReply(3, dump));
        QVERIFY(datagrams.at(1).startsWith(head));
        Clocked cut(FrameCutting::Line::Datagrams);
        cut.source.awaitAnswer(awaited, sentAtMs);
        qint64 now = 0;
        for (const QByteArray &datagram : datagrams)
            cut.feed(datagram, ++now);
        QCOMPARE(cut.got.replies, whole ? QStringList{replyEvent(3, dump)} : QStringList());
        cut.due(now + FrameCutting::quietGapMs);
        QVERIFY(!cut.got.replies.contains(replyEvent(3, dump)) || whole);
        QVERIFY(!cut.source.frameWaits());
    }

    // Over UDP the answer in flight (awaited, begun after its request was
    // last sent): the device sends nothing beside it but frames of its own,
    // each in a datagram of its own, so a datagram that begins with whole
    // replies is its payload. Its table's read: a device frame (a push
    // setting input gains), then whole replies, its second and third
    // datagrams beginning with them.
    void theAnswerInFlightOverUdp_data()
    {
        QTest::addColumn<UdpSteps>("steps");
        QTest::addColumn<QStringList>("replies");
        QTest::addColumn<QStringList>("deviceFrames");
        const QByteArray table = hex("f2d40100 0201") + framesInATable(2052);
        const QByteArray answer = dataReply(9, table);
        const QList<QByteArray> d = datagramsOf(answer);
        const QByteArray key = hex("fd32e209");
        const QString whole = replyEvent(9, table);
        const QByteArray meter = deviceFrame(4, hex("f2f5 01"));
        const QString meterEvent = deviceEvent(hex("f2f501"), true);
        const auto in = [](qint64 at, const QByteArray &bytes) { return UdpStep{UdpStep::Datagram, at, bytes}; };
        const auto awaits = [](qint64 at, const QByteArray &k, qint64 sentAt) {
            return UdpStep{UdpStep::Awaits, at, k, sentAt};
        };
        const auto timer = [](qint64 at) { return UdpStep{UdpStep::Timer, at, QByteArray()}; };
        const qint64 late = 1 + FrameCutting::quietGapMs;

        QTest::newRow("its datagrams beginning with whole replies")
            << UdpSteps{awaits(0, key, 0), in(1, d[0]), in(2, d[1]), in(3, d[2])} << QStringList{whole}
            << QStringList{};
        QTest::newRow("a meter frame between its datagrams")
            << UdpSteps{awaits(0, key, 0), in(1, d[0]), in(2, meter), in(3, d[1]), in(4, d[2])}
            << QStringList{whole} << QStringList{meterEvent};
        // Ten seconds after an acknowledgement whose datagram ended with a
        // byte that may begin a header: that byte goes with the answer's
        // first datagram, and so does the pace it came at; the answer keeps
        // the pace since its own first bytes.
        QTest::newRow("long after a datagram that ended with a byte that may begin a header")
            << UdpSteps{in(0, bareAck(7) + hex("fd")), awaits(10000, key, 10000), in(10001, d[0]), in(10002, d[1]),
                        in(10003, d[2])}
            << QStringList{replyEvent(7, QByteArray()), whole} << QStringList{};
        // It loses its last datagram: given up, or its answer to the
        // request sent again begun, what it covered goes with it, the push in
        // its first datagram too.
        QTest::newRow("its last datagram lost")
            << UdpSteps{awaits(0, key, 0), in(1, d[0]), in(2, d[1]), timer(2 + late)} << QStringList{}
            << QStringList{};
        QTest::newRow("its last datagram lost, the answer to the request sent again")
            << UdpSteps{awaits(0, key, 0), in(1, d[0]), in(2, d[1]), awaits(300, key, 300), in(301, d[0]),
                        in(302, d[1]), in(303, d[2])}
            << QStringList{whole} << QStringList{};
        // A stray header announcing 32 KB before it: what comes beside it is
        // held until it is given up (the quiet gap after the meter frame, the
        // first that came whole), then read again: the answer is still the
        // answer in flight.
        QTest::newRow("behind a stray header")
            << UdpSteps{awaits(0, key, 0), in(1, hex("ad2156057f00")), in(2, d[0]), in(3, meter), in(4, d[1]),
                        in(5, d[2]), timer(3 + FrameCutting::quietGapMs)}
            << QStringList{whole} << QStringList{meterEvent};
        // One announcing 16 bytes, which the answer's first datagram fills:
        // it is no frame, and the answer, at the front now, is still the
        // answer in flight.
        QTest::newRow("behind a stray header its first datagram fills")
            << UdpSteps{awaits(0, key, 0), in(1, hex("ad2156050010")), in(2, d[0]), in(3, d[1]), in(4, d[2])}
            << QStringList{whole} << QStringList{};
        QTest::newRow("behind a stray header that came after the request")
            << UdpSteps{in(1, hex("ad2156057f00")), awaits(2, key, 2), in(3, d[0]), in(4, d[1]), in(5, d[2]),
                        timer(4 + FrameCutting::quietGapMs)}
            << QStringList{whole} << QStringList{};
        // A stray header with its number before it: the answer is read
        // beside it and comes whole with its last datagram.
        const QByteArray plain = dataReply(9, QByteArray(2400, '\x21'));
        const QList<QByteArray> p = datagramsOf(plain);
        const QString plainWhole = replyEvent(9, QByteArray(2400, '\x21'));
        QTest::newRow("behind a stray header with its number")
            << UdpSteps{awaits(0, key, 0), in(1, hex("fd32e2097f00")), in(2, p[0]), in(3, p[1]), in(4, p[2]),
                        timer(4 + FrameCutting::quietGapMs)}
            << QStringList{plainWhole} << QStringList{};
        // Behind another stray header, one with its number that came in the
        // millisecond the request was sent, but before it (the owner told of
        // the send after it), and an acknowledgement of another frame beside
        // them: read again once the first stray is given up, the second is no
        // answer in flight, so the acknowledgement may be a frame of its own,
        // and it comes once that stray is given up too.
        QTest::newRow("behind a stray header with its number that came before the request in its millisecond")
            << UdpSteps{in(5, hex("ad2156057f00")), in(5, hex("fd32e2097f00")), in(5, bareAck(7)), awaits(5, key, 5), in(6, p[0]),
                        in(7, p[1]), in(8, p[2]), timer(5 + FrameCutting::quietGapMs)}
            << QStringList{replyEvent(7, QByteArray()), plainWhole} << QStringList{};

        // Behind a stray header the answer, an acknowledgement, then a stray
        // header with its number and an acknowledgement of another frame:
        // read again once the stray is given up, the answer comes, and the
        // header with its number is no answer in flight any more, so the
        // acknowledgement beside it is a frame of its own.
        QTest::newRow("behind a stray header, the answer, then a stray header with its number")
            << UdpSteps{awaits(0, key, 0), in(1, hex("ad2156057f00")), in(2, bareAck(9)), in(3, hex("fd32e2097f00")),
                        in(4, bareAck(7)), timer(2 + FrameCutting::quietGapMs), timer(4 + FrameCutting::quietGapMs)}
            << QStringList{replyEvent(9, QByteArray()), replyEvent(7, QByteArray())} << QStringList{};

        // A coefficient table's answer loses its middle datagram; the request
        // is sent again, and the new answer's first datagram is exactly as
        // long as what the first one misses, its last byte the sum that the
        // first answer would need: the new answer begins with the first's
        // own head after the request was sent again, so it is not the first's
        // rest. Only the new one comes.
        const ResentAnswer resent;
        const QByteArray &first = resent.first;
        const QByteArray &second = resent.second;
        const QString secondWhole = replyEvent(9, resent.secondTable);
        const QByteArray stray = hex("ad2156057f00");
        QTest::newRow("a resent answer beginning as the first answer's missing rest")
            << UdpSteps{awaits(0, key, 0), in(1, first.left(1000)), in(2, first.mid(2000)), awaits(600, key, 600),
                        in(601, second.left(1000)), in(602, second.mid(1000, 1000)), in(603, second.mid(2000))}
            << QStringList{secondWhole} << QStringList{};
        QTest::newRow("a resent answer beginning as the missing rest of one beside a stray header")
            << UdpSteps{awaits(0, key, 0), in(1, stray), in(2, first.left(1000)), in(3, first.mid(2000)),
                        awaits(300, key, 300), in(301, second.left(1000)), in(302, second.mid(1000, 1000)),
                        in(303, second.mid(2000)), timer(303 + FrameCutting::quietGapMs)}
            << QStringList{secondWhole} << QStringList{};
        // Then the start of a reply that never ends fills the first answer's
        // span again, its byte where the first would end the sum the first
        // needs there: the first was found to be no frame, and stays so.
        QByteArray unending(2100, '\x44');
        const QByteArray unendingStart = dataReply(12, unending).left(1000);
        quint8 refill = FrameScan::sumOf(first.constData() + FrameScan::headSize, 1000 - FrameScan::headSize);
        refill = quint8(refill + FrameScan::sumOf(first.constData() + 2000, 65));
        refill = quint8(refill + FrameScan::sumOf(unendingStart.constData(), 999));
        unending[999 - FrameScan::headSize] = char(refill);
        const QByteArray refilling = dataReply(12, unending).left(1000);
        // The resent answer comes whole in a datagram of its own, then the
        // same start fills the first answer's span: the first, whose head
        // began a datagram again, is no frame.
        QTest::newRow("a resent answer in one datagram, then bytes that would end the first")
            << UdpSteps{awaits(0, key, 0), in(1, first.left(1000)), in(2, first.mid(2000)), awaits(300, key, 300),
                        in(301, second), in(302, refilling)}
            << QStringList{secondWhole} << QStringList{};
        QTest::newRow("a resent answer in one datagram, then bytes that would end the first beside a stray header")
            << UdpSteps{awaits(0, key, 0), in(1, stray), in(2, first.left(1000)), in(3, first.mid(2000)),
                        awaits(300, key, 300), in(301, second), in(302, refilling),
                        timer(302 + FrameCutting::quietGapMs)}
            << QStringList{secondWhole} << QStringList{};
        QTest::newRow("an answer found to be no frame is not read again")
            << UdpSteps{awaits(0, key, 0), in(1, stray), in(2, first.left(1000)), in(3, first.mid(2000)),
                        awaits(300, key, 300), in(301, second.left(1000)), in(302, second.mid(1000, 1000)),
                        in(303, second.mid(2000)), in(304, refilling), timer(304 + FrameCutting::quietGapMs)}
            << QStringList{secondWhole} << QStringList{};
    }
    void theAnswerInFlightOverUdp()
    {
        QFETCH(UdpSteps, steps);
        QFETCH(QStringList, replies);
        QFETCH(QStringList, deviceFrames);
        Clocked cut(FrameCutting::Line::Datagrams);
        qint64 last = 0;
        for (const UdpStep &step : steps) {
            cut.due(step.at);
            if (step.kind == UdpStep::Awaits)
                cut.source.awaitAnswer(step.bytes, step.sentAt);
            else if (step.kind == UdpStep::Datagram)
                cut.feed(step.bytes, step.at);
            last = step.at;
        }
        QCOMPARE(cut.got.replies, replies);
        QCOMPARE(cut.got.deviceFrames, deviceFrames);
        QVERIFY(cut.got.unexpected.isEmpty());
        cut.due(last + 10 * FrameCutting::quietGapMs);
        QCOMPARE(cut.got.replies, replies);
    }

    // Over UDP a device's push (after a preset recall, its whole state:
    // coefficient tables from a user's files) whose datagrams begin with,
    // or hold nothing but, whole frames its payload holds: whole replies
    // (FD 32 E2 3E 00 02 3E 3E), a parameter push of input gains, its own
    // head, a long reply filling two datagrams exactly. On a clean line
    // the push comes whole and once, and nothing its payload holds comes
    // out as a frame; a meter frame between its datagrams comes on its own.
    void aPushHoldingFramesOverUdp_data()
    {
        QTest::addColumn<QByteArray>("inside");  // at the start of its second datagram
        QTest::addColumn<bool>("meterBetween");  // a meter frame after its first datagram
        const QByteArray replies = hex("fd32e23e00023e3e");
        const QByteArray gains = deviceFrame(5, hex("f2fb f0f1f2 01 0000 03 0a141e28"));
        QTest::newRow("a datagram of whole replies alone") << replies.repeated(125) << false;
        QTest::newRow("a datagram beginning with whole replies") << replies.repeated(60) << false;
        QTest::newRow("a datagram beginning with a parameter push, then whole replies")
            << gains + replies.repeated(50) << false;
        QTest::newRow("a datagram of two parameter pushes and whole replies alone")
            << gains + gains + replies.repeated(120) << false;
        QTest::newRow("a long reply filling two datagrams exactly")
            << dataReply(9, QByteArray(1993, '\x44')) << false;
        QTest::newRow("its own head beginning a datagram") << QByteArray("own head") << false;
        QTest::newRow("a datagram of whole replies alone, a meter frame between its datagrams")
            << replies.repeated(125) << true;
        QTest::newRow("a datagram of a parameter push alone, a meter frame between its datagrams")
            << gains << true;
    }
    void aPushHoldingFramesOverUdp()
    {
        QFETCH(QByteArray, inside);
        QFETCH(bool, meterBetween);
        QByteArray payload = hex("f2fb") + QByteArray(3200, '\x21');
        if (inside == "own head")
            inside = deviceFrame(7, payload).left(FrameScan::headSize);
        payload.replace(1000 - FrameScan::headSize, inside.size(), inside);
        QList<QByteArray> datagrams = datagramsOf(deviceFrame(7, payload));
        QVERIFY(datagrams.at(1).startsWith(inside.left(1000)));
        const QByteArray meters = hex("f2f5") + QByteArray(64, '\x21');
        if (meterBetween)
            datagrams.insert(1, deviceFrame(3, meters));
        Clocked cut(FrameCutting::Line::Datagrams);
        qint64 now = 0;
        for (const QByteArray &datagram : qAsConst(datagrams))
            cut.feed(datagram, ++now);
        const QStringList expected = meterBetween
            ? QStringList{deviceEvent(meters, true), deviceEvent(payload, true)}
            : QStringList{deviceEvent(payload, true)};
        QCOMPARE(cut.got.deviceFrames, expected);  // with its last datagram
        QCOMPARE(cut.got.replies, QStringList());
        cut.due(now + 10 * FrameCutting::quietGapMs);
        QCOMPARE(cut.got.deviceFrames, expected);
        QCOMPARE(cut.got.replies, QStringList());
        QVERIFY(!cut.source.frameWaits());
    }

    // Over UDP a push of three datagrams, a meter frame after its first, its
    // second of whole replies from a user's table: the reading that takes
    // the meter frame as the push's bytes would end the push inside the
    // second datagram, where a reply begins, its sum right there. A device
    // ends a frame where a datagram ends: with frames held that may be its
    // own, no reading ends the push inside a datagram; the push comes whole
    // with its last datagram, the meter frame on its own, no reply.
    void aReadingEndsAFrameOnlyWhereADatagramEndsBesideFramesOfItsOwn()
    {
        const QByteArray meters = hex("f2f5") + QByteArray(64, '\x21');
        const QByteArray meter = deviceFrame(3, meters);
        const QByteArray replies = hex("fd32e23e00023e3e").repeated(124);
        QByteArray payload = hex("f2fb") + QByteArray(992, '\x21');  // the rest of its first datagram
        payload += '\x21' + replies + QByteArray(7, '\x21');         // its second
        payload += QByteArray(57, '\x21');  // its third, with its sum
        QByteArray push = deviceFrame(7, payload);
        QList<QByteArray> datagrams = datagramsOf(push);
        QCOMPARE(datagrams.size(), 3);
        const int n = int(push.size()) - 1000 - int(meter.size());  // where that reading ends it in the second
        QVERIFY(FrameScan::headerAt(datagrams.at(1).constData(), 1000, n));
        quint8 sum = quint8(FrameScan::sumOf(datagrams.at(0).constData() + FrameScan::headSize, 1000 - FrameScan::headSize)
                            + FrameScan::sumOf(meter.constData(), int(meter.size()))
                            + FrameScan::sumOf(datagrams.at(1).constData(), n - 1));
        payload[2] = char(quint8(payload.at(2)) + quint8(quint8(datagrams.at(1).at(n - 1)) - sum));
        push = deviceFrame(7, payload);
        datagrams = datagramsOf(push);
        datagrams.insert(1, meter);

        Clocked cut(FrameCutting::Line::Datagrams);
        qint64 now = 0;
        for (const QByteArray &datagram : qAsConst(datagrams))
            cut.feed(datagram, ++now);
        QCOMPARE(cut.got.deviceFrames, (QStringList{deviceEvent(meters, true), deviceEvent(payload, true)}));
        QCOMPARE(cut.got.replies, QStringList());
        QVERIFY(!cut.source.frameWaits());
    }

    // Over UDP, frames that may be the device's own held beside a waiting
    // frame give it up the quiet gap after the first of them came whole,
    // unless bytes that can only be its own keep coming: a push in short
    // datagrams, meter frames between them, spanning longer than the quiet
    // gap, comes whole with its last datagram, also where one of them begins
    // with its own head. A stray header's bare head again, and behind a
    // stray header the second datagram of a frame begun in a datagram of its
    // own, are no such evidence: the stray is given up the quiet gap after
    // the first meter frame, and what it held comes out then.
    void framesOfItsOwnBesideAFrameWhoseBytesKeepComing_data()
    {
        QTest::addColumn<UdpSteps>("steps");
        QTest::addColumn<QStringList>("deviceFrames");  // once the last step is done
        const auto in = [](qint64 at, const QByteArray &bytes) { return UdpStep{UdpStep::Datagram, at, bytes}; };
        const auto timer = [](qint64 at) { return UdpStep{UdpStep::Timer, at, QByteArray()}; };
        const QByteArray meters = hex("f2f5") + QByteArray(64, '\x21');
        const QByteArray meter = deviceFrame(3, meters);

        // A push in datagrams of 100 bytes, 40 ms apart, a meter frame after
        // every fourth; its payload holding its own head at a datagram's
        // start or not.
        const auto pushBesideMeters = [&](bool ownHead, UdpSteps &steps, QStringList &events) {
            QByteArray payload = hex("f2fb") + QByteArray(1998, '\x22');
            if (ownHead)
                payload.replace(200 - FrameScan::headSize, FrameScan::headSize,
                                deviceFrame(7, payload).left(FrameScan::headSize));
            const QByteArray push = deviceFrame(7, payload);
            qint64 at = 0;
            qint64 firstMeterAt = -1;
            for (int from = 0; from < push.size(); from += 100) {
                steps << in(at, push.mid(from, 100));
                at += 40;
                if (from > 0 && from + 100 < push.size() && from % 400 == 0) {
                    if (firstMeterAt < 0)
                        firstMeterAt = at;
                    steps << in(at, meter);
                    events << deviceEvent(meters, true);
                    at += 40;
                }
            }
            events << deviceEvent(payload, true);
            return at - firstMeterAt > FrameCutting::quietGapMs + 200;
        };
        UdpSteps plainSteps, ownHeadSteps;
        QStringList plainEvents, ownHeadEvents;
        QVERIFY(pushBesideMeters(false, plainSteps, plainEvents));
        QVERIFY(pushBesideMeters(true, ownHeadSteps, ownHeadEvents));
        QVERIFY(ownHeadSteps.at(2).bytes.startsWith(ownHeadSteps.at(0).bytes.left(FrameScan::headSize)));
        QTest::newRow("a push in short datagrams, meter frames between them") << plainSteps << plainEvents;
        QTest::newRow("a push in short datagrams holding its own head at one's start, meter frames between them")
            << ownHeadSteps << ownHeadEvents;
        // A stray header's bare head again is no evidence of its bytes: the
        // first is given up the quiet gap after the meter frame beside it.
        const QByteArray stray = hex("ad2156057f00");
        QTest::newRow("a stray header, a meter frame, the same stray header again")
            << UdpSteps{in(0, stray), in(100, meter), in(450, stray), timer(100 + FrameCutting::quietGapMs)}
            << QStringList{deviceEvent(meters, true)};

        const QByteArray split = deviceFrame(5, hex("f2fb") + QByteArray(1500, '\x23'));
        const qint64 firstMeter = 100;
        QTest::newRow("a stray header, a meter frame, a frame in two datagrams, a meter frame between them")
            << UdpSteps{in(0, hex("ad2156057f00")), in(firstMeter, meter), in(200, split.left(1000)), in(300, meter),
                        in(firstMeter + FrameCutting::quietGapMs - 50, split.mid(1000)),
                        timer(firstMeter + FrameCutting::quietGapMs)}
            << QStringList{deviceEvent(meters, true), deviceEvent(meters, true),
                           deviceEvent(hex("f2fb") + QByteArray(1500, '\x23'), true)};
    }
    void framesOfItsOwnBesideAFrameWhoseBytesKeepComing()
    {
        QFETCH(UdpSteps, steps);
        QFETCH(QStringList, deviceFrames);
        Clocked cut(FrameCutting::Line::Datagrams);
        qint64 last = 0;
        for (const UdpStep &step : steps) {
            cut.due(step.at);
            if (step.kind == UdpStep::Datagram)
                cut.feed(step.bytes, step.at);
            last = step.at;
        }
        QCOMPARE(cut.got.deviceFrames, deviceFrames);
        QCOMPARE(cut.got.unexpected, QStringList());
        cut.due(last + 10 * FrameCutting::quietGapMs);
        QCOMPARE(cut.got.deviceFrames, deviceFrames);
        QVERIFY(!cut.source.frameWaits());
    }

    // What the owner sees of the frame waiting at the front (how the worker
    // sees an answer coming): its head as far as it has come, and when
    // bytes last joined it; nothing while none waits.
    void theOwnerSeesTheWaitingFramesHead()
    {
        Clocked serial;
        serial.feed(hex("0102 fd32"), 0);
        QCOMPARE(serial.source.waitingHead().toHex(), QByteArray());  // no header yet
        QCOMPARE(serial.source.waitingBytesAtMs(), qint64(-1));
        serial.feed(hex("e2 07"), 10);
        QCOMPARE(serial.source.waitingHead().toHex(), QByteArray("fd32e207"));
        QCOMPARE(serial.source.waitingBytesAtMs(), qint64(10));
        serial.feed(hex("4000 0102"), 20);
        QCOMPARE(serial.source.waitingHead().toHex(), QByteArray("fd32e2074000"));
        QCOMPARE(serial.source.waitingBytesAtMs(), qint64(20));
        QVERIFY(serial.due(20 + FrameCutting::quietGapMs));
        QCOMPARE(serial.source.waitingHead().toHex(), QByteArray());
        QCOMPARE(serial.source.waitingBytesAtMs(), qint64(-1));
        // Behind a frame delivered in the same read: the next one's head.
        serial.feed(bareAck(3) + hex("ad2156 04 0010 f1"), 600);
        QCOMPARE(serial.got.replies.last(), replyEvent(3, QByteArray()));
        QCOMPARE(serial.source.waitingHead().toHex(), QByteArray("ad2156040010"));
        QCOMPARE(serial.source.waitingBytesAtMs(), qint64(600));

        // Over UDP a datagram of whole frames beside the waiting frame is
        // held, undecided, and is not its bytes coming; its next datagram
        // is, and ends it: the frames held were the device's own.
        Clocked udp(FrameCutting::Line::Datagrams);
        const QList<QByteArray> long_ = datagramsOf(dataReply(9, QByteArray(1500, '\x11')));
        udp.feed(long_.at(0), 0);
        QCOMPARE(udp.source.waitingHead().toHex(), long_.at(0).left(FrameScan::headSize).toHex());
        udp.feed(deviceFrame(4, hex("f2f5 00")), 100);
        QCOMPARE(udp.got.deviceFrames, QStringList());
        QCOMPARE(udp.source.waitingHead().toHex(), long_.at(0).left(FrameScan::headSize).toHex());
        QCOMPARE(udp.source.waitingBytesAtMs(), qint64(0));
        udp.feed(long_.at(1), 200);
        QCOMPARE(udp.got.deviceFrames, QStringList{"f2f500 answered"});
        QCOMPARE(udp.got.replies, QStringList{replyEvent(9, QByteArray(1500, '\x11'))});
        QCOMPARE(udp.got.repliesBeforeEachDeviceFrame, QList<int>{0});
        QCOMPARE(udp.source.waitingHead().toHex(), QByteArray());
    }

    // The owner's timer runs to the earliest give-up of all its sources.
    void theTimerRunsToTheEarliestGiveUp_data()
    {
        QTest::addColumn<QList<qint64>>("giveUpAts");
        QTest::addColumn<qint64>("now");
        QTest::addColumn<int>("ms");

        QTest::newRow("no source") << QList<qint64>{} << qint64(0) << -1;
        QTest::newRow("no frame waits") << QList<qint64>{-1, -1} << qint64(100) << -1;
        QTest::newRow("one waits") << QList<qint64>{-1, 600} << qint64(100) << 500;
        QTest::newRow("the earliest of several") << QList<qint64>{900, -1, 700, 800} << qint64(100) << 600;
        QTest::newRow("due now") << QList<qint64>{600} << qint64(600) << 0;
        QTest::newRow("overdue") << QList<qint64>{900, 500} << qint64(600) << 0;
        QTest::newRow("far off: a minute at most") << QList<qint64>{5000000} << qint64(0) << 60000;
    }
    void theTimerRunsToTheEarliestGiveUp()
    {
        QFETCH(QList<qint64>, giveUpAts);
        QFETCH(qint64, now);
        QFETCH(int, ms);
        QCOMPARE(FrameCutting::msToNextGiveUp(giveUpAts.toVector(), now), ms);
    }
};

QTEST_GUILESS_MAIN(TestFrameCutter)
#include "tst_framecutter.moc"

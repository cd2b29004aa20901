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
    FrameCutting::Source source;
    Delivery got;

    explicit Clocked(FrameCutting::Line line = FrameCutting::Line()) { source.line = line; }
    void feed(const QByteArray &bytes, qint64 now)
    {
        FrameCutting::cutSource(source, bytes.constData(), bytes.size(), &AllData::unpackFrame, now, got.into());
    }
    bool due(qint64 now) { return FrameCutting::giveUpIfDue(source, &AllData::unpackFrame, now, got.into()); }
};

// A frame as a device sends it over UDP: datagrams of 1000 bytes, the last shorter.
QList<QByteArray> datagramsOf(const QByteArray &frame)
{
    QList<QByteArray> out;
    for (int at = 0; at < frame.size(); at += 1000)
        out << frame.mid(at, 1000);
    return out;
}

// cutAll's loop, delivering into `got`.
void cutAll(QByteArray &buffer, Delivery &got)
{
    WireFrames::cutEach(buffer, got.into());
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
        QTest::newRow("reply before an earlier device frame")
            << hex("ad2156090002fafa fd32e2070000")
            << QStringList{"a=fd32e207 f= r=", "a= f=fa r=fd32e2090000"} << QByteArray();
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
        QTest::newRow("replies behind two device frames come first")
            << deviceFrame(1, hex("01")) + hex("55") + deviceFrame(2, hex("02")) + bareAck(7) + dataReply(8, hex("08"))
            << QStringList{"a=fd32e207 f= r=", "a=fd32e208 f=08 r=", "a= f=01 r=fd32e2010000",
                           "a= f=02 r=fd32e2020000"}
            << QByteArray();
        QTest::newRow("a reply behind a bad device frame waits for its turn")
            << hex("ad2156010002fa00") + bareAck(7)
            << QStringList{"a= f= r=", "a=fd32e207 f= r="} << QByteArray();
        QTest::newRow("header without its length waits") << hex("12fd32e205") << QStringList{} << hex("fd32e205");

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

    // The cursor form, as the worker runs it over one chunk: the same steps,
    // the consumed front removed once at the end.
    void cutsInTheOffsetForm_data() { cuts_data(); }
    void cutsInTheOffsetForm()
    {
        QFETCH(QByteArray, buffer);
        QFETCH(QStringList, events);
        QFETCH(QByteArray, rest);
        QStringList got;
        FrameScan::Cursor cursor;
        QByteArray ack, frame, reply;
        for (int i = 0; i < 10000; ++i) {
            ack.clear();
            frame.clear();
            reply.clear();
            const int startBefore = cursor.start, sizeBefore = buffer.size();
            if (!AllData::unpackFrame(buffer, cursor, ack, frame, reply))
                break;
            QVERIFY(cursor.start > startBefore || buffer.size() < sizeBefore);
            got << ::event(ack, frame, reply);
        }
        buffer.remove(0, cursor.start);
        QCOMPARE(got, events);
        QCOMPARE(buffer.toHex(), rest.toHex());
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
            for (int pos = 0; pos < stream.bytes.size();) {
                const int chunk = qMin(1 + int(random.bounded(random.bounded(4) == 0 ? 6000 : 64)),
                                       int(stream.bytes.size()) - pos);
                if (cut == StepByStep) {
                    buffer += stream.bytes.mid(pos, chunk);
                    cutAll(buffer, got);
                } else {
                    FrameCutting::cutReceived(buffer, stream.bytes.constData() + pos, chunk, &AllData::unpackFrame,
                                              got.into());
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
            QVERIFY(!FrameCutting::frameWaits(buffer));
        }
    }

    // Streams as a real line brings them (core/framerecipe.h): stray bytes
    // that start headers and stray headers among the frames, on a serial
    // line at its pace or in UDP datagrams with short frames between a long
    // one's. Cut as the worker cuts on a fake clock, every frame comes out
    // whole and once, each kind in the order it completed.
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
        int withStrayHeaders = 0;
        for (int round = 0; round < 40; ++round) {
            const FrameRecipe::Stream stream = FrameRecipe::make(choices, datagrams);
            withStrayHeaders += stream.strayHeaders;
            const FrameRecipe::Cut cut = FrameRecipe::cutAsTheWorker(stream);
            QVERIFY(cut.bounded);
            QVERIFY2(cut.got.matches(stream.expected), qPrintable(QStringLiteral("round %1").arg(round)));
            QVERIFY(cut.left.size() <= 2 && !FrameCutting::frameWaits(cut.left));
        }
        QVERIFY(withStrayHeaders > 10);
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
        QCOMPARE(cut.source.giveUpAtMs, qint64(-1));  // stray bytes wait for nothing
        // Cut off: 0x4000 bytes announced, seven sent.
        cut.feed(hex("fd32e2 07 4000 0102030405"), 100);
        QCOMPARE(cut.source.giveUpAtMs, qint64(100 + gap));
        cut.feed(bareAck(7) + deviceFrame(3, hex("fd32e2")), 300);  // inside the announced length: its bytes
        QCOMPARE(cut.source.giveUpAtMs, qint64(300 + gap));
        QVERIFY(cut.got.replies.isEmpty() && cut.got.deviceFrames.isEmpty());
        QVERIFY(!cut.due(300 + gap - 1));
        QVERIFY(cut.due(300 + gap));
        QCOMPARE(cut.got.replies, QStringList{replyEvent(7, QByteArray())});
        QCOMPARE(cut.got.deviceFrames, QStringList{"fd32e2 answered"});
        QCOMPARE(cut.source.giveUpAtMs, qint64(-1));
        QVERIFY(cut.source.bytes.size() <= 2);

        // A frame that completes makes way for the next.
        cut.feed(hex("ad2156 09 0002"), 1000);
        QCOMPARE(cut.source.giveUpAtMs, qint64(1000 + gap));
        cut.feed(hex("f1f1") + hex("ad2156 0a 0010 f2"), 1100);
        QCOMPARE(cut.got.deviceFrames.last(), QStringLiteral("f1 answered"));
        QCOMPARE(cut.source.giveUpAtMs, qint64(1100 + gap));
        cut.feed(hex("0102 ad2156 0b 0010"), 1150);
        QVERIFY(!cut.due(1150 + gap - 1));
        QVERIFY(cut.due(1150 + gap));
        QCOMPARE(cut.source.giveUpAtMs, qint64(-1));
        QVERIFY(!FrameCutting::frameWaits(cut.source.bytes));
        QCOMPARE(cut.got.deviceFrames.size(), 2);
    }

    // On a serial line a long frame that comes at the line's rate is waited
    // for whole, however long it takes: the largest dump takes 1.7 s at
    // 115200 baud, the longest frame 5.7 s. A pause of its bytes shorter
    // than the quiet gap does not end it either.
    void aLongFrameAtTheLinesRateIsTakenWhole_data()
    {
        QTest::addColumn<int>("baudRate");
        QTest::addColumn<int>("payloadSize");
        QTest::addColumn<int>("pauseMs");
        QTest::newRow("dump, two outputs in coefficient mode") << 115200 << 6766 << 0;
        QTest::newRow("dump, eight outputs in coefficient mode") << 115200 << 19112 << 0;
        QTest::newRow("the longest frame") << 115200 << AllData::maxSourceBuffer - 7 << 0;
        QTest::newRow("a pause in its middle") << 115200 << 19112 << FrameCutting::quietGapMs - 10;
        QTest::newRow("9600 baud") << 9600 << 6766 << 0;
    }
    void aLongFrameAtTheLinesRateIsTakenWhole()
    {
        QFETCH(int, baudRate);
        QFETCH(int, payloadSize);
        QFETCH(int, pauseMs);
        Clocked cut(FrameCutting::Line::serial(baudRate));
        QByteArray payload = hex("f2fb");
        for (int i = 0; payload.size() < payloadSize; ++i)
            payload += i % 5 ? QByteArray(1, char(i)) : hex("fd32e2");  // header bytes all through it
        payload.truncate(payloadSize);
        const QByteArray frame = deviceFrame(9, payload);
        const int tickMs = 4;
        const int perTick = qMax(1, baudRate / 10 * tickMs / 1000);
        qint64 now = 0;
        for (int pos = 0; pos < frame.size(); pos += perTick, now += tickMs) {
            if (pauseMs > 0 && pos / perTick == frame.size() / perTick / 2)
                now += pauseMs;
            QVERIFY2(!cut.due(now), qPrintable(QStringLiteral("given up at %1 ms").arg(now)));
            cut.feed(frame.mid(pos, perTick), now);
        }
        QCOMPARE(cut.got.deviceFrames, QStringList{deviceEvent(payload, true)});
        QCOMPARE(cut.source.giveUpAtMs, qint64(-1));
    }

    // A stray header on a serial line, with device frames coming behind it
    // all the while: it holds them for no more than the line time of what it
    // announced, clearly passed; then they come out whole, once, in order.
    void aStrayHeaderOnASerialLineHoldsFramesForItsLineTime_data()
    {
        QTest::addColumn<QByteArray>("stray");
        QTest::newRow("host header") << hex("ad2156057f00");
        QTest::newRow("reply header") << hex("fd32e2057f00");
    }
    void aStrayHeaderOnASerialLineHoldsFramesForItsLineTime()
    {
        QFETCH(QByteArray, stray);
        Clocked cut(FrameCutting::Line::serial(115200));
        cut.feed(stray, 0);
        const qint64 lineMs = cut.source.line.msFor(6 + 0x7f00);
        QStringList sent;
        qint64 now = 0;
        while (now < 3 * lineMs && !cut.due(now)) {
            now += 100;
            const QByteArray meters = hex("f2f5") + QByteArray(64, char(now / 100));
            cut.feed(deviceFrame(quint8(now / 100), meters), now);
            sent << deviceEvent(meters, true);
        }
        QVERIFY2(now >= lineMs && now <= lineMs + lineMs / 4 + FrameCutting::lineSlackMs + 100,
                 qPrintable(QStringLiteral("given up at %1 ms, line time %2 ms").arg(now).arg(lineMs)));
        QCOMPARE(cut.got.deviceFrames, sent);
        QCOMPARE(cut.source.giveUpAtMs, qint64(-1));
    }

    // Over UDP a device sends each frame in datagrams of its own. Around a
    // waiting frame, stray or cut off, whatever begins a datagram and comes
    // whole is taken as it comes; each frame once, and what the waiting one
    // gives up later is nothing more.
    void datagramsBesideAWaitingFrame_data()
    {
        QTest::addColumn<QList<QByteArray>>("datagrams");
        QTest::addColumn<QStringList>("replies");
        QTest::addColumn<QStringList>("deviceFrames");

        QByteArray dump = hex("f200e1");
        for (int i = 0; dump.size() < 2700; ++i)
            dump += i % 7 ? QByteArray(1, char(i * 13)) : hex("01fd32e2ad2156");
        const QByteArray longReply = dataReply(5, dump);
        const QList<QByteArray> inDatagrams = datagramsOf(longReply);
        const QByteArray meters = hex("f2f5") + QByteArray(64, '\x21');
        const QString dumpEvent = replyEvent(5, dump);

        QTest::newRow("a stray host header before a long reply")
            << (QList<QByteArray>{hex("ad2156057f00")} + inDatagrams) << QStringList{dumpEvent} << QStringList{};
        QTest::newRow("a stray reply header before a long reply")
            << (QList<QByteArray>{hex("fd32e2057f00")} + inDatagrams) << QStringList{dumpEvent} << QStringList{};
        QTest::newRow("a stray header before a short reply and a meter frame")
            << QList<QByteArray>{hex("ad2156057f00"), dataReply(6, hex("f7a408")), deviceFrame(3, meters)}
            << QStringList{replyEvent(6, hex("f7a408"))} << QStringList{deviceEvent(meters, true)};
        QTest::newRow("a meter frame between the datagrams of a long reply")
            << QList<QByteArray>{inDatagrams.at(0), deviceFrame(3, meters), inDatagrams.at(1), inDatagrams.at(2)}
            << QStringList{dumpEvent} << QStringList{deviceEvent(meters, true)};
        QTest::newRow("two stray headers, then a meter frame inside a long reply")
            << QList<QByteArray>{hex("fd32e2057f00"), hex("ad2156057f00"), inDatagrams.at(0), deviceFrame(3, meters),
                                 inDatagrams.at(1), inDatagrams.at(2)}
            << QStringList{dumpEvent} << QStringList{deviceEvent(meters, true)};
        QTest::newRow("a cut-off reply, then an acknowledgement")
            << QList<QByteArray>{hex("fd32e2820040010203"), bareAck(130)} << QStringList{replyEvent(130, QByteArray())}
            << QStringList{};

        // The payload's bytes at a datagram's start look like frames.
        QByteArray headed = dump;
        headed.replace(994, 6, hex("fd32e2 09 0400"));
        QTest::newRow("a long reply whose second datagram begins with a header")
            << datagramsOf(dataReply(5, headed)) << QStringList{replyEvent(5, headed)} << QStringList{};
        QByteArray inner = dump.left(1994) + deviceFrame(7, hex("f1007e"));
        QTest::newRow("a long reply whose last datagram begins with a whole frame")
            << datagramsOf(dataReply(5, inner)) << QStringList{replyEvent(5, inner)} << QStringList{};
        // A meter frame longer than the reply's rest, whose byte where the
        // reply would end holds the sum the reply needs there.
        QByteArray lookalike(800, '\x21');
        const int rest = int(longReply.size()) - 2000;
        quint8 held = 0;
        for (int i = FrameScan::headSize; i < 2000; ++i)
            held = quint8(held + quint8(longReply.at(i)));
        const QByteArray unsummed = deviceFrame(3, lookalike);
        for (int i = 0; i < rest - 1; ++i)
            held = quint8(held + quint8(unsummed.at(i)));
        lookalike[rest - 1 - FrameScan::headSize] = char(held);
        QTest::newRow("a meter frame whose bytes could end a long reply")
            << QList<QByteArray>{inDatagrams.at(0), inDatagrams.at(1), deviceFrame(3, lookalike), inDatagrams.at(2)}
            << QStringList{dumpEvent} << QStringList{deviceEvent(lookalike, true)};
        QTest::newRow("a reply cut at odd places")
            << QList<QByteArray>{longReply.left(2), longReply.mid(2, 5), longReply.mid(7, 1500), longReply.mid(1507)}
            << QStringList{dumpEvent} << QStringList{};
    }
    void datagramsBesideAWaitingFrame()
    {
        QFETCH(QList<QByteArray>, datagrams);
        QFETCH(QStringList, replies);
        QFETCH(QStringList, deviceFrames);
        Clocked cut(FrameCutting::Line::udp());
        qint64 now = 0;
        for (const QByteArray &datagram : datagrams)
            cut.feed(datagram, ++now);
        QCOMPARE(cut.got.replies, replies);  // at once: no give-up needed
        QCOMPARE(cut.got.deviceFrames, deviceFrames);
        cut.due(now + FrameCutting::quietGapMs);
        QCOMPARE(cut.got.replies, replies);
        QCOMPARE(cut.got.deviceFrames, deviceFrames);
        QCOMPARE(cut.got.unexpected, QStringList());
        QCOMPARE(cut.source.giveUpAtMs, qint64(-1));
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
        // As the owners keep them: a member of what they hold per peer.
        struct PerPeer
        {
            QString peer;
            FrameCutting::Source cut;
        };
        QHash<QString, PerPeer> sources;
        for (int i = 0; i < giveUpAts.size(); ++i)
            sources[QString::number(i)].cut.giveUpAtMs = giveUpAts.at(i);
        QCOMPARE(FrameCutting::msToNextGiveUp(sources, &PerPeer::cut, now), ms);
    }
};

QTEST_GUILESS_MAIN(TestFrameCutter)
#include "tst_framecutter.moc"

#include "core/alldata.h"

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

quint8 sum(const QByteArray &bytes)
{
    quint8 s = 0;
    for (char c : bytes)
        s = quint8(s + quint8(c));
    return s;
}

QByteArray framed(const char *header, quint8 sequence, const QByteArray &payload)
{
    QByteArray out = QByteArray::fromHex(header);
    const int length = payload.size() + 1;
    out.append(char(sequence)).append(char(length >> 8)).append(char(length));
    return out + payload + char(sum(payload));
}

QByteArray deviceFrame(quint8 sequence, const QByteArray &payload)
{
    return framed("ad2156", sequence, payload);
}

QByteArray dataReply(quint8 sequence, const QByteArray &payload)
{
    return framed("fd32e2", sequence, payload);
}

QByteArray bareAck(quint8 sequence)
{
    return hex("fd32e2") + char(sequence) + hex("0000");
}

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
        QTest::newRow("bad reply alone is removed")
            << hex("fd32e2050003f00100") << QStringList{"a= f= r="} << QByteArray();
        QTest::newRow("incomplete device frame resynchronises on the next")
            << hex("ad215601000afa ad2156020002fafa")
            << QStringList{"a= f= r=", "a= f=fa r=fd32e2020000"} << QByteArray();

        // Stray bytes are dropped, never delivered.
        QTest::newRow("junk in front of an acknowledgement")
            << hex("1234 fd32e2070000") << QStringList{"a=fd32e207 f= r="} << QByteArray();
        QTest::newRow("junk in front of a device frame")
            << hex("99ad21 ad2156090002fafa") << QStringList{"a= f=fa r=fd32e2090000"} << QByteArray();
        QTest::newRow("no header keeps the last two bytes") << hex("0102030405") << QStringList{} << hex("0405");
        QTest::newRow("partial header kept") << hex("0011fd32") << QStringList{} << hex("fd32");
        QTest::newRow("junk after the last frame dropped on the next call")
            << hex("fd32e2070000 010203") << QStringList{"a=fd32e207 f= r="} << hex("0203");

        // An incomplete reply does not hold back later acknowledgements.
        QTest::newRow("incomplete reply, then an acknowledgement")
            << hex("fd32e2050010f001 fd32e2070000")
            << QStringList{"a= f= r=", "a=fd32e207 f= r="} << QByteArray();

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

    // The offset form, as the worker runs it over one chunk: the same steps,
    // the consumed front removed once at the end.
    void cutsInTheOffsetForm_data() { cuts_data(); }
    void cutsInTheOffsetForm()
    {
        QFETCH(QByteArray, buffer);
        QFETCH(QStringList, events);
        QFETCH(QByteArray, rest);
        QStringList got;
        int start = 0;
        QByteArray ack, frame, reply;
        for (int i = 0; i < 10000; ++i) {
            ack.clear();
            frame.clear();
            reply.clear();
            const int startBefore = start, sizeBefore = buffer.size();
            if (!AllData::unpackFrame(buffer, start, ack, frame, reply))
                break;
            QVERIFY(start > startBefore || buffer.size() < sizeBefore);
            got << ::event(ack, frame, reply);
        }
        buffer.remove(0, start);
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

    // Random acknowledgements, replies and device frames (and junk between
    // them), split at random points and fed chunk by chunk, come out whole and
    // in order; replies are cut before device frames that arrived earlier, so
    // each kind keeps its own order.
    void streamProperty_data()
    {
        QTest::addColumn<bool>("withJunk");
        QTest::newRow("frames only") << false;
        QTest::newRow("junk between frames") << true;
    }
    void streamProperty()
    {
        QFETCH(bool, withJunk);
        QRandomGenerator random(withJunk ? 7 : 3);
        // Payload and junk bytes that cannot form a header with their neighbours.
        const auto safeByte = [&random] {
            static const QByteArray excluded = hex("ad2156fd32e2");
            char c;
            do {
                c = char(random.bounded(256));
            } while (excluded.contains(c));
            return c;
        };

        for (int round = 0; round < 40; ++round) {
            QByteArray stream;
            QStringList expectedReplies, expectedDevice;
            for (int item = 0; item < 60; ++item) {
                const quint8 sequence = quint8(random.bounded(256));
                QByteArray payload;
                const int length = 1 + random.bounded(120);  // a body tells replies from bare acks
                for (int k = 0; k < length; ++k)
                    payload += safeByte();
                switch (random.bounded(3)) {
                case 0:
                    stream += bareAck(sequence);
                    expectedReplies << QStringLiteral("ack %1").arg(sequence);
                    break;
                case 1:
                    stream += dataReply(sequence, payload);
                    expectedReplies << QStringLiteral("ack %1 data %2").arg(sequence).arg(QString::fromLatin1(payload.toHex()));
                    break;
                default:
                    stream += deviceFrame(sequence, payload);
                    expectedDevice << QStringLiteral("frame %1 answer %2").arg(QString::fromLatin1(payload.toHex()))
                                          .arg(sequence != 0);
                    break;
                }
                if (withJunk)
                    for (int k = random.bounded(5); k > 0; --k)
                        stream += safeByte();
            }

            QStringList gotReplies, gotDevice;
            QByteArray buffer, ack, frame, reply;
            const bool offsetForm = round % 2 == 1;  // as the worker cuts: one compaction per chunk
            for (int pos = 0; pos < stream.size();) {
                const int chunk = 1 + random.bounded(qMin(offsetForm ? 3000 : 300, stream.size() - pos));
                buffer += stream.mid(pos, chunk);
                pos += chunk;
                int start = 0;
                for (;;) {
                    ack.clear();
                    frame.clear();
                    reply.clear();
                    if (!(offsetForm ? AllData::unpackFrame(buffer, start, ack, frame, reply)
                                     : AllData::unpackFrame(buffer, ack, frame, reply))) {
                        buffer.remove(0, start);
                        break;
                    }
                    if (!ack.isEmpty()) {
                        QCOMPARE(ack.size(), 4);
                        const int sequence = quint8(ack.at(3));
                        gotReplies << (frame.isEmpty() ? QStringLiteral("ack %1").arg(sequence)
                                                       : QStringLiteral("ack %1 data %2").arg(sequence).arg(
                                                           QString::fromLatin1(frame.toHex())));
                    } else {
                        QVERIFY(!frame.isEmpty());
                        gotDevice << QStringLiteral("frame %1 answer %2")
                                         .arg(QString::fromLatin1(frame.toHex()))
                                         .arg(!reply.isEmpty());
                    }
                }
            }
            QCOMPARE(gotReplies, expectedReplies);
            QCOMPARE(gotDevice, expectedDevice);
            QVERIFY(buffer.size() <= 2);
        }
    }
};

QTEST_GUILESS_MAIN(TestFrameCutter)
#include "tst_framecutter.moc"

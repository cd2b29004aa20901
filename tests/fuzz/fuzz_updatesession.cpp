// Drives the firmware update state machine with device replies, time-outs,
// port errors and changes of the image file made from the input; checks that
// whatever the device sends, the session stays within its limits, and that
// only the end packet asks for a look at the image.
#include "link/updatesession.h"

#include <cstdint>
#include <cstdlib>

namespace {
class Input
{
public:
    Input(const uint8_t *data, size_t size) : m_data(data), m_size(size) {}
    bool atEnd() const { return m_pos >= m_size; }
    uint8_t byte() { return atEnd() ? 0 : m_data[m_pos++]; }
    QByteArray bytes(int count)
    {
        QByteArray out;
        while (count-- > 0 && !atEnd())
            out.append(char(byte()));
        return out;
    }

private:
    const uint8_t *m_data;
    size_t m_size;
    size_t m_pos = 0;
};

void check(bool condition)
{
    if (!condition)
        std::abort();
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Input in(data, size);
    const int imageSize = (in.byte() << 4 | in.byte() >> 4) % 2000;
    QByteArray image(imageSize, '\x5A');
    UpdateSession session;
    UpdateSession::Step step = session.start(image);
    int lastProgress = -1;
    int steps = 0;
    while (!in.atEnd() && ++steps < 5000) {
        const uint8_t op = in.byte();
        switch (op % 5) {
        case 0:
            step = session.onTimeout();
            break;
        case 1:
            step = session.onReply(in.bytes(op >> 3));
            break;
        case 2: {  // a well-formed reply for the current state, with input in the free bytes
            QByteArray reply;
            if (session.sequence() == 0) {
                reply = QByteArray::fromHex("99557f");
                reply.append(char(in.byte() & 1 ? 0xFF : 0x01));
            } else {
                const quint8 extra = in.byte();
                reply = QByteArray::fromHex("0101");
                reply.append(char(session.sequence()));
                reply.append(char(extra));
                reply.append(char(UpdateSession::ackCheck(session.sequence(), extra)));
            }
            step = session.onReply(reply.left(1 + (op >> 5)));
            if (reply.size() > 1 + (op >> 5))
                step = session.onReply(reply.mid(1 + (op >> 5)));
            break;
        }
        case 3:
            step = session.onPortError();
            break;
        case 4:
            if ((op >> 3) == 0) {
                step = session.start(image);
                lastProgress = -1;
            } else if ((op >> 3) == 1) {  // the image file changed since it was read
                const bool wasRunning = session.isRunning();
                step = session.imageChanged();
                check(step.error == (wasRunning ? int(UpdateSession::ImageChanged) : 0));
            }
            break;
        }
        check(step.write.size() <= 4 + UpdateSession::chunkSize + 1);
        check(session.tries() >= 0 && session.tries() <= UpdateSession::maxSends);
        check(session.sequence() >= 0 && session.sequence() <= 255);
        if (step.progress >= 0) {
            check(step.progress <= 100 && step.progress >= lastProgress);
            lastProgress = step.progress;
        }
        if (step.error != 0)
            check(!session.isRunning() && step.write.isEmpty());
        if (!session.isRunning())
            check(step.write.isEmpty());
        // Only the end packet (no image bytes) asks for the look at the image.
        if (step.endPacketFirst)
            check(step.write.size() == 5 && step.write.at(3) == 0 && session.isRunning());
    }
    return 0;
}

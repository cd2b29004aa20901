/*
 * Turns command payloads and the device state into text for people to read. payload chooses a
 * wording by the first byte and takes the operands from fixed positions, with channel naming the
 * addresses; what has no wording of its own is shown in hex. state prints the channels, the
 * generator, the device settings and the preset names. Nothing here changes the state or rejects a
 * payload.
 */
#include "devicesim/engine/simdescribe.h"

#include "core/commandids.h"
#include "devicesim/engine/simstate.h"

#include <QStringList>

namespace SimDescribe {
namespace {

quint8 at(const QByteArray &bytes, int index)
{
    // A missing byte reads as 0, so a payload that was cut short still gets a description.
    return index < bytes.size() ? quint8(bytes.at(index)) : 0;
}

int word(const QByteArray &bytes, int index)
{
    // High byte first: 03 E8 gives 1000.
    return at(bytes, index) << 8 | at(bytes, index + 1);
}

QString hex(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

}  // namespace

// Inputs are lettered and outputs counted from 1, so type 0 number 1 is INPUT B and type 1 number
// 7 is OUTPUT 8. An address outside these ranges is shown as its two numbers.
QString channel(quint8 type, quint8 number)
{
    if (type == 0 && number < 4)
        return QStringLiteral("INPUT %1").arg(QChar('A' + number));
    if (type == 1 && number < 8)
        return QStringLiteral("OUTPUT %1").arg(number + 1);
    if (type == ChannelIndex::typeGenerator)
        return QStringLiteral("generator");
    return QStringLiteral("channel %1/%2").arg(type).arg(number);
}

QString payload(const QByteArray &p)
{
    const quint8 sub = at(p, 1);
    // The address starts at byte 1 in commands without a sub-selector and at byte 2 in those with
    // one, hence the index.
    auto ch = [&](int i) { return channel(at(p, i), at(p, i + 1)); };
    switch (at(p, 0)) {
    case WireType::gain: return QStringLiteral("gain %1 = %2").arg(ch(1)).arg(at(p, 3));
    case WireType::mute: return QStringLiteral("mute %1 = %2").arg(ch(1)).arg(at(p, 3));
    case WireType::peq:
        // The full band setting is spelled out: 07, t, n, band, gain in two bytes, q, frequency in
        // two bytes. Other selectors differ in layout, so their bytes after the address are
        // printed in hex.
        if (sub == 7)
            return QStringLiteral("PEQ band %1 of %2: gain %3 q %4 freq %5")
                .arg(at(p, 4)).arg(ch(2)).arg(word(p, 5)).arg(at(p, 7)).arg(word(p, 8));
        return QStringLiteral("PEQ %1 sub %2: %3").arg(ch(2)).arg(sub).arg(hex(p.mid(4)));
    case WireType::comp: return QStringLiteral("compressor %1 sub %2 = %3").arg(ch(2)).arg(sub).arg(at(p, 4));
    case WireType::gate: return QStringLiteral("gate %1 sub %2 = %3").arg(ch(2)).arg(sub).arg(at(p, 4));
    case WireType::delay: return QStringLiteral("delay %1 = %2").arg(ch(1)).arg(word(p, 3));
    case WireType::phase: return QStringLiteral("polarity %1 = %2").arg(ch(1)).arg(at(p, 3));
    // Two addresses follow each other here, source at 1 and destination at 3, which puts the value
    // at byte 5.
    case WireType::matrix: return QStringLiteral("matrix %1 -> %2 = %3").arg(ch(1)).arg(ch(3)).arg(at(p, 5));
    case WireType::geq: return QStringLiteral("GEQ %1 sub %2: %3").arg(ch(2)).arg(sub).arg(hex(p.mid(4)));
    case WireType::deq: return QStringLiteral("DEQ band %1 of %2 sub %3: %4").arg(at(p, 4)).arg(ch(2)).arg(sub).arg(hex(p.mid(5)));
    case WireType::delayBypass: return QStringLiteral("delay bypass %1 = %2").arg(ch(1)).arg(at(p, 3));
    case WireType::firParams: return QStringLiteral("FIR %1 sub %2: %3").arg(ch(2)).arg(sub).arg(hex(p.mid(4)));
    // Byte 2 holds the length of the name, so the text starts at byte 3.
    case WireType::presetName: return QStringLiteral("save preset %1 \"%2\"").arg(sub).arg(QString::fromUtf8(p.mid(3)));
    case WireType::deviceId: return QStringLiteral("device id = %1").arg(sub);
    case WireType::online: return QStringLiteral("online %1").arg(hex(p.mid(1)));
    case WireType::bulk:
        // For coefficients, bytes 4 and 5 give the number of values that follow, not the number of
        // bytes.
        if (sub == WireType::firParams)
            return QStringLiteral("FIR coefficients %1: %2 values").arg(ch(2)).arg(word(p, 4));
        // The three bytes ahead of the sections are not counted.
        return QStringLiteral("block write, %1 bytes of sections").arg(p.size() - 3);
    case WireType::loadPreset: return QStringLiteral("load preset %1").arg(sub);
    case WireType::eqReset: return QStringLiteral("equalizer reset %1").arg(hex(p.mid(1)));
    case WireType::meter: return QStringLiteral("meters %1").arg(sub);
    case WireType::bypassList: return QStringLiteral("bypass list %1").arg(hex(p.mid(1)));
    case WireType::heartbeat: return QStringLiteral("heart-beat");
    case WireType::generator: return QStringLiteral("generator sub %1: %2").arg(sub).arg(hex(p.mid(2)));
    case WireType::read:
        // The second byte of a read says what is wanted; only a coefficient read also carries a
        // channel address.
        if (sub == WireType::identify)
            return QStringLiteral("identify request");
        if (sub == WireType::bulk)
            return QStringLiteral("read the whole state");
        if (sub == WireType::firParams)
            return QStringLiteral("read FIR coefficients of %1").arg(ch(2));
        return QStringLiteral("read %1").arg(hex(p.mid(1)));
    default:
        return QStringLiteral("payload %1").arg(hex(p));
    }
}

QString state(const SimState &s)
{
    QString out;
    for (int i = 0; i < 12; ++i) {
        const ChannelRecord &r = s.channels[i];
        // The negative width pads the channel name on the right to nine characters, so that the
        // columns after it line up.
        out += QStringLiteral("%1 \"%2\": gain %3 mute %4 polarity %5 delay %6 peq-bypass %7 fir-mode %8")
                   .arg(channel(i < 4 ? 0 : 1, quint8(i < 4 ? i : i - 4)), -9)
                   .arg(r.name).arg(r.gain).arg(r.mute).arg(r.phase).arg(r.delay).arg(r.peq.bypass)
                   .arg(r.fir.mode);
        if (i < 4) {
            QString routes;
            // Each output has a fixed place in the text: an input routed to outputs 1 and 3 alone
            // shows as 1-3-----. Any value but 0 counts as routed.
            for (int j = 0; j < 8; ++j)
                routes += r.matrix[j] ? QChar('1' + j) : QChar('-');
            out += QStringLiteral(" routes %1").arg(routes);
        }
        out += QLatin1Char('\n');
    }
    out += QStringLiteral("generator: type %1 level %2 mute %3 frequency %4 sweep %5\n")
               .arg(s.generatorType).arg(s.generatorLevel).arg(s.generatorMute)
               .arg(s.generatorFrequency).arg(s.sweepTime);
    out += QStringLiteral("device id %1, mode %2, %3\n").arg(s.deviceId).arg(s.currentMode)
               .arg(s.online ? "online" : "offline");
    QStringList presets;
    for (int slot = 0; slot < ModelLimits::presetSlots; ++slot)
        presets << QStringLiteral("%1 \"%2\"").arg(slot).arg(s.presetNames[slot]);
    out += QStringLiteral("presets: %1\n").arg(presets.join(QStringLiteral(", ")));
    return out;
}

}  // namespace SimDescribe

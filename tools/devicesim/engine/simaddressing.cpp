#include "devicesim/engine/simaddressing.h"

#include "core/commandids.h"
#include "core/modelchannels.h"
#include "core/typenumch.h"

namespace SimAddressing {
namespace {

quint8 byteAt(const QByteArray &bytes, int index)
{
    return index < bytes.size() ? quint8(bytes.at(index)) : 0;
}

// The channel of the address at `at` (type, number), if it is one of the twelve.
void addAddress(QVector<int> &named, const QByteArray &payload, int at)
{
    if (payload.size() < at + 2)
        return;
    const quint8 type = byteAt(payload, at), number = byteAt(payload, at + 1);
    if (type == ChannelIndex::typeInput && number < ChannelIndex::firstOutput)
        named << ChannelIndex::firstInput + number;
    else if (type == ChannelIndex::typeOutput && number < ChannelIndex::generator - ChannelIndex::firstOutput)
        named << ChannelIndex::firstOutput + number;
}

}  // namespace

QVector<int> namedChannels(const QByteArray &payload)
{
    QVector<int> named;
    switch (byteAt(payload, 0)) {
    case WireType::gain: case WireType::mute: case WireType::delay: case WireType::phase:
    case WireType::param09: case WireType::delayBypass: case WireType::bypassList:
        addAddress(named, payload, 1);  // type t n ...
        break;
    case WireType::peq: case WireType::geq: case WireType::deq: case WireType::comp:
    case WireType::gate: case WireType::firParams:
        addAddress(named, payload, 2);  // type sub t n ...
        break;
    case WireType::matrix:
        // 21 t n u w value: input t n to output w, or the generator (u = FD) to output w.
        if (payload.size() >= 5) {
            if (byteAt(payload, 3) != ChannelIndex::typeGenerator)
                addAddress(named, payload, 1);
            const QByteArray output = QByteArray(1, char(ChannelIndex::typeOutput)) + payload.at(4);
            addAddress(named, output, 0);
        }
        break;
    case WireType::read: case WireType::bulk:
        if (byteAt(payload, 1) == WireType::firParams)
            addAddress(named, payload, 2);  // FF D4 t n, F2 D4 t n count ...
        break;
    default:
        break;
    }
    return named;
}

bool namesOnlyAbsent(const QByteArray &payload, int outputs)
{
    const QVector<int> named = namedChannels(payload);
    if (named.isEmpty())
        return false;
    for (int flat : named)
        if (ModelChannels::hasChannel(outputs, flat).value_or(true))
            return false;
    return true;
}

}  // namespace SimAddressing

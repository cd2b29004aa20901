#pragma once

#include <QMetaType>
#include <QtGlobal>

// Device address of one channel: type 0 input, 1 output, 0xFD signal generator.
struct TypeNumCH
{
    quint8 type = 0;
    quint8 number = 0;

    friend bool operator==(TypeNumCH a, TypeNumCH b) { return a.type == b.type && a.number == b.number; }
    friend bool operator!=(TypeNumCH a, TypeNumCH b) { return !(a == b); }
};
Q_DECLARE_TYPEINFO(TypeNumCH, Q_MOVABLE_TYPE);
Q_DECLARE_METATYPE(TypeNumCH)

namespace ChannelIndex {
constexpr int firstInput = 0;
constexpr int firstOutput = 4;
constexpr int generator = 12;
constexpr int sink = 30;       // every address of an unlisted type lands here
constexpr int tableSize = 100;
constexpr quint8 typeInput = 0;
constexpr quint8 typeOutput = 1;
constexpr quint8 typeGenerator = 0xFD;
}

// Flat channel index <-> device address. The number is not range-checked:
// {0, 40} gives 40, so callers indexing the channel table check the bound.
void channelToTypeNum(int index, quint8 &type, quint8 &number);
TypeNumCH channelToTypeNum(int index);
int typeNumToChannel(quint8 type, quint8 number);
int typeNumToChannel(TypeNumCH address);

/*
 * Converts between flat channel indexes and device addresses by removing or adding the offset of
 * the output range; the TypeNumCH overloads only forward to the byte versions.
 */
#include "core/typenumch.h"

void channelToTypeNum(int index, quint8 &type, quint8 &number)
{
    using namespace ChannelIndex;
    if (index >= firstInput && index < firstOutput) {
        type = typeInput;
        number = quint8(index);
    } else if (index >= firstOutput && index < generator) {
        type = typeOutput;
        // Index 6 gives output number 6 - 4 = 2, and typeNumToChannel adds the 4 back.
        number = quint8(index - firstOutput);
    } else if (index == generator) {
        type = typeGenerator;
        number = 0;
    } else {
        type = 0;
        number = 0;
    }
}

TypeNumCH channelToTypeNum(int index)
{
    TypeNumCH address;
    channelToTypeNum(index, address.type, address.number);
    return address;
}

int typeNumToChannel(quint8 type, quint8 number)
{
    using namespace ChannelIndex;
    switch (type) {
    case typeInput:
        return number;
    case typeOutput:
        return number + firstOutput;
    case typeGenerator:
        // The number is ignored, so each address of the generator type gives 12.
        return generator;
    default:
        return sink;
    }
}

int typeNumToChannel(TypeNumCH address)
{
    return typeNumToChannel(address.type, address.number);
}

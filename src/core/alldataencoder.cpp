/*
 * Turns a command id and up to five arguments into a payload: the wire type, the address bytes,
 * then the value read from the shared state. Because values come from the state and not from the
 * arguments, a caller stores a new value first and encodes it afterwards. One Guard covers the
 * whole encoding, including the section blocks that appendBulk collects from sectionPacket. An
 * address outside the channel table reads the sink record, and a band, column or slot outside its
 * range ends the payload before the value, so a bad argument shortens or neutralises a payload and
 * does not index past a table.
 */
#include "core/alldata.h"
#include "core/codecbytes.h"

#include <iterator>

using CodecBytes::append16;

namespace {

// Keeps the low eight bits, so an absent -1 would go out as FF; a byte that may be left out has to
// be tested with isPresent first.
char low(int value)
{
    return char(value & 0xFF);
}

// Tests the whole int: 255 is present and -1 is absent, although both have the low byte FF.
bool isPresent(int value)
{
    return value != -1;
}

// A frequency held in a signed 32-bit field: its quotient by 256 truncated
// towards zero, then its low byte (the 16-bit value for 0..65535).
void appendFrequency(QByteArray &out, qint32 value)
{
    // 1000 gives 1000 / 256 = 3 and the low byte 232, sent as 03 E8. The division differs from a
    // shift below zero: -1 gives 00 FF, not FF FF.
    out.append(low(value / 256));
    out.append(low(value));
}

// The record an address reaches; an address outside the table reads the sink.
const ChannelRecord &recordAt(int type, int number)
{
    // Type and number are cut to a byte before the lookup, as they are when sent. The result is a
    // reference into the live table, so it may be used only while the caller's Guard is held.
    const int index = typeNumToChannel(quint8(type), quint8(number));
    if (index < 0 || index >= ChannelIndex::tableSize)
        return AllData::channels[ChannelIndex::sink];
    return AllData::channels[index];
}

// Band or slot argument -> index, or -1 when it lies outside the table.
int indexWithin(int value, int size)
{
    // The value is cut to the byte that goes out before it is compared: 256 counts as index 0, and
    // an absent -1 becomes 255, which falls outside a table of up to 255 entries.
    const int index = quint8(low(value));
    return index < size ? index : -1;
}

// Compares the byte that is sent, so the value is taken from the generator exactly when the
// address names it.
bool isGenerator(int type)
{
    return quint8(low(type)) == ChannelIndex::typeGenerator;
}

struct WirePair
{
    int command;
    quint8 wire;
};

// Read in both directions, the first match winning, so a command or wire type entered twice would
// hide its later entry. Being listed does not mean encodeCommand has a rule: CMD_LINK and
// CMD_NAMES are encoded only as blocks of CMD_BULK. In turn CMD_EQ_RESET, CMD_SAVE_PRESET and
// CMD_HEARTBEAT have rules that write their wire type directly and are not listed here.
constexpr WirePair wireTable[] = {
    {CMD_GAIN, WireType::gain},          {CMD_MUTE, WireType::mute},
    {CMD_TYPE_03, WireType::type03},     {CMD_BULK, WireType::bulk},
    {CMD_READ, WireType::read},          {CMD_MATRIX, WireType::matrix},
    {CMD_GEQ, WireType::geq},            {CMD_DEQ, WireType::deq},
    {CMD_PEQ, WireType::peq},            {CMD_COMP, WireType::comp},
    {CMD_GATE, WireType::gate},          {CMD_DELAY, WireType::delay},
    {CMD_TYPE_20, WireType::type20},     {CMD_TYPE_0B, WireType::type0B},
    {CMD_PHASE, WireType::phase},        {CMD_TYPE_09, WireType::param09},
    {CMD_GENERATOR, WireType::generator}, {CMD_LOAD_PRESET, WireType::loadPreset},
    {CMD_ONLINE, WireType::online},      {CMD_STATUS, WireType::status},
    {CMD_METER, WireType::meter},        {CMD_BYPASS_LIST, WireType::bypassList},
    {CMD_IDENTIFY, WireType::identify},  {CMD_TYPE_F8, WireType::typeF8},
    {CMD_LINK, WireType::link},          {CMD_DEVICE_ID, WireType::deviceId},
    {CMD_FIR, WireType::firParams},      {CMD_NAMES, WireType::names},
    {CMD_DELAY_BYPASS, WireType::delayBypass},
};
static_assert(std::size(wireTable) == 29, "the wire-type table has 29 entries");

// F2 and the block write chosen by a1.
void appendBulk(QByteArray &out, int a1, int a2, int a3, int a4, int a5)
{
    struct Block
    {
        int id;
        quint8 wire;
    };
    // Blocks that need nothing but the side they belong to; the ones with a layout of their own
    // are in the switch below.
    static constexpr Block oneBlock[] = {
        {CMD_GAIN, WireType::gain},   {CMD_MUTE, WireType::mute},  {CMD_PEQ, WireType::peq},
        {CMD_COMP, WireType::comp},   {CMD_GATE, WireType::gate},  {CMD_DELAY, WireType::delay},
        {CMD_PHASE, WireType::phase}, {CMD_GEQ, WireType::geq},    {CMD_DEQ, WireType::deq},
        {CMD_DELAY_BYPASS, WireType::delayBypass},
    };
    // Starts with a zero byte and has no terminator, so the length 2 is passed with each append.
    const char blockHead[] = {'\x00', char(WireType::dumpStart)};

    for (const Block &block : oneBlock) {
        if (a1 != block.id)
            continue;
        out.append(blockHead, 2);
        // The address only chooses between inputs and outputs: no channel is passed on, so naming
        // one input sends the section of the input side. An address on neither side, such as the
        // generator's, leaves the block head without a section.
        const int index = typeNumToChannel(quint8(low(a2)), quint8(low(a3)));
        if (index >= ChannelIndex::firstInput && index < ChannelIndex::firstOutput)
            out.append(AllData::sectionPacket(block.wire, ChannelIndex::typeInput));
        else if (index >= ChannelIndex::firstOutput && index < ChannelIndex::generator)
            out.append(AllData::sectionPacket(block.wire, ChannelIndex::typeOutput));
        return;
    }

    switch (a1) {
    case 0:
        // Only the zero byte is added here, because bulkWriteBody brings its own E1; blockHead
        // would double it.
        out.append('\x00');
        out.append(AllData::bulkWriteBody());
        break;
    case CMD_MATRIX:
        out.append(blockHead, 2);
        // The generator is recognised by a4, the input matrix by a zero a2. For the generator a5
        // is the column byte; the quint8 cast keeps FF at 255, which a signed char would turn into
        // the -1 that means absent.
        if (isGenerator(a4)) {
            out.append(AllData::sectionPacket(WireType::matrix, ChannelIndex::typeOutput,
                                              ChannelIndex::typeGenerator,
                                              isPresent(a5) ? quint8(low(a5)) : -1));
        } else if (low(a2) == 0) {
            // One section per output column. With a2 neither 0 nor a multiple of 256, the payload
            // ends after the block head.
            for (int column = 0; column < ModelLimits::outputs; ++column)
                out.append(AllData::sectionPacket(WireType::matrix, ChannelIndex::typeInput, 1, column));
        }
        break;
    case CMD_LINK:
        out.append(blockHead, 2);
        // One list for each channel index below the generator's; the list index takes the place of
        // the direction argument.
        for (int list = 0; list < ChannelIndex::generator; ++list)
            out.append(AllData::sectionPacket(WireType::link, list));
        break;
    case CMD_FIR:
        out.append(blockHead, 2);
        out.append(AllData::sectionPacket(WireType::firParams, ChannelIndex::typeOutput));
        break;
    case CMD_NAMES:
        // Every channel's name, in the dump's two name sections.
        out.append(blockHead, 2);
        out.append(AllData::sectionPacket(WireType::names, ChannelIndex::typeInput));
        out.append(AllData::sectionPacket(WireType::names, ChannelIndex::typeOutput));
        break;
    case CMD_FIR_COEFFS:
        // This block has no 00 E1 head: the wire type, two bytes from the caller and the staged
        // coefficients follow F2 directly. firSendBuffer must be filled before the command is
        // encoded.
        out.append(char(WireType::firParams));
        out.append(low(a2));
        out.append(low(a3));
        out.append(AllData::firSendBuffer);
        break;
    default:
        break;  // the payload is F2 alone
    }
}

} // namespace

int AllData::wireTypeOf(int command)
{
    for (const WirePair &pair : wireTable) {
        if (pair.command == command)
            return pair.wire;
    }
    return 0;
}

int AllData::commandOfWireType(int wireType)
{
    // The mask lets a caller pass a plain char: F2 read as a signed char is -14, and comes back as
    // F2 here.
    const quint8 wire = quint8(wireType & 0xFF);
    // Handled apart because the table has no entry for it.
    if (wire == WireType::eqReset)
        return CMD_EQ_RESET;
    for (const WirePair &pair : wireTable) {
        if (pair.wire == wire)
            return pair.command;
    }
    return 0;
}

// The lock is recursive, so a caller may hold a Guard across storing a value and encoding it, and
// no other thread can change the value in between. A case that breaks early returns the bytes
// appended so far.
QByteArray AllData::encodeCommand(int command, int a1, int a2, int a3, int a4, int a5, int a6)
{
    Q_UNUSED(a6)  // no command reads it
    Guard guard;
    QByteArray out;

    switch (command) {
    case CMD_GAIN:
        out.append(char(WireType::gain)).append(low(a1)).append(low(a2));
        // The generator's level is kept outside the channel table, so its address must not go
        // through recordAt; the mute below works the same way.
        out.append(char(isGenerator(a1) ? generatorLevel : recordAt(a1, a2).gain));
        break;

    case CMD_MUTE:
        out.append(char(WireType::mute)).append(low(a1)).append(low(a2));
        out.append(char(isGenerator(a1) ? generatorMute : recordAt(a1, a2).mute));
        break;

    case CMD_BULK:
        out.append(char(WireType::bulk));
        appendBulk(out, a1, a2, a3, a4, a5);
        break;

    case CMD_READ:
        out.append(char(WireType::read));
        // Absent arguments are skipped, not padded, so they have to be the last ones: a gap in the
        // middle would move the later bytes forward.
        for (int value : {a1, a2, a3, a4}) {
            if (isPresent(value))
                out.append(low(value));
        }
        break;

    case CMD_MATRIX: {
        out.append(char(WireType::matrix)).append(low(a1)).append(low(a2)).append(low(a3)).append(low(a4));
        // Column a4 is checked after the address is written: a column out of range sends the five
        // bytes without a value. For the generator a1 and a2 are sent but not used to find the
        // value.
        const int column = indexWithin(a4, ModelLimits::outputs);
        if (column < 0)
            break;
        out.append(char(isGenerator(a3) ? generatorRouting[column] : recordAt(a1, a2).matrix[column]));
        break;
    }

    case CMD_GEQ: {
        out.append(char(WireType::geq)).append(low(a1));
        const int sub = quint8(low(a1));
        if (sub == 1) {
            out.append(low(a2)).append(low(a3));
            out.append(char(recordAt(a2, a3).geq.bypass));
        } else if (sub == 2) {
            // The band comes first in the arguments but last in the address: sub 2 with a2 = 5, a3
            // = 0, a4 = 1 sends 02 00 01 05 after the wire type. The band forms of DEQ and PEQ use
            // the same order.
            out.append(low(a3)).append(low(a4)).append(low(a2));
            const int band = indexWithin(a2, ModelLimits::bandsPerBlock);
            if (band < 0)
                break;
            const EqBlock &geq = recordAt(a3, a4).geq;
            append16(out, geq.gain[band]);
            out.append(char(0x2B));  // fixed Q index 43 in place of the band's Q
            appendFrequency(out, geq.freq[band]);
        }
        break;
    }

    case CMD_DEQ: {
        out.append(char(WireType::deq)).append(low(a1)).append(low(a3)).append(low(a4)).append(low(a2));
        const ChannelRecord &record = recordAt(a3, a4);
        const int sub = quint8(low(a1));
        // Decides which table bounds the band: sub 1, 2 and 6 to 8 read deqDynamics, with deqBands
        // entries, while 3, 4 and 5 read the EQ block, with bandsPerBlock. A new sub-selector has
        // to be placed on the right side here, or its band is checked against the wrong size.
        const bool dynamics = sub == 1 || sub == 2 || sub >= 6;
        const int band = indexWithin(a2, dynamics ? ModelLimits::deqBands : ModelLimits::bandsPerBlock);
        if (band < 0)
            break;
        switch (sub) {
        case 1: out.append(char(record.deqDynamics[band][DeqParam::mode])); break;
        case 2: out.append(char(record.deqDynamics[band][DeqParam::threshold])); break;
        case 3: out.append(char(record.deq.type[band])); break;
        case 4:
            append16(out, record.deq.gain[band]);
            out.append(char(record.deq.q[band]));
            appendFrequency(out, record.deq.freq[band]);
            break;
        case 5: out.append(char(record.deq.bandBypass[band])); break;
        case 6: out.append(char(record.deqDynamics[band][DeqParam::ratio])); break;
        case 7: out.append(char(record.deqDynamics[band][DeqParam::attack])); break;
        case 8: out.append(char(record.deqDynamics[band][DeqParam::release])); break;
        default: break;
        }
        break;
    }

    case CMD_PEQ: {
        out.append(char(WireType::peq));
        if (!isPresent(a1))
            break;
        out.append(low(a1));
        const int sub = quint8(low(a1));
        // Sub 1 to 5 concern the whole block and take the address from a2 and a3; 6 and 7 concern
        // one band, which takes a2 and moves the address to a3 and a4. Another sub sends two bytes
        // only.
        if (sub >= 1 && sub <= 5) {
            out.append(low(a2)).append(low(a3));
            const EqBlock &peq = recordAt(a2, a3).peq;
            switch (sub) {
            case 1: out.append(char(peq.bypass)); break;
            case 2: out.append(char(peq.hpType)); break;
            case 3: out.append(char(peq.lpType)); break;
            case 4: appendFrequency(out, peq.hpFreq); break;
            case 5: appendFrequency(out, peq.lpFreq); break;
            }
        } else if (sub == 6 || sub == 7) {
            out.append(low(a3)).append(low(a4)).append(low(a2));
            const int band = indexWithin(a2, ModelLimits::bandsPerBlock);
            if (band < 0)
                break;
            const EqBlock &peq = recordAt(a3, a4).peq;
            if (sub == 6) {
                out.append(char(peq.type[band]));
            } else {
                append16(out, peq.gain[band]);
                out.append(char(peq.q[band]));
                appendFrequency(out, peq.freq[band]);
            }
        }
        break;
    }

    case CMD_EQ_RESET:
        out.append(char(WireType::eqReset)).append(low(a1));
        // Nothing is read from the state. Sub 4 is addressed by a2 and a3, the others by a band as
        // well, and FA goes out without an address even when one is given. If a needed argument is
        // absent, the whole address is left out, not part of it.
        if (quint8(low(a1)) == 4) {
            if (isPresent(a2) && isPresent(a3))
                out.append(low(a2)).append(low(a3));
        } else if (isPresent(a2) && isPresent(a3) && isPresent(a4) && quint8(low(a1)) != 0xFA) {
            out.append(low(a3)).append(low(a4)).append(low(a2));
        }
        break;

    case CMD_COMP: {
        out.append(char(WireType::comp)).append(low(a1)).append(low(a2)).append(low(a3));
        // Maps the sub-selector sent to the device onto the index in the stored record. Entry 0 is
        // a filler that the range test keeps from being read; that test has to follow the table's
        // length, here and in the gate's.
        static constexpr int field[] = {-1, CompParam::sub1, CompParam::threshold, CompParam::ratio,
                                        CompParam::attack, CompParam::release, CompParam::gain,
                                        CompParam::mode};
        const int sub = quint8(low(a1));
        if (sub >= 1 && sub <= 7)
            out.append(char(recordAt(a2, a3).comp[field[sub]]));
        break;
    }

    case CMD_GATE: {
        out.append(char(WireType::gate)).append(low(a1)).append(low(a2)).append(low(a3));
        static constexpr int field[] = {-1, GateParam::sub1, GateParam::level, GateParam::attack,
                                        GateParam::hold, GateParam::release};
        const int sub = quint8(low(a1));
        if (sub >= 1 && sub <= 5)
            out.append(char(recordAt(a2, a3).gate[field[sub]]));
        break;
    }

    case CMD_DELAY:
        out.append(char(WireType::delay)).append(low(a1)).append(low(a2));
        append16(out, recordAt(a1, a2).delay);
        break;

    case CMD_PHASE:
        out.append(char(WireType::phase)).append(low(a1)).append(low(a2));
        out.append(char(recordAt(a1, a2).phase));
        break;

    case CMD_TYPE_09:
        out.append(char(WireType::param09)).append(low(a1)).append(low(a2));
        out.append(char(recordAt(a1, a2).param09));
        break;

    case CMD_GENERATOR:
        out.append(char(WireType::generator)).append(low(a1));
        switch (quint8(low(a1))) {
        case 1: out.append(char(generatorType)); break;
        // The field is an unsigned 16-bit one, so append16 takes it whole; the channel frequencies
        // go through appendFrequency.
        case 2: append16(out, generatorFrequency); break;
        case 3: out.append(char(sweepTime)); break;
        default: break;
        }
        break;

    case CMD_LOAD_PRESET:
        out.append(char(WireType::loadPreset)).append(low(a1)).append(char(currentMode));
        break;

    case CMD_ONLINE:
        out.append(char(WireType::online));
        if (isPresent(a1))
            out.append(low(a1));
        break;

    case CMD_SAVE_PRESET: {
        // Tested on the full int: an absent or negative slot gives an empty payload, not even the
        // wire type. A slot past the table gives two bytes, and the test must stay ahead of the
        // read from presetNames.
        if (a1 < 0)
            break;
        out.append(char(WireType::presetName)).append(low(a1));
        if (a1 >= ModelLimits::presetSlots)
            break;
        const QByteArray name = CodecBytes::utf8Within(presetNames[a1], 255);  // the length is one byte
        // Counts UTF-8 bytes, not characters: a name of one "é" has length 2.
        out.append(char(name.size()));
        out.append(name);
        break;
    }

    case CMD_METER:
        out.append(char(WireType::meter)).append(low(a1));
        break;

    case CMD_HEARTBEAT:
        out.append(char(WireType::heartbeat));
        break;

    case CMD_DEVICE_ID:
        out.append(char(WireType::deviceId)).append(char(deviceId));
        break;

    case CMD_FIR: {
        out.append(char(WireType::firParams));
        // The parameter id is the third argument but its byte goes ahead of the address, as its
        // distance from CMD_FIR. The ids from FIR_MODE to FIR_ATTENUATION therefore fix the bytes
        // on the wire, and renumbering them changes the protocol. An id outside the range sends
        // the address alone, with neither selector nor value.
        const bool known = a3 >= FIR_MODE && a3 <= FIR_ATTENUATION;
        if (known)
            out.append(char(a3 - CMD_FIR));
        out.append(low(a1)).append(low(a2));
        const FirBlock &fir = recordAt(a1, a2).fir;
        switch (a3) {
        case FIR_MODE: out.append(char(fir.mode)); break;
        case FIR_TAPS: append16(out, fir.taps); break;
        case FIR_WINDOW: out.append(char(fir.window)); break;
        case FIR_LOW_FREQ: appendFrequency(out, fir.lowFreq); break;
        case FIR_HIGH_FREQ: appendFrequency(out, fir.highFreq); break;
        case FIR_ATTENUATION: out.append(char(fir.attenuation)); break;
        default: break;
        }
        break;
    }

    case CMD_DELAY_BYPASS:
        out.append(char(WireType::delayBypass)).append(low(a1)).append(low(a2));
        out.append(char(recordAt(a1, a2).delayBypass));
        break;

    default:
        break;  // ids without an encoder rule give an empty payload
    }
    return out;
}

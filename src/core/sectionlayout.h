#pragma once

#include "core/channelrecord.h"

#include <QByteArray>
#include <QVector>

#include <array>

// The layouts of the parameter sections that dumps and project files are made
// of: F0 F1 F2, a type byte, then a body laid out as the type says. One table
// read by the parser, which fills the state model from the bodies, by the
// project check, which judges them before the parser runs; the writer shares
// the section start and the name slot.
namespace SectionLayout {

constexpr char start[] = "\xF0\xF1\xF2";  // before every type byte
constexpr int startSize = 3;
constexpr int nameSlotSize = 10;          // a channel name in D2, zero-padded
constexpr int usedLinkLists = 12;         // F9: one list per input and output

// The bytes of a body; readers check the size first.
struct Body
{
    const uchar *data = nullptr;
    int size = 0;

    // The bytes of `bytes` from `from` up to `end` (-1: to the end).
    static Body of(const QByteArray &bytes, int from, int end = -1);

    int u8(int pos) const { return data[pos]; }
    int u16(int pos) const { return (data[pos] << 8) | data[pos + 1]; }
    qint16 s16(int pos) const { return qint16(quint16(u16(pos))); }
};

enum class Shape {
    // `head` bytes: type, first and last channel, for some types more (the
    // band count at byte 3, the matrix's row and column bytes 3 and 4), then
    // one block a channel of `unit` bytes and `perBand` bytes a band.
    Channels,
    Fixed,         // `head` bytes
    Counted,       // `head` bytes, the last a count of `unit`-byte items
    Coefficients,  // for each output in FIR mode 5: a 16-bit count, then that many 4-byte values
};

struct Layout
{
    quint8 wire;
    Shape shape;
    int head;
    int unit;
    int perBand;
    int boundAt;  // a byte that counts or indexes entries of an array of the model (-1: none) ...
    int largest;  // ... and the largest value the array leaves it
};

// The layout of a type the parser reads, nullptr for any other.
const Layout *layoutOf(quint8 wire);

// The FIR mode of each output, output 1 first: they decide the length of D5.
using FirModes = std::array<quint8, ModelLimits::outputs>;
// The modes in the state model, read under the lock.
FirModes currentFirModes();

// The bytes of each channel of a Channels section.
int channelBytes(const Layout &layout, const Body &body);

// The body bytes of D5; -1 when the body ends early. `largest` gets the
// largest count it announces.
int coefficientExtent(const Body &body, const FirModes &modes, int *largest = nullptr);

// One output's table in a whole D5 body: `kept` values at `pos` (4 bytes
// each) are what the reader stores, the count it announces cut to the
// model's table; the rest up to the next table is skipped.
struct CoefficientTable
{
    int output = 0;  // 0 for output 1
    int pos = 0;
    int kept = 0;
};
// The tables of a whole D5 body, one for each output in mode 5, in order.
QVector<CoefficientTable> coefficientTables(const Body &body, const FirModes &modes);
// The 32-bit pattern of the value at `pos`, least significant byte first.
quint32 coefficientBits(const Body &body, int pos);

// The modes a whole D4 body leaves behind for a D5 after it: the mode of
// each output it addresses, as the reader stores them.
void followFirModes(const Body &body, FirModes &modes);

// How many body bytes a well-formed section of this type takes, or -1 when the
// type is unknown or the body too short or malformed for its layout.
int extent(quint8 wire, const Body &body, const FirModes &modes);

// Whether the layout's bounded byte stays within the model's array.
bool boundHolds(const Layout &layout, const Body &body);

// A channel with a record of its own: an input or an output of the model.
bool isChannel(int type, int number);
// What a channel section may address: a channel, or the generator.
bool inModel(int type, int number);

bool startsAt(const QByteArray &bytes, int pos);

// Where the parser ends the section whose type byte lies at `typePos`: where
// its layout ends, when the end of the bytes or the next start follows there
// (`whole`); else at the next start, or the end of the bytes.
struct Cut
{
    int end = 0;
    bool whole = false;
};
Cut cut(const QByteArray &bytes, int typePos, const FirModes &modes);

} // namespace SectionLayout

/*
 * A fixed table ties each stored filter index to a name, a family, a slope and a hidden flag, and
 * the functions look it up by position. An index outside the table is not hidden and gives an
 * empty shape.
 */
#include "pages/eq/crossovertypes.h"

namespace CrossoverTypes {

namespace {

struct Entry
{
    const char *name;
    int family;
    int slope;
    bool hidden;
};

// The row number is the stored index, so moving or inserting a row changes what existing records
// mean. Index 7, for example, is the hidden 18 dB Linkwitz row.
constexpr Entry entries[count] = {
    {"Bypass", 0, 0, false},
    {"Bworth-6dB", 1, 6, false},
    {"Bworth-12dB", 1, 12, false},
    {"Bessel-12dB", 2, 12, false},
    {"Linkwitz-12dB", 3, 12, false},
    {"Bworth-18dB", 1, 18, false},
    {"Bessel-18dB", 2, 18, false},
    {"Linkwitz-18dB", 3, 18, true},
    {"Bworth-24dB", 1, 24, false},
    {"Bessel-24dB", 2, 24, false},
    {"Linkwitz-24dB", 3, 24, false},
    {"Bworth-30dB", 1, 30, true},
    {"Bessel-30dB", 2, 30, true},
    {"Linkwitz-30dB", 3, 30, true},
    {"Bworth-36dB", 1, 36, true},
    {"Bessel-36dB", 2, 36, true},
    {"Linkwitz-36dB", 3, 36, true},
    {"Bworth-42dB", 1, 42, true},
    {"Bessel-42dB", 2, 42, true},
    {"Linkwitz-42dB", 3, 42, true},
    {"Bworth-48dB", 1, 48, false},
    {"Bessel-48dB", 2, 48, false},
    {"Linkwitz-48dB", 3, 48, false},
};

bool inList(int index)
{
    return index >= 0 && index < count;
}

} // namespace

QStringList names()
{
    // Hidden rows are listed too, which keeps a name's position equal to its index.
    QStringList list;
    for (const Entry &e : entries)
        list << QString::fromLatin1(e.name);
    return list;
}

bool isHidden(int index)
{
    return inList(index) && entries[index].hidden;
}

Shape shape(int index)
{
    if (!inList(index))
        return {};
    return {entries[index].family, entries[index].slope};
}

} // namespace CrossoverTypes

#pragma once

#include "core/sectionlayout.h"

#include <QVector>
#include <QtGlobal>

// Verdict of AllData::checkProjectBody on the bytes of a project file after
// its first byte.
struct ProjectBodyCheck
{
    enum Verdict {
        Valid,
        NoSectionStart,        // bytes where a section start belongs
        SectionCutShort,       // a section holds fewer bytes than its layout needs
        SectionOverlong,       // bytes after a section's layout, before the next start
        BadHeader,             // last channel below the first
        NonFiniteCoefficient,  // a FIR coefficient that is an infinity or not a number
        MissingSection,        // a section the save writes is not there
    };

    // One section as the parser takes it: the wire type at `typePos` and the
    // body up to `end` (exclusive), positions in the checked bytes.
    struct Section
    {
        int typePos = 0;
        int end = 0;
        quint8 wire = 0;
        bool known = false;  // a type the parser reads; unknown ones are skipped
        bool taken = false;  // one a project load applies; the others are skipped
        // The outputs' FIR modes it is read against: the file's own, as its
        // FIR parameters before it leave them (a D5 is laid out by them).
        SectionLayout::FirModes firModes{};
    };

    Verdict verdict = Valid;
    int offset = 0;  // where the first fault lies; a missing section: the end
    QVector<Section> sections;  // up to the first fault
    // For NonFiniteCoefficient: every output (0 for output 1) whose table in
    // that section holds a value that is no finite number.
    QVector<int> nonFiniteOutputs;

    bool valid() const { return verdict == Valid; }
    static const char *verdictName(Verdict verdict);
};

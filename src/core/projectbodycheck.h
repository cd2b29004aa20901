#pragma once

#include <QVector>
#include <QtGlobal>

// Verdict of AllData::checkProjectBody on the bytes of a project file after
// its first byte.
struct ProjectBodyCheck
{
    enum Verdict {
        Valid,
        NoSectionStart,      // bytes where a section start belongs
        SectionCutShort,     // a section holds fewer bytes than its layout needs
        SectionOverlong,     // bytes after a section's layout, before the next start
        BadHeader,           // last channel below the first
        AddressBeyondModel,  // a channel the model does not have
        CountBeyondModel,    // bands, columns, coefficients, slots or lists beyond the arrays
        ForeignSection,      // channels, columns or a band count the program's save never writes
        RepeatedSection,     // a section of the save a second time
        CoefficientsFirst,   // the FIR coefficients before the FIR parameters that place them
        NonFiniteCoefficient,  // a FIR coefficient that is an infinity or not a number
        MissingSection,      // a section the save writes is not there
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
    };

    Verdict verdict = Valid;
    int offset = 0;  // where the first fault lies; a missing section: the end
    QVector<Section> sections;  // up to the first fault

    bool valid() const { return verdict == Valid; }
    static const char *verdictName(Verdict verdict);
};

/*
 * Decides whether a device payload holds complete parameter sections: the second byte picks the
 * payloads that carry sections, and only those are cut and checked through AllData.
 */
#include "core/replystructure.h"

#include "core/alldata.h"
#include "core/projectbodycheck.h"
#include "core/sectionlayout.h"

namespace {

// The byte after F2 that names what the payload carries.
constexpr quint8 dumpMarker = 0x00;

bool sectionsWhole(const QByteArray &payload)
{
    // The search begins after the two leading bytes, F2 and the type.
    const int first = payload.indexOf(QByteArray::fromRawData(SectionLayout::start, SectionLayout::startSize), 2);
    if (first < 0)
        return true;  // nothing for the parser
    const ProjectBodyCheck check = AllData::checkBodyStructure(payload.mid(first));
    return check.valid() || check.verdict == ProjectBodyCheck::MissingSection;
}

} // namespace

namespace ReplyStructure {

bool whole(const QByteArray &payload)
{
    // The size test comes first, so that byte 1 exists when the switch reads it.
    if (payload.size() < 2 || quint8(payload.at(0)) != WireType::bulk)
        return true;
    switch (quint8(payload.at(1))) {
    case dumpMarker:
    case WireType::peq:
    case WireType::sectionsReply:
        return sectionsWhole(payload);
    default:
        return true;
    }
}

} // namespace ReplyStructure

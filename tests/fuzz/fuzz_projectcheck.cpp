// Project bodies through the check and the parser. The first byte picks the
// outputs in FIR mode 5 before the body is read; the rest is the body.
// Whatever the check accepts, the parser must cut into the same sections and
// read without leaving its buffers, and the state it leaves must dump into a
// body that the check accepts again.
#include "core/alldata.h"

#include <cstdlib>

namespace {

// Working band counts, so that the model's own dump is well formed.
void resetState(quint8 mode5Outputs)
{
    AllData::Guard guard;
    for (int i = 0; i < ChannelIndex::generator; ++i) {
        ChannelRecord &r = AllData::channels[i];
        r = ChannelRecord();
        r.peq.bandCount = 15;
        r.deq.bandCount = ModelLimits::deqBands;
        r.geq.bandCount = ModelLimits::bandsPerBlock;
    }
    for (int k = 0; k < ModelLimits::outputs; ++k)
        AllData::channels[ChannelIndex::firstOutput + k].fir.mode = (mode5Outputs >> k) & 1 ? 5 : 0;
    for (QList<TypeNumCH> &list : AllData::linkGroups)
        list.clear();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const quint8 mode5Outputs = data[0];
    const QByteArray body(reinterpret_cast<const char *>(data) + 1, int(size) - 1);

    resetState(mode5Outputs);
    const ProjectBodyCheck check = AllData::checkProjectBody(body);
    if (!check.valid())
        return 0;

    // The parser's cuts, each section applied before the next is cut.
    QByteArray stream = body;
    int k = 0;
    for (QByteArray s = AllData::takeSection(stream); !s.isEmpty(); s = AllData::takeSection(stream), ++k) {
        if (k >= check.sections.size())
            abort();
        const ProjectBodyCheck::Section &c = check.sections.at(k);
        if (s != body.mid(c.typePos, c.end - c.typePos))
            abort();
        AllData::parseSection(s);
    }
    if (k != check.sections.size())
        abort();

    // parseDump itself, from the same start.
    resetState(mode5Outputs);
    QByteArray again = body;
    AllData::parseDump(again);
    const QByteArray dump = AllData::fullStateDump();
    if (dump.isEmpty() || quint8(dump.at(0)) != WireType::dumpStart)
        abort();
    if (!AllData::checkProjectBody(dump.mid(1)).valid())
        abort();
    return 0;
}

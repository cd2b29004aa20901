// Project bodies through the check and the load. The first byte picks the
// form of the rest: even, the rest is the body; odd, the body is the
// program's own dump of a state within the controls (byte 1: the outputs in
// FIR mode 5, byte 2: the seed), changed by the edits that follow, three
// bytes each (position high, low, new byte).
//
// The oracle: a body the check accepts cuts into the sections the parser
// cuts, loads into a model whose every value the file carries lies within
// its control's range (judged here field by field), and the dump of that
// model is accepted again and holds each section of the body byte for byte,
// but for what the parser normalises (a dynamic band's bypass, a name slot
// after the name's end). A body the check refuses changes nothing.
#include "core/alldata.h"
#include "core/codecfixture.h"
#include "core/controlranges.h"
#include "core/firlimits.h"
#include "core/projectsections.h"

#include <cmath>
#include <cstdlib>

namespace {

namespace R = ControlRanges;

void require(bool holds)
{
    if (!holds)
        abort();
}

void in(int value, R::Range range)
{
    require(range.holds(value));
}

// A value the model starts with 0 although its control offers no 0.
void inOrStart(int value, R::Range range)
{
    require(value == 0 || range.holds(value));
}

void bandsIn(const EqBlock &block, int bands, R::Range gain)
{
    for (int b = 0; b < bands; ++b) {
        in(block.gain[b], gain);
        in(block.q[b], R::qIndex);
        in(block.freq[b], R::frequency);
    }
}

// Every value a project file carries, against the control table.
void requireWithinControls()
{
    AllData::Guard guard;
    for (int i = 0; i < ChannelIndex::generator; ++i) {
        const ChannelRecord &r = AllData::channels[i];
        const bool input = i < ChannelIndex::firstOutput;
        in(r.gain, R::channelGain);
        require(R::isSwitch(r.mute) && R::isSwitch(r.phase) && R::isSwitch(r.delayBypass));
        in(r.delay, input ? R::inputDelay : R::outputDelay);
        in(r.peq.bypass, R::eqBypass);
        in(r.peq.hpType, R::crossoverType);
        in(r.peq.lpType, R::crossoverType);
        in(r.peq.hpFreq, R::frequency);
        in(r.peq.lpFreq, R::frequency);
        for (int b = 0; b < ModelLimits::peqBands; ++b)
            in(r.peq.type[b], R::peqBandType);
        bandsIn(r.peq, ModelLimits::peqBands, R::peqGain);
        require(r.name.toUtf8().size() <= 10);
        if (input) {
            in(r.gate[GateParam::level], R::gateLevel);
            for (int field : {GateParam::attack, GateParam::hold, GateParam::release})
                inOrStart(r.gate[field], R::dynamicsTime);
            for (int j = 0; j < ModelLimits::outputs; ++j)
                in(r.matrix[j], R::crosspoint);
            in(r.geq.bypass, R::eqBypass);
            bandsIn(r.geq, ModelLimits::bandsPerBlock, R::geqGain);
            bandsIn(r.deq, ModelLimits::deqBands, R::deqGain);
            for (int b = 0; b < ModelLimits::deqBands; ++b) {
                const quint8 *d = r.deqDynamics[b];
                in(d[DeqParam::mode], R::deqMode);
                in(d[DeqParam::threshold], R::deqThreshold);
                in(d[DeqParam::ratio], R::deqRatio);
                in(d[DeqParam::attack], R::deqTime);
                in(d[DeqParam::release], R::deqTime);
                in(r.deq.type[b], R::deqBandType);
                in(r.deq.bandBypass[b], R::eqBypass);
            }
            continue;
        }
        in(r.comp[CompParam::threshold], R::compThreshold);
        in(r.comp[CompParam::ratio], R::compRatio);
        inOrStart(r.comp[CompParam::attack], R::dynamicsTime);
        inOrStart(r.comp[CompParam::release], R::dynamicsTime);
        in(r.comp[CompParam::gain], R::compGain);
        in(r.comp[CompParam::mode], R::compMode);
        const FirBlock &fir = r.fir;
        require(fir.mode <= FirLimits::lastMode && fir.window <= FirLimits::lastWindow);
        require(FirLimits::isTaps(fir.taps) && FirLimits::isAttenuation(fir.attenuation));
        require(FirLimits::isFrequency(fir.lowFreq) && FirLimits::isFrequency(fir.highFreq));
        if (fir.mode == 5) {
            require(fir.coefCount <= ModelLimits::coefficientsPerOutput);
            for (int k = 0; k < fir.coefCount; ++k)
                require(std::isfinite(fir.coefficients[k]));
        }
    }
    in(AllData::generatorLevel, R::generatorLevel);
    require(R::isSwitch(AllData::generatorMute));
    in(AllData::generatorType, R::generatorType);
    inOrStart(AllData::generatorFrequency, R::generatorFrequency);
    inOrStart(AllData::sweepTime, R::sweepTime);
    for (quint8 crosspoint : AllData::generatorRouting)
        in(crosspoint, R::crosspoint);
}

// The sections of a valid body by their entry in the save's list, as the
// parser keeps them.
QByteArray normalised(const QByteArray &body, const ProjectBodyCheck::Section &s)
{
    QByteArray section = body.mid(s.typePos, s.end - s.typePos);
    if (s.wire == WireType::deq) {
        for (int channel = 0; channel < 4; ++channel) {
            for (int b = 0; b < ModelLimits::deqBands; ++b) {
                const int pos = 1 + 4 + 60 * channel + 8 * ModelLimits::deqBands + b;
                section[pos] = section.at(pos) != 0 ? char(1) : char(0);
            }
        }
    } else if (s.wire == WireType::names) {
        for (int pos = 4; pos < section.size(); pos += 10) {
            const int end = int(qstrnlen(section.constData() + pos, 10));
            for (int k = end; k < 10; ++k)
                section[pos + k] = char(0);
        }
    }
    return section;
}

QVector<QByteArray> byEntry(const QByteArray &body, const ProjectBodyCheck &check)
{
    QVector<QByteArray> sections(ProjectSections::projectFileCount);
    for (const ProjectBodyCheck::Section &s : check.sections) {
        if (!s.taken)
            continue;
        const int index = ProjectSections::indexOf(s.wire, SectionLayout::Body::of(body, s.typePos + 1, s.end));
        require(index >= 0 && sections[index].isEmpty());
        sections[index] = normalised(body, s);
    }
    return sections;
}

QByteArray baseState(quint8 mode5Outputs, int seed)
{
    CodecFixture::fillWithinControls(seed);
    AllData::Guard guard;
    for (int k = 0; k < ModelLimits::outputs; ++k)
        AllData::channels[ChannelIndex::firstOutput + k].fir.mode = (mode5Outputs >> k) & 1 ? 5 : quint8(k % 5);
    return AllData::fullStateDump().mid(1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 3)
        return 0;
    const QByteArray base = baseState(data[1], data[2] % 16);
    QByteArray body;
    if (data[0] % 2 == 0) {
        body = QByteArray(reinterpret_cast<const char *>(data) + 1, int(size) - 1);
    } else {
        body = base;
        for (size_t k = 3; k + 2 < size; k += 3)
            body[(data[k] << 8 | data[k + 1]) % body.size()] = char(data[k + 2]);
    }

    const ProjectBodyCheck check = AllData::checkProjectBody(body);
    if (!check.valid()) {
        require(!AllData::loadProjectBody(body));
        require(AllData::fullStateDump().mid(1) == base);
        return 0;
    }

    // The parser's cuts, each section applied before the next is cut.
    QByteArray stream = body;
    int k = 0;
    for (QByteArray s = AllData::takeSection(stream); !s.isEmpty(); s = AllData::takeSection(stream), ++k) {
        require(k < check.sections.size());
        const ProjectBodyCheck::Section &c = check.sections.at(k);
        require(s == body.mid(c.typePos, c.end - c.typePos));
        AllData::parseSection(s);
    }
    require(k == check.sections.size());

    // The load, from the same start.
    baseState(data[1], data[2] % 16);
    require(AllData::loadProjectBody(body));
    requireWithinControls();
    const QByteArray dump = AllData::fullStateDump().mid(1);
    const ProjectBodyCheck again = AllData::checkProjectBody(dump);
    require(again.valid());
    require(byEntry(dump, again) == byEntry(body, check));
    return 0;
}

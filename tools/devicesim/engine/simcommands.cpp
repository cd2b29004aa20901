/*
 * Decodes one single command and stores its values in the simulated device's state. apply picks a
 * handler by the first payload byte; the handler reads the address, looks up the channel record
 * and writes the field that the sub-selector names. One Reader carries the position through all
 * these steps, so each helper must consume its bytes in wire order. Lengths and ranges are checked
 * before a field is written, which is how a refused command leaves the state untouched.
 */
#include "devicesim/engine/simcommands.h"

#include "core/commandids.h"
#include "devicesim/engine/simstate.h"

namespace SimCommands {
namespace {

// Positions in ChannelRecord::comp, gate and deqDynamics[band] of the values
// that the compressor, gate and dynamic-EQ sub-selectors name.
constexpr int compIndexOfSub[8] = {-1, 4, 0, 1, 2, 3, 5, 6};
// Sub-selector 1 goes to position 4 and 2 to 5 down to 0 to 3; the -1 fills the unused selector 0.
constexpr int gateIndexOfSub[6] = {-1, 4, 0, 1, 2, 3};
// The -1 entries at 3, 4 and 5 belong to selectors that applyDeq handles itself, and 0 is unused.
// Selector 8, for instance, goes to position 4.
constexpr int deqDynamicsIndexOfSub[9] = {-1, 1, 0, -1, -1, -1, 2, 3, 4};

// Walks through a payload from front to back. byte and word do not check the length, so has must
// be asked first. Only a reference is kept: the payload must outlive the reader.
class Reader
{
public:
    explicit Reader(const QByteArray &payload) : m_bytes(payload) {}
    bool has(int count) const { return m_pos + count <= m_bytes.size(); }
    quint8 byte() { return quint8(m_bytes.at(m_pos++)); }
    quint16 word()
    {
        // The high byte is read in its own statement because the operands of | have no fixed order
        // of evaluation. The bytes 03 E8 give 1000.
        const quint16 hi = byte();
        return quint16(hi << 8 | byte());
    }
    bool atEnd() const { return m_pos == m_bytes.size(); }

private:
    const QByteArray &m_bytes;
    int m_pos = 0;
};

// Reads one value into a field; false when the payload ends first.
template <typename T>
bool takeByte(Reader &in, T &field)
{
    if (!in.has(1))
        return false;
    field = T(in.byte());
    return true;
}

// Takes both bytes or none, so a payload that ends after the high byte leaves the field as it was.
template <typename T>
bool takeWord(Reader &in, T &field)
{
    if (!in.has(2))
        return false;
    field = T(in.word());
    return true;
}

// Sets either the type of a band or its gain, q and frequency together. The caller has already
// consumed the band number. The five value bytes 01 90 0A 03 E8 store gain 400, q 10 and frequency
// 1000.
bool applyEqBand(EqBlock &block, int band, Reader &in, bool withType, int bands)
{
    if (band >= bands)
        return false;
    if (withType) {
        if (!in.has(1))
            return false;
        block.type[band] = in.byte();
        return true;
    }
    if (!in.has(5))
        return false;
    block.gain[band] = qint16(in.word());
    block.q[band] = in.byte();
    block.freq[band] = in.word();
    return true;
}

// Commands of the form: type, sub-selector, t, n, ... The record addressed,
// or null when the payload ends first or the device lacks the channel.
ChannelRecord *takeSubAndChannel(SimState &state, Reader &in, quint8 &sub)
{
    if (!in.has(3))
        return nullptr;
    sub = in.byte();
    // Declarators are initialised from left to right, so t gets the earlier byte.
    const quint8 t = in.byte(), n = in.byte();
    return state.record(t, n);
}

bool applyPeq(SimState &state, Reader &in)
{
    quint8 sub = 0;
    ChannelRecord *r = takeSubAndChannel(state, in, sub);
    if (!r)
        return false;
    EqBlock &peq = r->peq;
    switch (sub) {
    case 1: return takeByte(in, peq.bypass);
    case 2: return takeByte(in, peq.hpType);
    case 3: return takeByte(in, peq.lpType);
    case 4: return takeWord(in, peq.hpFreq);
    case 5: return takeWord(in, peq.lpFreq);
    // Both selectors go on with a band number; 6 then carries the band's type, 7 its gain, q and
    // frequency.
    case 6: case 7:
        if (!in.has(1))
            return false;
        return applyEqBand(peq, in.byte(), in, sub == 6, ModelLimits::bandsPerBlock);
    default: return false;
    }
}

bool applyGeq(SimState &state, Reader &in)
{
    quint8 sub = 0;
    ChannelRecord *r = takeSubAndChannel(state, in, sub);
    if (!r)
        return false;
    if (sub == 1)
        return takeByte(in, r->geq.bypass);
    if (sub == 2 && in.has(1))
        return applyEqBand(r->geq, in.byte(), in, false, ModelLimits::bandsPerBlock);
    return false;
}

bool applyDeq(SimState &state, Reader &in)
{
    quint8 sub = 0;
    ChannelRecord *r = takeSubAndChannel(state, in, sub);
    if (!r || !in.has(1))
        return false;
    // Every selector of this command carries the band ahead of its value, so it is read and
    // checked once, before any of the arrays is indexed.
    const quint8 band = in.byte();
    if (band >= ModelLimits::deqBands)
        return false;
    switch (sub) {
    case 3: return takeByte(in, r->deq.type[band]);
    case 4: return applyEqBand(r->deq, band, in, false, ModelLimits::deqBands);
    case 5: return takeByte(in, r->deq.bandBypass[band]);
    default:
        // The limit on sub comes first because it keeps the table lookup inside its nine entries.
        if (sub > 8 || deqDynamicsIndexOfSub[sub] < 0 || !in.has(1))
            return false;
        r->deqDynamics[band][deqDynamicsIndexOfSub[sub]] = in.byte();
        return true;
    }
}

bool applyFir(SimState &state, Reader &in)
{
    quint8 sub = 0;
    ChannelRecord *r = takeSubAndChannel(state, in, sub);
    if (!r)
        return false;
    FirBlock &fir = r->fir;
    switch (sub) {
    case 1: return takeByte(in, fir.mode);
    case 2: return takeWord(in, fir.taps);
    case 3: return takeByte(in, fir.window);
    case 4: return takeWord(in, fir.lowFreq);
    case 5: return takeWord(in, fir.highFreq);
    case 6: return takeByte(in, fir.attenuation);
    default: return false;
    }
}

// Commands of the form: type, t, n, value (one byte, or two for the delay).
bool applyChannelValue(SimState &state, quint8 wire, Reader &in)
{
    if (!in.has(3))
        return false;
    const quint8 t = in.byte(), n = in.byte();
    ChannelRecord *r = state.record(t, n);
    if (!r)
        return false;
    // The delay is the one two-byte value here, so it leaves before the single value byte is
    // consumed; takeWord checks for the second byte.
    if (wire == WireType::delay)
        return takeWord(in, r->delay);
    const quint8 value = in.byte();
    const bool generator = t == ChannelIndex::typeGenerator;
    switch (wire) {
    // The generator takes gain and mute through the same commands as a channel, but keeps them in
    // fields of the state itself.
    case WireType::gain: (generator ? state.generatorLevel : r->gain) = value; return true;
    case WireType::mute: (generator ? state.generatorMute : r->mute) = value; return true;
    case WireType::phase: r->phase = value; return true;
    case WireType::param09: r->param09 = value; return true;
    case WireType::delayBypass: r->delayBypass = value; return true;
    default: return false;
    }
}

bool applyDynamics(SimState &state, quint8 wire, Reader &in)
{
    quint8 sub = 0;
    ChannelRecord *r = takeSubAndChannel(state, in, sub);
    if (!r || !in.has(1))
        return false;
    const quint8 value = in.byte();
    // The range of sub has to be tested together with the wire type, since the two tables differ
    // in length.
    if (wire == WireType::comp && sub >= 1 && sub <= 7) {
        r->comp[compIndexOfSub[sub]] = value;
        return true;
    }
    if (wire == WireType::gate && sub >= 1 && sub <= 5) {
        r->gate[gateIndexOfSub[sub]] = value;
        return true;
    }
    return false;
}

bool applyMatrix(SimState &state, Reader &in)
{
    if (!in.has(5))
        return false;
    const quint8 t = in.byte(), n = in.byte(), u = in.byte(), w = in.byte(), value = in.byte();
    if (w >= ModelLimits::outputs)
        return false;
    // A generator crosspoint is marked in the third address byte. Its t and n are ignored, so no
    // record is looked up for it.
    if (u == ChannelIndex::typeGenerator) {
        state.generatorRouting[w] = value;
        return true;
    }
    ChannelRecord *r = state.record(t, n);
    if (!r)
        return false;
    r->matrix[w] = value;
    return true;
}

bool applyGenerator(SimState &state, Reader &in)
{
    if (!in.has(1))
        return false;
    switch (in.byte()) {
    case 1: return takeByte(in, state.generatorType);
    case 2: return takeWord(in, state.generatorFrequency);
    case 3: return takeByte(in, state.sweepTime);
    default: return false;
    }
}

bool applyPresetName(SimState &state, const QByteArray &payload)
{
    if (payload.size() < 3)
        return false;
    // The casts keep bytes of 80 and above from turning into negative slots or lengths.
    const int slot = quint8(payload.at(1));
    const int length = quint8(payload.at(2));
    // A name of length 3 needs a payload of at least 6 bytes; bytes after the name are ignored.
    if (slot >= ModelLimits::presetSlots || payload.size() < 3 + length)
        return false;
    state.presetNames[slot] = QString::fromUtf8(payload.mid(3, length));
    return true;
}

}  // namespace

bool apply(SimState &state, const QByteArray &payload)
{
    if (payload.isEmpty())
        return false;
    Reader in(payload);
    const quint8 wire = in.byte();
    switch (wire) {
    case WireType::gain: case WireType::mute: case WireType::delay: case WireType::phase:
    case WireType::param09: case WireType::delayBypass:
        return applyChannelValue(state, wire, in);
    case WireType::peq: return applyPeq(state, in);
    case WireType::comp: case WireType::gate: return applyDynamics(state, wire, in);
    case WireType::matrix: return applyMatrix(state, in);
    case WireType::geq: return applyGeq(state, in);
    case WireType::deq: return applyDeq(state, in);
    case WireType::firParams: return applyFir(state, in);
    case WireType::generator: return applyGenerator(state, in);
    case WireType::presetName: return applyPresetName(state, payload);
    case WireType::deviceId:
        return takeByte(in, state.deviceId);
    case WireType::loadPreset:
        if (!in.has(2))
            return false;
        in.byte();  // preset slot: the simulator keeps no presets' contents
        state.currentMode = in.byte();
        return true;
    case WireType::online:
        // Only 7F switches the device online; another value, or none at all, switches it offline
        // and still counts as applied.
        state.online = in.has(1) && in.byte() == 0x7F;
        return true;
    default:
        return false;
    }
}

}  // namespace SimCommands

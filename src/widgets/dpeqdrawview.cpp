/*
 * Keeps the state of an equalizer plot (curve sets by id, axes, ranges, ticks, display flags) and
 * turns it into polylines in widget pixels. Setters store their value and then redraw the curves,
 * redraw everything, ask for a plain repaint, or do nothing more. computeLayout derives m_geometry
 * from size, margins and axes, and must run before the curves are computed, since their points are
 * mapped through it. computeCurves handles all sets and computeDeqCurves only the current one;
 * both use m_response as a shared work buffer.
 */
#include "widgets/dpeqdrawview.h"

#include "dsp/biquadresponse.h"
#include "dsp/filtersections.h"
#include "widgets/valuelimits.h"

#include <QTimer>

#include <algorithm>
#include <cmath>

DPeqDrawView::DPeqDrawView(QWidget *parent)
    : QWidget(parent)
    , m_dragTimer(new QTimer(this))
{
    // Starting limits for each band; setGainAxisRange and setBandGainRange keep them inside the
    // gain axis.
    std::fill(std::begin(m_bandGainMax), std::end(m_bandGainMax), 15.0f);
    std::fill(std::begin(m_bandGainMin), std::end(m_bandGainMin), -36.0f);
    // One start leads to at most one onTimeMove call; it has to be started again for the next.
    m_dragTimer->setSingleShot(true);
    connect(m_dragTimer, &QTimer::timeout, this, &DPeqDrawView::onTimeMove);
}

DPeqDrawView::~DPeqDrawView() = default;

// ---- curve sets -----------------------------------------------------------

PeqCurveSet &DPeqDrawView::curveSetFor(int curveId)
{
    // The lookup inserts a missing id, so a setter called with a new curve id creates that set.
    return m_sets[curveId]; // a new set is zero-filled
}

const PeqCurveSet *DPeqDrawView::curveSet(int curveId) const
{
    // Looks up without inserting, so asking for an unknown id leaves m_sets as it was. The pointer
    // leads into the container: do not keep it across a change to m_sets.
    const auto it = m_sets.constFind(curveId);
    return it == m_sets.constEnd() ? nullptr : &it.value();
}

PeqCurveSet *DPeqDrawView::currentSet()
{
    const auto it = m_sets.find(m_currentCurve);
    return it == m_sets.end() ? nullptr : &it.value();
}

const PeqCurveSet *DPeqDrawView::currentSet() const
{
    return curveSet(m_currentCurve);
}

// ---- redraw kinds ---------------------------------------------------------

void DPeqDrawView::redrawCurves()
{
    if (!m_ready || m_reportingStep || m_layersStale)  // a drag step redraws after its report,
        return;                                         // stale layers at the next paint
    renderCurves();
    update();
}

void DPeqDrawView::redrawAll()
{
    if (!m_ready)
        return;
    // The background and the curves are both drawn with the geometry, so the layout comes first.
    // Unlike redrawCurves, this runs during a drag report and with stale layers too.
    computeLayout();
    drawBackground();
    renderCurves();
    update();
}

void DPeqDrawView::repaintIfReady()
{
    if (m_ready)
        update();
}

// ---- setters --------------------------------------------------------------

void DPeqDrawView::setRedrawEnabled(bool on)
{
    m_ready = on;
    redrawCurves();
}

void DPeqDrawView::setGQF(int band, float gain, float Q, float freq, int type, int bypass, int curveId)
{
    PeqCurveSet &set = curveSetFor(curveId);
    // A band at or beyond the set's count is dropped without notice, so the count has to be set
    // before its bands.
    if (band >= 0 && band < set.count) {
        PeqBand &b = set.bands[band];
        b.gain = gain;
        b.q = Q;
        b.freq = truncated<quint32>(freq);
        b.type = quint8(type);
        b.bypass = quint8(bypass);
    }
    redrawCurves();
}

void DPeqDrawView::setLcut(float freq, int family, int slope, int bypass, int curveId)
{
    PeqCut &cut = curveSetFor(curveId).lowCut;
    cut.freq = truncated<quint32>(freq);
    cut.family = quint8(family); // the low cut keeps its family in a byte
    cut.slope = quint8(slope);
    cut.bypass = quint8(bypass);
    redrawCurves();
}

void DPeqDrawView::setHcut(float freq, int family, int slope, int bypass, int curveId)
{
    PeqCut &cut = curveSetFor(curveId).highCut;
    cut.freq = truncated<quint32>(freq);
    cut.family = family;
    cut.slope = quint8(slope);
    cut.bypass = quint8(bypass);
    redrawCurves();
}

void DPeqDrawView::setBandCount(int count, int curveId)
{
    // The count later indexes the fixed band arrays in computeCurves, so it must pass through the
    // bound. Nothing is redrawn here; the new count shows with the next redraw.
    curveSetFor(curveId).count = boundedBandCount(count);
}

void DPeqDrawView::setEqBypass(bool bypass, int curveId)
{
    curveSetFor(curveId).eqBypass = bypass;
    redrawCurves();
}

void DPeqDrawView::setCurrentBand(int index)
{
    // Any index that is neither a band nor one of the two cut handles clears the selection.
    const bool valid = (index >= 0 && index < peqMaxBands) || index == lowCutHandle || index == highCutHandle;
    m_selection = valid ? index : noSelection;
    redrawCurves();
}

void DPeqDrawView::setDeqGains(int count, const float *gains)
{
    // Gains are taken only once the current curve has been computed. A count of 3 replaces the
    // first three and leaves the rest as they were; a refused call still repaints.
    if (gains && m_magnitude.contains(m_currentCurve) && count >= 1 && count <= 30)
        std::copy(gains, gains + count, m_deqGains);
    repaintIfReady();
}

void DPeqDrawView::storeClampedRange(FreqRange &range, quint32 max, quint32 min) const
{
    // On an axis of 20 to 20000, 30000 becomes 20000 and 5 becomes 20. The inner qMax keeps the
    // upper bound from falling below the lower one, which qBound requires: an axis given as max
    // 50, min 100 turns every value into 100.
    range.max = qBound(m_axes.freqMin, max, qMax(m_axes.freqMin, m_axes.freqMax));
    range.min = qBound(m_axes.freqMin, min, qMax(m_axes.freqMin, m_axes.freqMax));
}

void DPeqDrawView::setFreqAxisRange(int max, int min)
{
    m_axes.freqMax = quint32(max);
    m_axes.freqMin = quint32(min);
    // Passes the stored ranges through the clamp again for the new axis. The clamped values
    // replace the old ones, so a limit cut from 20000 to 10000 stays there when the axis widens
    // later.
    setLcutFreqRange(m_lcutRange.max, m_lcutRange.min);
    setHcutFreqRange(m_hcutRange.max, m_hcutRange.min);
    setBandFreqRange(m_bandRange.max, m_bandRange.min);
    redrawAll();
}

void DPeqDrawView::setBandFreqRange(unsigned max, unsigned min)
{
    storeClampedRange(m_bandRange, max, min);
    redrawCurves();
}

void DPeqDrawView::setLcutFreqRange(unsigned max, unsigned min)
{
    storeClampedRange(m_lcutRange, max, min);
    redrawCurves();
}

void DPeqDrawView::setHcutFreqRange(unsigned max, unsigned min)
{
    storeClampedRange(m_hcutRange, max, min);
    redrawCurves();
}

void DPeqDrawView::setGainAxisRange(float max, float min)
{
    m_axes.gainMax = truncated<qint32>(max);
    m_axes.gainMin = truncated<qint32>(min);
    const float hi = float(m_axes.gainMax);
    const float lo = float(m_axes.gainMin);
    for (int i = 0; i < peqMaxBands; ++i) {
        // Narrowing is permanent here as well: an axis of 12 to -12 turns the starting limits 15
        // and -36 into 12 and -12, and a wider axis afterwards does not bring them back.
        m_bandGainMax[i] = qMax(lo, qMin(hi, m_bandGainMax[i]));
        m_bandGainMin[i] = qMax(lo, qMin(hi, m_bandGainMin[i]));
    }
    redrawAll();
}

void DPeqDrawView::setBandGainRange(float max, float min, int band)
{
    if (band < -1 || band >= peqMaxBands)
        return;
    const float hi = float(m_axes.gainMax);
    const float lo = float(m_axes.gainMin);
    const float clampedMax = qMax(lo, qMin(hi, max));
    const float clampedMin = qMax(lo, qMin(hi, min));
    // Band -1 stands for all bands.
    const int first = band == -1 ? 0 : band;
    const int last = band == -1 ? peqMaxBands - 1 : band;
    for (int i = first; i <= last; ++i) {
        m_bandGainMax[i] = clampedMax;
        m_bandGainMin[i] = clampedMin;
    }
    redrawCurves();
}

void DPeqDrawView::setPhaseAxisRange(float max, float min)
{
    // Cut to the gain axis first, then made symmetric about 0 with the smaller of the two sizes.
    // On a gain axis of 15 to -36, a call with 180 and -180 gives 15 and -36 and ends as 15 and
    // -15. Nothing is redrawn.
    max = qMin(max, float(m_axes.gainMax));
    min = qMax(min, float(m_axes.gainMin));
    if (std::fabs(min) > std::fabs(max))
        min = -max;
    else
        max = -min;
    m_axes.phaseMax = max;
    m_axes.phaseMin = min;
}

void DPeqDrawView::setMargins(int top, int left, int right, int bottom)
{
    m_margins = {quint8(top), quint8(left), quint8(right), quint8(bottom)};
    redrawCurves();
}

void DPeqDrawView::setFreqTicks(const QList<quint16> &ticks)
{
    m_freqTicks = ticks;
    redrawAll();
}

void DPeqDrawView::setGainTicks(const QList<float> &ticks)
{
    m_gainTicks = ticks;
    redrawAll();
}

void DPeqDrawView::setPhaseTicks(const QList<float> &ticks)
{
    m_phaseTicks = ticks;
    redrawAll();
}

void DPeqDrawView::setPhaseMode(bool on)
{
    m_phaseMode = on;
    // The background is drawn and a paint requested whatever m_ready says; only the curves wait
    // for it.
    drawBackground();
    update();
    redrawCurves();
}

void DPeqDrawView::setDeqMode(bool on)
{
    m_deqMode = on;
    repaintIfReady();
}

void DPeqDrawView::setFaintBandFill(bool on)
{
    m_faintBandFill = on;
}

void DPeqDrawView::setTracer(bool on)
{
    m_tracer = on;
    redrawCurves();
}

void DPeqDrawView::setAxisLabelsVisible(bool on)
{
    m_axisLabels = on;
    redrawCurves();
}

void DPeqDrawView::setBandCurvesVisible(bool on)
{
    m_bandCurvesVisible = on;
    redrawCurves();
}

void DPeqDrawView::setBypassTextVisible(bool on)
{
    m_bypassText = on;
    redrawCurves();
}

void DPeqDrawView::setPointValuesVisible(bool on)
{
    m_pointValues = on;
    redrawCurves();
}

// ---- read access ----------------------------------------------------------

float DPeqDrawView::bandGainMax(int band) const
{
    // An index outside the bands gives 0 here, and an empty rectangle or curve in the getters
    // below, so callers need not check it first.
    return band >= 0 && band < peqMaxBands ? m_bandGainMax[band] : 0.0f;
}

float DPeqDrawView::bandGainMin(int band) const
{
    return band >= 0 && band < peqMaxBands ? m_bandGainMin[band] : 0.0f;
}

float DPeqDrawView::deqGain(int band) const
{
    return band >= 0 && band < peqMaxBands ? m_deqGains[band] : 0.0f;
}

QRectF DPeqDrawView::bandHitRect(int band) const
{
    return band >= 0 && band < peqMaxBands ? m_bandRects[band] : QRectF();
}

QVector<QPointF> DPeqDrawView::bandCurve(int band) const
{
    return band >= 0 && band < peqMaxBands ? m_bandCurves[band] : QVector<QPointF>();
}

QVector<QPointF> DPeqDrawView::deqBandCurve(int band) const
{
    return band >= 0 && band < peqMaxBands ? m_deqBandCurves[band] : QVector<QPointF>();
}

// ---- maths ----------------------------------------------------------------

BiquadCoeffs DPeqDrawView::makeBiquad(quint8 type, float freqHz, float gainDb, float q, quint8 tableIndex)
{
    // The leading :: picks the free function. Without it the name would find this member and call
    // itself without end. The wrappers below do the same.
    return ::makeBiquad(type, freqHz, gainDb, q, tableIndex);
}

SectionList DPeqDrawView::lowPassSections(quint8 family, quint8 slopeDbPerOctave, float freqHz)
{
    return ::lowPassSections(family, slopeDbPerOctave, freqHz);
}

SectionList DPeqDrawView::highPassSections(quint8 family, quint8 slopeDbPerOctave, float freqHz)
{
    return ::highPassSections(family, slopeDbPerOctave, freqHz);
}

ComplexValue DPeqDrawView::biquadResponse(const BiquadCoeffs &c, float f)
{
    return ::biquadResponse(c, f);
}

double DPeqDrawView::levelDb(ComplexValue h)
{
    return ::levelDb(h);
}

float DPeqDrawView::gridFrequency(int steps, int j) const
{
    // Only the axis maximum enters the grid; freqMin does not change it.
    return peqGridFrequency(m_axes.freqMax, steps, j);
}

void DPeqDrawView::computeLayout()
{
    m_geometry = PeqPlotGeometry::compute(size(), m_margins, m_axes);
}

void DPeqDrawView::computeCurves()
{
    // Emptied first, so a set no longer in m_sets leaves no curve behind.
    m_magnitude.clear();
    m_phase.clear();
    for (auto it = m_sets.cbegin(); it != m_sets.cend(); ++it) {
        const bool current = it.key() == m_currentCurve;
        PeqWalkOptions options;
        options.axisMaximum = m_axes.freqMax;
        options.phase = m_phaseMode;
        // Single band curves are asked for and stored only for the current set; the others get
        // their sum and phase.
        options.bandCurves = current;
        // Overwrites m_response on each turn, so this set's points have to be taken out before the
        // next one is computed.
        computePeqResponse(it.value(), options, m_response);

        const QVector<double> &freqs = m_response.frequencies;
        QVector<QPointF> magnitude;
        QVector<QPointF> phase;
        magnitude.reserve(freqs.size());
        phase.reserve(freqs.size());
        // The x positions are worked out once per frequency and serve the sum, the phase and every
        // band curve.
        QVector<double> xs(freqs.size());
        for (int k = 0; k < freqs.size(); ++k) {
            xs[k] = m_geometry.x(freqs.at(k));
            magnitude.append(QPointF(xs.at(k), m_geometry.y(m_response.sumDb.at(k))));
            // value() gives 0 where no phase was computed, so the phase curve still has one point
            // for each frequency.
            phase.append(QPointF(xs.at(k), m_geometry.phaseY(m_response.phaseDeg.value(k))));
        }
        m_magnitude.insert(it.key(), magnitude);
        m_phase.insert(it.key(), phase);
        if (!current)
            continue;
        // Only curves below the count are rewritten; entries from there on keep their old points.
        const int count = it.value().count;
        for (int i = 0; i < count; ++i) {
            QVector<QPointF> &curve = m_bandCurves[i];
            curve.clear();
            const QVector<double> &levels = m_response.bandDb.value(i);
            curve.reserve(levels.size());
            // Both sizes limit the loop, since a band may have no levels; its curve is then left
            // empty.
            for (int k = 0; k < levels.size() && k < xs.size(); ++k)
                curve.append(QPointF(xs.at(k), m_geometry.y(levels.at(k))));
        }
    }
}

void DPeqDrawView::computeDeqCurves()
{
    PeqCurveSet *set = currentSet();
    // Without a current set the earlier curves stay as they are.
    if (!set)
        return;
    // Replaces what computeCurves left in m_response, so the frequencies are read afresh below and
    // not taken from the earlier walk.
    computeDeqResponse(*set, m_deqGains, m_axes.freqMax, m_response);
    const QVector<double> &freqs = m_response.frequencies;
    for (int i = 0; i < set->count; ++i) {
        QVector<QPointF> &curve = m_deqBandCurves[i];
        curve.clear();
        const QVector<double> &levels = m_response.bandDb.value(i);
        curve.reserve(levels.size());
        for (int k = 0; k < levels.size() && k < freqs.size(); ++k)
            curve.append(m_geometry.map(freqs.at(k), levels.at(k)));
    }
}

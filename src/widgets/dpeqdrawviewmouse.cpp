// Point dragging on the equalizer response view: a press selects a dot or a
// crossover handle, a left drag moves it, a right drag sweeps the band's Q.
// Moves are coalesced by a single-shot timer into one step per interval.
#include "widgets/dpeqdrawview.h"

#include "widgets/valuelimits.h"

#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QTimer>

#include <cmath>

// A press selects and records the start of a drag; no value changes until onTimeMove. Any button
// does this. A press that hits nothing keeps the earlier selection, and with both drag flags false
// a left drag on a band then reports its values without altering them.
void DPeqDrawView::mousePressEvent(QMouseEvent *event)
{
    PeqCurveSet *set = currentSet();
    if (!set)
        return;
    const int previous = m_selection;
    // The first move of the new drag may start the timer even if a step of the last drag is still
    // waiting.
    m_stepPending = false;
    m_dragGain = false;
    m_dragFreq = false;
    m_pressed = true;
    m_pressPos = event->localPos().toPoint();
    m_lastApplied = m_pressPos;

    const QPointF at(m_pressPos);
    for (int i = 0; i < set->count; ++i) {
        if (m_bandRects[i].contains(at)) {
            m_selection = i; // overlapping dots: the highest index wins
            m_dragGain = true;
            m_dragFreq = true;
        }
    }
    // Tested after the dots, so a crossover handle wins over a dot under the same point, and the
    // low one over the high one.
    if (m_lowCutRect.contains(at))
        m_selection = lowCutHandle;
    else if (m_highCutRect.contains(at))
        m_selection = highCutHandle;

    if (m_selection < set->count) {
        // Kept as it was at the press: drags add the mouse offset to this rectangle's centre, so a
        // dot grabbed 3 pixels off centre does not jump to the pointer.
        m_pressedRect = m_bandRects[m_selection];
        if (m_selection != previous) {
            renderCurves();
            update();
        }
        const PeqBand &band = set->bands[m_selection];
        emit sigGQF(m_selection, band.gain, band.q, double(band.freq));
    } else if (m_selection == lowCutHandle || m_selection == highCutHandle) {
        m_pressedRect = m_selection == lowCutHandle ? m_lowCutRect : m_highCutRect;
        if (m_selection != previous) {
            renderCurves();
            update();
        }
    }
}

void DPeqDrawView::mouseMoveEvent(QMouseEvent *event)
{
    // Stored even while a step is waiting, so that the step works with the latest position and
    // buttons.
    m_currentPos = event->localPos().toPoint();
    m_heldButtons = int(event->buttons());
    if (m_stepPending)
        return;
    m_stepPending = true;
    m_dragTimer->start(dragIntervalMs);
}

void DPeqDrawView::mouseReleaseEvent(QMouseEvent *)
{
    // A waiting step is not cancelled, so the last move before the release still takes effect.
    m_pressed = false;
    renderCurves();
    update();
}

void DPeqDrawView::onTimeMove()
{
    PeqCurveSet *set = currentSet();
    if (set) {
        // Compared as a whole: with both buttons held, nothing moves.
        if (m_heldButtons == Qt::LeftButton) {
            if (m_selection < set->count)
                dragBand(*set, m_selection);
            else if (m_selection == lowCutHandle)
                dragCut(set->lowCut, m_lcutRange, true);
            else if (m_selection == highCutHandle)
                dragCut(set->highCut, m_hcutRange, false);
        } else if (m_heldButtons == Qt::RightButton && m_selection < set->count) {
            dragQ(*set, m_selection);
        }
    }
    // Cleared even without a curve set, or later moves would start no timer until the next press.
    m_stepPending = false;
}

void DPeqDrawView::dragBand(PeqCurveSet &set, int band)
{
    const PeqPlotGeometry &g = m_geometry;
    const QPointF centre = m_pressedRect.center();
    const float cx = float(centre.x()) + float(m_currentPos.x() - m_pressPos.x());
    const float cy = float(centre.y()) + float(m_currentPos.y() - m_pressPos.y());
    // Inverts the logarithmic axis. From 20 Hz at plotLeft with 100 pixels per unit of ln, 230
    // pixels to the right give 20 * e^2.3, about 199 Hz. A zero scale must not be divided by.
    float freq = g.pxPerLn == 0.0 ? float(g.freqMin)
                                  : std::exp(float(g.lnFreqMin) + (cx - float(g.plotLeft)) / float(g.pxPerLn));
    freq = clampedInto(freq, float(m_bandRange.min), float(m_bandRange.max));
    // Pixels grow downwards while gain falls: with gainMax 12 and 10 pixels per dB, 30 pixels
    // below plotTop is 9 dB.
    float gain = g.pxPerDb == 0.0 ? float(g.gainMax)
                                  : float(g.gainMax) - (cy - float(g.plotTop)) / float(g.pxPerDb);
    gain = clampedInto(gain, m_bandGainMin[band], m_bandGainMax[band]);

    PeqBand &b = set.bands[band];
    if (m_dragFreq)
        b.freq = truncated<quint32>(freq);
    if (m_dragGain)
        b.gain = gain;
    reportStep(band, b);
    renderCurves();
    update();
}

void DPeqDrawView::dragCut(PeqCut &cut, const FreqRange &range, bool low)
{
    const PeqPlotGeometry &g = m_geometry;
    // Only the horizontal offset counts for a crossover handle.
    const float x = float(m_pressedRect.center().x()) + float(m_currentPos.x() - m_pressPos.x());
    float freq = g.pxPerLn == 0.0 ? float(g.freqMin)
                                  : std::exp(float(g.lnFreqMin) + (x - float(g.plotLeft)) / float(g.pxPerLn));
    freq = clampedInto(freq, float(range.min), float(range.max));
    cut.freq = truncated<quint32>(freq);
    if (low)
        emit sigLcut(float(cut.freq));
    else
        emit sigHcut(float(cut.freq));
    renderCurves();
    update();
}

// A Q of 0.74 counts as 7 tenths; 12 pixels to the right add 2, giving 0.9.
void DPeqDrawView::dragQ(PeqCurveSet &set, int band)
{
    const int dx = m_currentPos.x() - m_lastApplied.x();
    if (std::abs(dx) < 5)
        return; // small moves accumulate
    PeqBand &b = set.bands[band];
    // Q moves on the grid of tenths that the pages store: from the tenth
    // nearest to the band's Q, a tenth per 5 pixels.
    float q = (std::round(b.q * 10.0f) + float(dx / 5)) / 10.0f;
    if (q > qDragMax)
        q = qDragMax;
    else if (q < qDragMin)
        q = qDragMin;
    b.q = q;
    // Moves on at a limit too, so turning back works after 5 pixels however far the mouse
    // overshot.
    m_lastApplied = m_currentPos;
    reportStep(band, b);
    renderCurves();
    update();
}

void DPeqDrawView::reportStep(int band, const PeqBand &b)
{
    // Raised only while the handlers of this signal run, then put back; the report made by a press
    // goes out without it.
    QScopedValueRollback<bool> reporting(m_reportingStep, true);
    emit sigGQF(band, b.gain, b.q, double(b.freq));
}

// Mouse editing of the graphic-equalizer chart: a press selects the dot or
// handle under the pointer, a left drag moves it, a right drag sets a band's
// Q. Only every third move event (over all charts) is handled.
#include "widgets/chartview.h"

#include "widgets/valuelimits.h"

#include <QMouseEvent>

#include <cmath>

namespace {

// The x-to-frequency rule of a drag, with its own base and offset.
float dragFrequency(int x, const ChartGeometry &g)
{
    // At the plot's left edge the exponent is 2.9957323, close to ln 20, so the result is about
    // 20; each further pxPerLn pixels multiplies it by e, giving about 54.4 one step to the right.
    return std::pow(2.71828f, (float(x) - g.plotLeft) / g.pxPerLn + 2.9957323f);
}

} // namespace

int Chartview::hitTest(int x, int y) const
{
    // The last match wins: a later band beats an earlier one where their dots overlap, and a
    // handle beats any dot. Handles count only while their hit flag is set.
    const QPointF at(x, y);
    int hit = noBand;
    for (int b = 0; b < m_chart.bandCount(); ++b)
        if (m_dotRect[b].contains(at))
            hit = b;
    if (m_hpHandleHit && m_handleRect[0].contains(at))
        hit = highPassHandle;
    if (m_lpHandleHit && m_handleRect[1].contains(at))
        hit = lowPassHandle;
    return hit;
}

void Chartview::setBandFreqLimited(int index, int value)
{
    // The two mode limits come first and the general range last, so that range has the final word.
    // In mode A of 1, for example, band 0 asked for 1500 becomes 1000 before qBound sees it.
    if (m_bandLimitModeA == 1 && index == 0 && value > 1000)
        value = 1000;
    if (m_bandLimitModeB == 4 && index == 3 && value <= 3999)
        value = 4000;
    if (!isBandInUse(index))
        return;
    // The inner qMax keeps qBound's upper bound from falling below its lower one when the
    // configured limits are reversed; the minimum then wins.
    m_chart.params.freq[index] = float(qBound(m_bandFreqMin, value, qMax(m_bandFreqMin, m_bandFreqMax)));
}

void Chartview::mousePressEvent(QMouseEvent *event)
{
    m_pressed = true;
    const QPoint at = event->localPos().toPoint();
    // Q drags are measured from this x and from m_startQ below, both fixed for the whole press.
    m_pressX = at.x();
    m_currentBand = hitTest(at.x(), at.y());
    // With five bands or fewer the selection is reported even when the press hit nothing, so
    // listeners can receive noBand.
    if (m_chart.params.count <= 5)
        emit selectChang(m_currentBand);
    if (!m_backgroundPixmap.isNull())
        paintBandCurves(m_bandsPixmap, m_currentBand);
    if (m_currentBand == noBand) {
        m_pressHit = false;
        return;
    }
    m_pressHit = true;
    // Handles have no Q, and their values are no index into the q array.
    if (isBandIndex(m_currentBand))
        m_startQ = m_chart.params.q[m_currentBand];
    redrawForeground();
}

void Chartview::mouseReleaseEvent(QMouseEvent *)
{
    m_pressed = false;
}

void Chartview::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_canDrag)
        return;
    // Counts 1 and 2 are dropped and 3 passes. Nothing is lost by this, as drags work from the
    // pointer's absolute position or its distance from the press, not from steps between events.
    if (++s_moveEventCounter <= 2)
        return;
    s_moveEventCounter = 0;
    const Qt::MouseButtons buttons = event->buttons();
    // The comparison is exact: holding both buttons, or a further one, drags nothing.
    if (!m_pressed || !m_pressHit || m_currentBand == noBand
        || (buttons != Qt::LeftButton && buttons != Qt::RightButton))
        return;
    const QPoint at = event->localPos().toPoint();

    GEQ_Param param;
    if (isBandInUse(m_currentBand)) {
        if (!dragBand(m_currentBand, at, buttons))
            return;
        // The values are read back after the drag, so the signal carries what was stored after
        // limiting, not what the pointer asked for.
        param.gain = m_chart.params.gain[m_currentBand];
        param.q = m_chart.params.q[m_currentBand];
        param.freq = truncated<quint16>(m_chart.params.freq[m_currentBand]);
    } else if ((m_currentBand == highPassHandle || m_currentBand == lowPassHandle) && buttons == Qt::LeftButton) {
        const int side = m_currentBand == highPassHandle ? 0 : 1;
        if (!dragHandle(side, at.x()))
            return;
        // Only the frequency is filled in for a handle; gain and Q stay as GEQ_Param constructs
        // them.
        param.freq = truncated<quint16>(side == 0 ? m_chart.params.cutL : m_chart.params.cutH);
    } else {
        return;
    }
    param.index = qint16(m_currentBand);
    redrawForeground();
    emit valueChange(param);
}

bool Chartview::dragBand(int band, QPoint at, Qt::MouseButtons buttons)
{
    const ChartGeometry &g = m_chart.geometry;
    ChartParams &p = m_chart.params;
    if (buttons == Qt::LeftButton) {
        // The plot's top is +24 dB and gain falls downwards: at 5 pixels per dB, a pointer 60
        // pixels below the top gives 24 - 12 = 12 dB.
        const float gain = 24.0f - (float(at.y()) - g.plotTop) / g.pxPerDb;
        int freq;
        if (at.x() <= g.plotLeft)
            freq = 20;
        else if (at.x() >= g.plotLeft + g.plotWidth)
            freq = 20000;
        else
            freq = truncated<int>(dragFrequency(at.x(), g));
        setBandFreqLimited(band, freq);
        // A zero scale can give 0/0, and NaN would not be limited reliably by the comparisons
        // below. An infinite gain needs no such check, as it ends at a limit.
        if (!std::isnan(gain)) {
            // Small equalizers have gain limits for each band, larger ones share a single pair.
            const bool fewBands = p.count <= 5;
            const float max = float(fewBands ? m_bandGainMax[band] : m_gainMax);
            const float min = float(fewBands ? m_bandGainMin[band] : m_gainMin);
            p.gain[band] = qMax(min, qMin(max, gain));
        }
        return true;
    }
    const int dx = at.x() - m_pressX;
    if (std::abs(dx) > 1) {
        // Ten pixels change Q by 1.0, and the result is cut to tenths: from a start of 1.0, moving
        // 25 pixels right gives 3.5. The limits 0.3 and 15 apply afterwards.
        const float q = float(truncated<int>((float(dx) / 10.0f + m_startQ) * 10.0f)) / 10.0f;
        p.q[band] = qMax(0.3f, qMin(15.0f, q));
    }
    return true;
}

bool Chartview::dragHandle(int side, int x)
{
    if (!(side == 0 ? m_hpDragEnabled : m_lpDragEnabled))
        return false;
    const ChartGeometry &g = m_chart.geometry;
    ChartParams &p = m_chart.params;
    // Taken before anything is stored, so the edge cases below can tell that the handle already
    // sits at its limit. They then return false, which spares the caller a redraw and a signal.
    const double corner = side == 0 ? p.cutL : p.cutH;
    int value;
    if (x > g.plotLeft && x < g.plotLeft + g.plotWidth) {
        const float f = dragFrequency(x, g);
        value = truncated<int>(qBound(float(m_dragFreqMin[side]), f, float(m_dragFreqMax[side])));
    } else if (x >= g.plotLeft + g.plotWidth) {
        if (p.cutL == p.cutH || corner == m_dragFreqMax[side] || corner == 20000)
            return false;
        value = 20000;
    } else {
        if (p.cutL == p.cutH || corner == m_dragFreqMin[side] || corner == 20)
            return false;
        value = 20;
    }
    // As setHLP_VAL stores it; the one redraw follows the crossing check.
    if (side == 0)
        p.cutL = qBound(m_hpFreqMin, value, qMax(m_hpFreqMin, m_hpFreqMax));
    else
        p.cutH = qBound(m_lpFreqMin, value, qMax(m_lpFreqMin, m_lpFreqMax));
    // The handles may not cross.
    if (p.cutH < p.cutL) {
        // The dragged handle stops at the other one, which does not move: a high-pass corner
        // dragged to 500 with the low-pass at 300 is stored as 300.
        if (side == 0)
            p.cutL = p.cutH;
        else
            p.cutH = p.cutL;
    }
    return true;
}

/*
 * Holds the chart's state and the ways to change it from outside. Most setters of curve values
 * write into m_chart.params and then ask for a redraw, while the plain option setters only store a
 * flag or range for later use. m_currentBand decides how much is painted: with a band or handle
 * selected the frame layer is enough, without one the whole chart is drawn again. Whole blocks
 * come in through setParams, which the resets and initChart also use, so that the count and the
 * frequencies are bounded in one place.
 */
#include "widgets/chartview.h"

#include "widgets/valuelimits.h"

#include <algorithm>

int Chartview::s_qSlotCounter = 0;
int Chartview::s_moveEventCounter = 0;

namespace {

const float inputResetFreqs[] = {50, 155, 512, 2000, 7508};
const float outputResetFreqs15[] = {40, 63, 100, 160, 250, 400, 620, 1000, 1600, 2500, 4000, 6300, 10000, 14000, 16000};
const float outputResetFreqs31[] = {20,   25,   32,   40,   50,   63,   80,   100,  125,   160,   200,
                                    250,  316,  400,  500,  629,  800,  1001, 1250, 1600,  2000,  2500,
                                    3152, 4000, 5000, 6300, 8000, 10000, 12500, 16000, 20000};

} // namespace

Chartview::Chartview(QWidget *parent)
    : QWidget(parent)
{
    // Registered so that valueChange can carry a GEQ_Param through a queued connection.
    qRegisterMetaType<GEQ_Param>();
    m_savedParams.count = 0;
    fillBandColors();
}

Chartview::~Chartview() = default;

void Chartview::fillBandColors()
{
    std::fill(std::begin(m_bandColor), std::end(m_bandColor), QColor(100, 100, 100, 150));
}

void Chartview::resetThrottleCounters()
{
    s_qSlotCounter = 0;
    s_moveEventCounter = 0;
}

// Lets through -1 to 30 and the two handle numbers 100 and 200; others, such as 31 or 150, become
// noBand. The handle numbers lie above the band range, so isBandIndex is false for them and they
// never index a band array.
int Chartview::boundedSelection(int index)
{
    const bool valid = (index >= noBand && index < chartMaxBands) || index == highPassHandle || index == lowPassHandle;
    return valid ? index : noBand;
}

QRectF Chartview::dotRect(int band) const
{
    return isBandIndex(band) ? m_dotRect[band] : QRectF();
}

QRectF Chartview::handleRect(int side) const
{
    return side == 0 || side == 1 ? m_handleRect[side] : QRectF();
}

int Chartview::dotRadius() const
{
    // A widget 480 pixels high gives a radius of 20; a negative height counts as 0.
    return qMax(0, int(m_chart.geometry.widgetHeight)) / 24;
}

// ---- blocks ---------------------------------------------------------------

void Chartview::setParams(ChartParams block)
{
    // The count is bounded before the block is stored, because the loop below and the drawing run
    // over the bands it allows.
    block.count = boundedChartCount(block.count);
    m_chart.params = block;
    const float max = float(m_bandFreqMax);
    const float min = float(m_bandFreqMin);
    // Only frequencies are limited here, and only those of the bands in use; gain and Q stay as
    // given.
    for (int i = 0; i < m_chart.bandCount(); ++i)
        m_chart.params.freq[i] = clampedInto(m_chart.params.freq[i], min, max);
    redrawAll();
}

void Chartview::setHLPType(int side, int typeIndex, int bypass)
{
    auto apply = [&](qint32 &family, double &order, qint32 &bypassFlag) {
        bypassFlag = bypass;
        // Each family takes eight indices in a row, one for each order from 1 to 8: index 10 gives
        // family 2, order 3. An index outside 0 to 23 changes the bypass flag alone.
        if (typeIndex >= 0 && typeIndex <= 7) {
            family = 1;
            order = typeIndex + 1;
        } else if (typeIndex >= 8 && typeIndex <= 15) {
            family = 2;
            order = typeIndex - 7;
        } else if (typeIndex >= 16 && typeIndex <= 23) {
            family = 3;
            order = typeIndex - 15;
        }
    };
    ChartParams &p = m_chart.params;
    // Side 0 is the high-pass: its family is in typeH, but its order, bypass and corner are in
    // orderL, bypassL and cutL. Side 1 is the other way round, so the letters must not be matched
    // up.
    if (side == 0)
        apply(p.typeH, p.orderL, p.bypassL);
    else if (side == 1)
        apply(p.typeL, p.orderH, p.bypassH);
    m_chart.fillSectionTable(0, p.typeH, truncated<int>(p.orderL), p.bypassL);
    m_chart.fillSectionTable(1, p.typeL, truncated<int>(p.orderH), p.bypassH);
    redrawBySelection();
}

void Chartview::setRedrawEnabled(bool on)
{
    m_redrawEnabled = on;
    if (!on)
        return;
    // Values set while drawing was off were stored but not painted, so switching on drops the
    // selection and draws everything afresh.
    m_currentBand = noBand;
    if (m_chart.geometry.widgetWidth != -1.0f)
        redrawAll();
}

void Chartview::redrawWithSelection(int band)
{
    selectionRedraw(boundedSelection(band));
}

void Chartview::setParamNum(int count)
{
    // Stores the count without a redraw; the next redraw uses it.
    m_chart.params.count = boundedChartCount(count);
}

void Chartview::redrawBySelection()
{
    // A selected band is missing from the bands layer and is painted over it, so the frame layer
    // suffices. With noBand the chart is built up again from the grid.
    if (m_currentBand != noBand)
        redrawForeground();
    else
        redrawAll();
}

// ---- slots ----------------------------------------------------------------

void Chartview::onSelectDot(int num)
{
    m_currentBand = boundedSelection(num);
    redrawWithSelection(num);
}

void Chartview::initChart()
{
    m_chart.params = m_savedParams;
    setParams(m_chart.params);
}

void Chartview::applyReset(const float *freqs, int tableSize, int num)
{
    num = qBound(0, num, chartMaxBands);
    ChartParams &p = m_chart.params;
    // The whole table is copied whatever num is, while gain 0 and Q 0.6 go to the first num bands.
    // With num = 5 and the input table, five flat bands result.
    std::copy(freqs, freqs + tableSize, p.freq);
    for (int i = 0; i < num; ++i) {
        p.gain[i] = 0.0f;
        p.q[i] = 0.6f;
    }
    p.count = num;
    // setParams takes its block by value, so handing it the chart's own parameters is no aliasing
    // problem.
    setParams(p);
    emit resetSig();
}

void Chartview::resetInChart(int num)
{
    applyReset(inputResetFreqs, int(std::size(inputResetFreqs)), num);
}

void Chartview::resetOutChart(int num)
{
    if (num == chartMaxBands)
        applyReset(outputResetFreqs31, int(std::size(outputResetFreqs31)), num);
    else
        applyReset(outputResetFreqs15, int(std::size(outputResetFreqs15)), num);
}

void Chartview::SelectSeg(int num)
{
    redrawWithSelection(num);
}

void Chartview::setPass(bool pass)
{
    // Unlike setEQPass, which stores the same flag silently, this redraws and tells the listeners.
    m_eqPass = pass;
    redrawBySelection();
    emit passChange(pass);
}

void Chartview::setvalue_Q(float value)
{
    // Only every third call counts, over all charts of the program.
    if (++s_qSlotCounter <= 2)
        return;
    // The values of the two calls before are dropped, not kept for later. The third is stored if a
    // band is selected, and repaints the frame either way.
    s_qSlotCounter = 0;
    if (isBandIndex(m_currentBand))
        m_chart.params.q[m_currentBand] = value;
    redrawForeground();
}

void Chartview::setvalue_Q(int index, float value)
{
    if (!isBandIndex(index))
        return;
    m_chart.params.q[index] = value;
    redrawForeground();
}

void Chartview::setvalue_G(int index, float value)
{
    if (!isBandIndex(index))
        return;
    m_chart.params.gain[index] = value;
    redrawForeground();
}

void Chartview::setvalue_F(int index, float value)
{
    if (!isBandIndex(index))
        return;
    m_chart.params.freq[index] = value;
    redrawForeground();
}

void Chartview::setEQ_Value(int index, float g, float q, float f)
{
    if (!isBandIndex(index))
        return;
    // The three values are stored before a single redraw, where the separate setters would paint
    // three times.
    m_chart.params.gain[index] = g;
    m_chart.params.q[index] = q;
    m_chart.params.freq[index] = f;
    redrawForeground();
}

void Chartview::setType_L(int num)
{
    m_chart.params.typeL = num;
    redrawBySelection();
}

void Chartview::setType_H(int num)
{
    m_chart.params.typeH = num;
    redrawBySelection();
}

void Chartview::setHLP_VAL(int index, int value)
{
    // Index 0 moves the high-pass corner and 1 the low-pass corner, each held to its own range:
    // with the default limits 30000 becomes 23500. Another index only repaints.
    if (index == 0)
        m_chart.params.cutL = clampedInto(value, m_hpFreqMin, m_hpFreqMax);
    else if (index == 1)
        m_chart.params.cutH = clampedInto(value, m_lpFreqMin, m_lpFreqMax);
    redrawForeground();
}

void Chartview::setShilf()
{
    if (isBandIndex(m_currentBand)) {
        qint32 &type = m_chart.params.type[m_currentBand];
        // Toggles between 127 and 0; a type that is neither becomes 127.
        type = type == 127 ? 0 : 127;
    }
    redrawBySelection();
}

int Chartview::pEQ_N_Value()
{
    return m_currentBand;
}

int Chartview::getType_H()
{
    return m_chart.params.typeH;
}

int Chartview::getType_L()
{
    return m_chart.params.typeL;
}

int Chartview::getCut_L()
{
    return truncated<int>(m_chart.params.cutL);
}

int Chartview::getCut_H()
{
    return truncated<int>(m_chart.params.cutH);
}

int Chartview::getShelf(int num)
{
    // An index outside the bands reads as 0, the same as a band whose type is 0.
    return isBandIndex(num) ? m_chart.params.type[num] : 0;
}

float Chartview::getCurQ()
{
    return isBandIndex(m_currentBand) ? m_chart.params.q[m_currentBand] : 0.0f;
}

bool Chartview::getPass()
{
    return m_eqPass;
}

int Chartview::getSegNum() const
{
    return m_chart.params.count;
}

void Chartview::setTracer(bool tracer)
{
    m_tracer = tracer;
}

void Chartview::setGainrange(int max, int min)
{
    m_gainMax = max;
    m_gainMin = min;
}

void Chartview::setGainrange(int num, int max, int min)
{
    // Only the first chartDeqBands bands have a range of their own; other numbers are ignored.
    if (num < 0 || num >= chartDeqBands)
        return;
    m_bandGainMax[num] = max;
    m_bandGainMin[num] = min;
}

void Chartview::setQarrows(bool arrows)
{
    m_qArrows = arrows;
}

void Chartview::setCandrag(bool candrag)
{
    m_canDrag = candrag;
}

void Chartview::setGEQPass(bool pass)
{
    m_geqPass = pass;
}

void Chartview::setDEQPass(bool pass, int num)
{
    if (num >= 0 && num < chartDeqBands)
        m_chart.deqPass[num] = pass;
}

void Chartview::setEQPass(bool pass)
{
    m_eqPass = pass;
}

void Chartview::setGEqQType(bool qtype)
{
    m_geqQType = qtype;
}

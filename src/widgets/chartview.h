#pragma once

#include "dsp/chartresponse.h"
#include "widgets/curvegrid.h"
#include "widgets/geqparam.h"

#include <QColor>
#include <QPixmap>
#include <QRectF>
#include <QWidget>

class QPainter;

// The graphic-equalizer chart: the analog-prototype response of up to 31
// bands with a high-pass and a low-pass crossover, band dots and crossover
// handles that can be dragged. Painting goes through three cached layers:
// the grid, the curves of the unselected bands, and the frame with the
// selected band, the sum curve, the dots and handles.
class Chartview : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int param_num READ getSegNum WRITE setParamNum)

public:
    static constexpr int noBand = -1;
    static constexpr int highPassHandle = 100; // "H", corner cutL
    static constexpr int lowPassHandle = 200;  // "L", corner cutH

    explicit Chartview(QWidget *parent = nullptr);
    ~Chartview() override;

    // Draw the H and L handles; the page writes these directly.
    bool hpHandleShown = true;
    bool lpHandleShown = true;

    void setParams(ChartParams block);
    void setHLPType(int side, int typeIndex, int bypass);
    void setRedrawEnabled(bool on);
    void redrawWithSelection(int band);
    void setParamNum(int count);

    int hitTest(int x, int y) const;
    void setBandFreqLimited(int index, int value);

    // What the chart holds, for its page and its tests.
    const ChartParams &params() const { return m_chart.params; }
    const ChartResponse &response() const { return m_chart; }
    const ChartGeometry &geometry() const { return m_chart.geometry; }
    // Its axis labels as they show.
    QVector<CurveGrid::Label> shownAxisLabels() const;
    bool isRedrawEnabled() const { return m_redrawEnabled; }
    QRectF dotRect(int band) const;
    QRectF handleRect(int side) const;
    QPixmap framePixmap() const { return m_framePixmap; }
    int dotRadius() const;
    // The two program-wide throttle counters (of the one-argument setvalue_Q
    // and of mouse moves) start again from 0; for tests.
    static void resetThrottleCounters();

signals:
    void freqChanged(int index, short value);
    void gainChanged(int index, float value);
    void qChanged(int index, float value);
    void passChange(bool pass);
    void shiftChange(int index, bool checked);
    void resetSig();
    void hTypeChanged(int value);
    void lTypeChanged(int value);
    void RangeChange();
    void segChang(int index, float value);
    void sizeChange();
    void valueChange(GEQ_Param param);
    void selectChang(int index);

public slots:
    void onSelectDot(int num);
    void initChart();
    void resetInChart(int num);
    void resetOutChart(int num);
    void SelectSeg(int num);
    void setPass(bool pass);
    void setvalue_Q(float value);
    void setvalue_Q(int index, float value);
    void setvalue_G(int index, float value);
    void setvalue_F(int index, float value);
    void setEQ_Value(int index, float g, float q, float f);
    void setType_L(int num);
    void setType_H(int num);
    void setHLP_VAL(int index, int value);
    void setShilf();
    int pEQ_N_Value();
    int getType_H();
    int getType_L();
    int getCut_L();
    int getCut_H();
    int getShelf(int num);
    float getCurQ();
    bool getPass();
    int getSegNum() const;
    void setTracer(bool tracer);
    void setGainrange(int max, int min);
    void setGainrange(int num, int max, int min);
    void setQarrows(bool arrows);
    void setCandrag(bool candrag);
    void setGEQPass(bool pass);
    void setDEQPass(bool pass, int num);
    void setEQPass(bool pass);
    void setGEqQType(bool qtype);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    static bool isBandIndex(int index) { return index >= 0 && index < chartMaxBands; }
    bool isBandInUse(int index) const { return index >= 0 && index < m_chart.bandCount(); }
    static int boundedSelection(int index);
    void fillBandColors();
    void applyReset(const float *freqs, int tableSize, int num);
    void redrawBySelection();

    // Layers.
    void layoutPlot();
    void drawBackground();
    void redrawAll();
    void selectionRedraw(int band);
    void redrawForeground();
    void paintBandCurves(QPixmap &layer, int except);
    bool bandsLayerUsable() const;
    void drawBandCurve(QPainter &painter) const;
    void drawSumCurve(QPainter &painter) const;
    void drawBandDot(QPainter &painter, int band, bool selected, qreal penWidth);
    void drawCutHandle(QPainter &painter, int side, bool selected, qreal penWidth);
    void drawBypassOverlay(QPainter &painter) const;
    void drawDots(QPainter &painter, int except);

    // Drag steps; each returns false when it stopped early.
    bool dragBand(int band, QPoint at, Qt::MouseButtons buttons);
    bool dragHandle(int side, int x);

    ChartResponse m_chart;
    ChartParams m_savedParams; // what initChart re-applies: an empty block
    QPixmap m_backgroundPixmap;
    QPixmap m_bandsPixmap;
    QPixmap m_framePixmap;

    int m_bandFreqMax = 23500;
    int m_bandFreqMin = 0;
    int m_lpFreqMin = 0;
    int m_lpFreqMax = 23500;
    int m_hpFreqMax = 23500;
    int m_hpFreqMin = 0;
    float m_startQ = 0.0f;
    QColor m_bandColor[chartMaxBands];
    int m_pressX = 0;
    QRectF m_dotRect[chartMaxBands];
    QRectF m_handleRect[2];
    bool m_pressHit = false;
    bool m_pressed = false;
    bool m_eqPass = true;
    bool m_redrawEnabled = true;
    bool m_hpHandleHit = true;
    bool m_lpHandleHit = true;
    int m_currentBand = 0;
    QColor m_curveFillColor{120, 120, 120, 150};
    QColor m_sumCurveColor{0, 255, 255};
    int m_dragFreqMax[2] = {20000, 20000};
    int m_dragFreqMin[2] = {20, 20};
    bool m_hpDragEnabled = true;
    bool m_lpDragEnabled = true;
    bool m_tracer = true;
    bool m_qArrows = true;
    bool m_canDrag = true;
    int m_gainMax = 12;
    int m_gainMin = -30;
    int m_bandGainMax[chartDeqBands] = {0, 0, 0, 0, 0};
    int m_bandGainMin[chartDeqBands] = {-20, -20, -20, -20, -20};
    bool m_geqPass = true;
    bool m_geqQType = false;
    // Extra limits of a band drag; nothing sets them, so they stay off.
    int m_bandLimitModeA = 0;
    int m_bandLimitModeB = 0;

    static int s_qSlotCounter;     // shared by every chart
    static int s_moveEventCounter; // shared by every chart
};

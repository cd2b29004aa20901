#pragma once

#include "dsp/biquadcoeffs.h"
#include "dsp/complexmath.h"
#include "dsp/peqcurveset.h"
#include "dsp/peqresponse.h"
#include "widgets/curvegrid.h"
#include "widgets/peqplotgeometry.h"

#include <QHash>
#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QRectF>
#include <QVector>
#include <QWidget>

class QPainter;
class QTimer;

// The equalizer response plot of one channel: the parametric or dynamic
// bands and the two crossovers, as level or phase over a logarithmic
// frequency axis, with a draggable dot per band and a handle per crossover.
// Drawing goes through cached layers (background, curves, display) so that a
// paint event only copies a pixmap.
class DPeqDrawView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int lowCutHandle = 100;
    static constexpr int highCutHandle = 200;
    static constexpr int noSelection = 255;
    static constexpr int markerSize = 20;     // dots and handles, pixels
    static constexpr int dragIntervalMs = 10; // at most one drag step per interval
    static constexpr float qDragMax = 15.0f;
    static constexpr float qDragMin = 0.3f;

    explicit DPeqDrawView(QWidget *parent = nullptr);
    ~DPeqDrawView() override;

    void setRedrawEnabled(bool on);
    void setGQF(int band, float gain, float Q, float freq, int type, int bypass, int curveId);
    void setLcut(float freq, int family, int slope, int bypass, int curveId);
    void setHcut(float freq, int family, int slope, int bypass, int curveId);
    void setBandCount(int count, int curveId);
    void setEqBypass(bool bypass, int curveId);
    void setCurrentBand(int index);
    void setDeqGains(int count, const float *gains);
    void setFreqAxisRange(int max, int min);
    void setBandFreqRange(unsigned max, unsigned min);
    void setLcutFreqRange(unsigned max, unsigned min);
    void setHcutFreqRange(unsigned max, unsigned min);
    void setGainAxisRange(float max, float min);
    void setBandGainRange(float max, float min, int band);
    void setPhaseAxisRange(float max, float min);
    void setMargins(int top, int left, int right, int bottom);
    void setFreqTicks(const QList<quint16> &ticks);
    void setGainTicks(const QList<float> &ticks);
    void setPhaseTicks(const QList<float> &ticks);
    void setPhaseMode(bool on);
    void setDeqMode(bool on);
    void setFaintBandFill(bool on);
    void setTracer(bool on);
    void setAxisLabelsVisible(bool on);
    void setBandCurvesVisible(bool on);
    void setBypassTextVisible(bool on);
    void setPointValuesVisible(bool on);

    // Section design and evaluation, from the response maths.
    static BiquadCoeffs makeBiquad(quint8 type, float freqHz, float gainDb, float q, quint8 tableIndex);
    static SectionList lowPassSections(quint8 family, quint8 slopeDbPerOctave, float freqHz);
    static SectionList highPassSections(quint8 family, quint8 slopeDbPerOctave, float freqHz);
    static ComplexValue biquadResponse(const BiquadCoeffs &c, float f);
    static double levelDb(ComplexValue h);
    float gridFrequency(int steps, int j) const;

    // What the view holds, for its page and its tests.
    const PeqCurveSet *curveSet(int curveId) const;
    int currentCurveId() const { return m_currentCurve; }
    int currentBand() const { return m_selection; }
    bool isRedrawEnabled() const { return m_ready; }
    bool isPressed() const { return m_pressed; }
    bool isStepPending() const { return m_stepPending; }
    const PeqPlotGeometry &plotGeometry() const { return m_geometry; }
    // The frame, grid lines and axis labels of the current layout.
    CurveGrid backgroundGrid() const;
    // Its axis labels as they show.
    QVector<CurveGrid::Label> shownAxisLabels() const;
    const PeqPlotGeometry::Axes &axes() const { return m_axes; }
    float bandGainMax(int band) const;
    float bandGainMin(int band) const;
    QPair<quint32, quint32> bandFreqRange() const { return {m_bandRange.max, m_bandRange.min}; }
    QPair<quint32, quint32> lcutFreqRange() const { return {m_lcutRange.max, m_lcutRange.min}; }
    QPair<quint32, quint32> hcutFreqRange() const { return {m_hcutRange.max, m_hcutRange.min}; }
    float deqGain(int band) const;
    QRectF bandHitRect(int band) const;
    QRectF lowCutHitRect() const { return m_lowCutRect; }
    QRectF highCutHitRect() const { return m_highCutRect; }
    QVector<QPointF> magnitudeCurve(int curveId) const { return m_magnitude.value(curveId); }
    QVector<QPointF> phaseCurve(int curveId) const { return m_phase.value(curveId); }
    QVector<QPointF> bandCurve(int band) const;
    QVector<QPointF> deqBandCurve(int band) const;
    // The info line drawn under the plot for the selection; empty without one.
    QString selectionText() const;
    // The top layer, for pictures and pixel checks: all the view paints but
    // the live gain areas of a dynamic equalizer, painted over it.
    QPixmap displayPixmap() const { return m_display; }

signals:
    void sigGQF(int num, float G, float Q, double F);
    void sigLcut(float F);
    void sigHcut(float F);
    void sigSizeChange();
    void sigmousePress(int num, float G, float Q, uint F); // never emitted

protected slots:
    void onTimeMove();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct FreqRange
    {
        quint32 max = 24000;
        quint32 min = 10;
    };

    PeqCurveSet &curveSetFor(int curveId);
    PeqCurveSet *currentSet();
    const PeqCurveSet *currentSet() const;
    void storeClampedRange(FreqRange &range, quint32 max, quint32 min) const;
    void redrawCurves();
    void redrawAll();
    void repaintIfReady();

    // Layout, computation and layers.
    void computeLayout();
    void computeCurves();
    void computeDeqCurves();
    void drawBackground();
    void renderCurves();
    void drawDeqGainAreas(QPainter &painter);
    QPixmap newLayer() const;
    QRect curveClip() const;
    void drawBandCurves(QPainter &painter, const PeqCurveSet &set) const;
    void drawBandDots(QPainter &painter, const PeqCurveSet &set);
    void drawHandle(QPainter &painter, quint32 freq, bool selected, const QString &letter, QRectF *hitRect) const;
    static void drawHandleShape(QPainter &painter, QPointF centre, int corners, int size);
    void drawSelectionInfo(QPainter &painter) const;
    void drawBypassText(QPainter &painter, const PeqCurveSet &set) const;

    // Drag steps.
    void dragBand(PeqCurveSet &set, int band);
    void dragCut(PeqCut &cut, const FreqRange &range, bool low);
    void dragQ(PeqCurveSet &set, int band);
    // sigGQF of a drag step. The receiver may store the band's values as it
    // keeps them (setGQF); the step redraws once afterwards.
    void reportStep(int band, const PeqBand &b);

    QHash<int, PeqCurveSet> m_sets;
    int m_currentCurve = 0;

    QHash<int, QVector<QPointF>> m_magnitude;
    QHash<int, QVector<QPointF>> m_phase;
    QVector<QPointF> m_bandCurves[peqMaxBands];
    QVector<QPointF> m_deqBandCurves[peqMaxBands];
    PeqResponse m_response; // reused buffer of the last computation

    float m_deqGains[peqMaxBands] = {};
    float m_bandGainMax[peqMaxBands];
    float m_bandGainMin[peqMaxBands];
    PeqPlotGeometry::Axes m_axes;
    PeqPlotGeometry::Margins m_margins;
    FreqRange m_bandRange;
    FreqRange m_lcutRange;
    FreqRange m_hcutRange;
    QList<quint16> m_freqTicks;
    QList<float> m_gainTicks;
    QList<float> m_phaseTicks;

    bool m_ready = true;
    bool m_tracer = true;
    bool m_axisLabels = true;
    bool m_bandCurvesVisible = true;
    bool m_bypassText = true;
    bool m_phaseMode = false;
    bool m_faintBandFill = false;
    bool m_deqMode = false;
    bool m_pointValues = false;

    int m_selection = noSelection;
    PeqPlotGeometry m_geometry;

    // Drag state.
    QPoint m_pressPos;
    QPoint m_lastApplied;
    QPoint m_currentPos;
    int m_heldButtons = 0;
    QRectF m_pressedRect;
    bool m_stepPending = false;
    bool m_dragGain = false;
    bool m_dragFreq = false;
    bool m_pressed = false;
    bool m_reportingStep = false;
    QTimer *m_dragTimer = nullptr;

    QRectF m_bandRects[peqMaxBands];
    QRectF m_lowCutRect;
    QRectF m_highCutRect;

    QPixmap m_background;  // null once the curves were drawn onto it
    QPixmap m_curves;
    QPixmap m_display;
    bool m_layersStale = false;  // resized since the layers were drawn
};

#pragma once

#include "dsp/firresponsemodel.h"
#include "widgets/firplotgeometry.h"

#include <QPixmap>
#include <QPointF>
#include <QVector>
#include <QWidget>

// The FIR response plot: the magnitude response at 48000 Hz of a designed
// windowed-sinc filter, or of imported coefficients, over a dB and
// logarithmic frequency grid. Drawing goes through an axes layer and a
// display layer; a paint event only copies the display layer.
class DFirDrawView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int curveSteps = 4800;  // 4801 points after an edit
    static constexpr int resizeSteps = 5000; // 5001 points after a resize

    explicit DFirDrawView(QWidget *parent = nullptr);
    ~DFirDrawView() override;

    void setFirParam(int f1Hz, int f2Hz, int window, int filterType, float attenuationDb, int taps);
    void setFirData(const double *coefficients, int count);
    // Copies at most count coefficients (no more than there are); returns how many.
    int getFirData(double *out, int count) const;
    void setRedrawEnabled(bool on);
    void setBypass(bool bypass);
    void setMinDb(int dB);

    void firHandle();
    double response(int freqHz) const;
    static float gridFrequency(int steps, int i);

    // What the view holds, for its page and its tests.
    const FirResponseModel &model() const { return m_model; }
    const FirPlotGeometry &plotGeometry() const { return m_geometry; }
    // Its axis labels as they show.
    QVector<CurveGrid::Label> shownAxisLabels() const;
    const QVector<QPointF> &points() const { return m_points; }
    bool isRedrawEnabled() const { return m_ready; }
    QPixmap displayPixmap() const { return m_display; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutPlot();
    void drawAxes();
    void computePoints(int steps);
    void recomputeCurve();
    void drawCurve();

    FirResponseModel m_model;
    FirPlotGeometry m_geometry;
    bool m_ready = true;
    QVector<QPointF> m_points;
    QPixmap m_axes;
    QPixmap m_display;
};

#pragma once

#include "widgets/comptransfer.h"
#include "widgets/curvegrid.h"

#include <QColor>
#include <QPixmap>
#include <QPoint>
#include <QWidget>

// The compressor/limiter transfer curve of an output: output level against
// input level over -60..+30 dB, with the knee, the slope above it, an optional
// rounded knee and the make-up gain. The page pushes every value in through the
// setters; each setter redraws at once (nothing is drawn before the first resize).
class COMP_VIEW : public QWidget
{
    Q_OBJECT

public:
    explicit COMP_VIEW(QWidget *parent = nullptr);

    // Knee level (dB), ratio (percent), colour mode (0 inactive colour, other
    // values active), knee radius (pixels) and make-up gain (dB), in that order.
    void setParams(int level, int ratio, int colorMode, int knee, int threshold);
    void setLevel(int dB);
    void setRatio(int percent);
    // The make-up gain that lifts the whole curve, in dB.
    void setThreshold(int dB);
    void setKnee(int radius);
    // Its axis labels as they show.
    QVector<CurveGrid::Label> shownAxisLabels() const;

signals:
    // A release close to the preceding press.
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void rebuildBackground();
    void rebuildCurve();
    CompTransferInput curveInput() const;

    double m_width = 0;
    double m_height = 0;
    double m_top = 11;
    double m_bottom = 18;
    double m_left = 22;
    double m_right = 9;
    double m_level = -10;
    double m_ratio = 0;
    double m_kneeRadius = 0;
    double m_offset = 0;
    int m_colorMode = 1;
    QColor m_activeColor{170, 89, 0};
    QColor m_inactiveColor{125, 125, 125};
    QPoint m_pressPos{0, 0};
    QPixmap m_background;
    QPixmap m_composite;
};

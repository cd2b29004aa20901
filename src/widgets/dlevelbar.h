#pragma once

#include <QList>
#include <QPixmap>
#include <QRect>
#include <QStringList>
#include <QWidget>

class QPainter;

// A bar meter with a labelled scale: a strip of segments (or, with a segment
// height below 2, a continuous strip) lit from one end in proportion to the
// value, with optional green and yellow zones, drawn upright or turned by 90
// or 180 degrees. The unlit strip and the labels are cached; a value change
// repaints only the lit part.
class DLevelBar : public QWidget
{
    Q_OBJECT

public:
    explicit DLevelBar(QWidget *parent = nullptr);

    // Shows `value`; `peak` is kept but not drawn. Equal values do nothing.
    void setLevels(double value, double peak);
    // Entry i maps scale value i (ascending) to position i and carries label i;
    // only as many entries as the shortest list holds are used.
    void setScale(const QList<double> &values, const QList<int> &positions, const QStringList &labels);
    void setSegmentHeight(int height);
    void setSegmentSpace(int space);
    void setScaleWidth(int width);
    void setAlpha(int alpha);
    // 1 turns the bar by 90 degrees, 3 by 180 (hanging from the top), else upright.
    // Takes effect on the layout from the next resize.
    void setDirection(int direction);
    void setScaleVisible(bool visible);
    // Accepted only when low <= high < 100. No redraw.
    void setZones(int low, int high);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();
    void rebuildBackground();
    void rebuildComposite();
    void applyDirection(QPainter &painter) const;
    void drawSegmentedBackground(QPainter &painter) const;
    void drawContinuousBackground(QPainter &painter) const;
    void drawLabels(QPainter &painter) const;
    void drawSegmentedLit(QPainter &painter) const;
    void drawContinuousLit(QPainter &painter) const;
    bool segmented() const { return m_segmentHeight >= 2; }
    double unit() const;

    qint8 m_topMargin = 1;
    qint8 m_leftMargin = 1;
    qint8 m_rightMargin = 1;
    qint8 m_bottomMargin = 1;
    QRect m_barRect;
    QRect m_secondBarRect;  // room reserved at the far side; nothing draws there
    quint8 m_labelRoom = 0;
    quint8 m_stripWidth = 6;
    quint8 m_segmentSpace = 2;
    quint8 m_segmentHeight = 3;
    quint8 m_alpha = 100;
    quint8 m_direction = 2;
    quint8 m_lit = 0;
    double m_value = 0;
    quint8 m_secondLit = 0;
    double m_secondValue = 0;
    quint8 m_lowZone = 60;
    quint8 m_highZone = 90;
    quint8 m_zoneCeiling = 100;
    bool m_scaleVisible = false;
    QList<double> m_values;
    QList<int> m_positions;
    QStringList m_labels;
    QPixmap m_background;
    QPixmap m_composite;
};

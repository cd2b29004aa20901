#pragma once

#include <QColor>
#include <QWidget>

// The noise-gate thresholds of the inputs on one vertical dB scale: a ladder
// of labelled rows, three guide lines and one coloured dot per input. Painted
// directly on every paint event; the dots repaint at once so that a slider
// drag moves them without waiting for the event loop.
class Gate_View : public QWidget
{
    Q_OBJECT

public:
    static constexpr int pointCount = 31;

    explicit Gate_View(QWidget *parent = nullptr);

    // The scale from `max` dB at the top to `min` dB at the bottom. No redraw.
    void setRange(int max, int min);
    // Rows `dbPerStep` dB apart, every `labelEvery`-th labelled. A value below 1
    // is ignored (the previous one stays). No redraw.
    void setScaleStep(int dbPerStep, int labelEvery);
    // Enables dot `index` (0 to 30) with its value and colour; other indexes are ignored.
    void setPoint(int index, float value, QColor color);
    // Moves dot `index`; its colour and enabled flag stay.
    void setPointValue(int index, float value);
    // Hides or shows dot `index` (shown when enabled): a hidden dot keeps its
    // place among the others and its value.
    void setPointVisible(int index, bool visible);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Point
    {
        int index = 0;
        QColor color;
        float value = 0;
        bool enabled = false;
        bool visible = true;
    };

    float m_height = 0;
    float m_width = 0;
    float m_horizontalStep = 20;
    float m_verticalStep = 20;
    int m_leftMargin = 20;
    int m_bottomMargin = 20;
    int m_step = 10;
    int m_maximum = 0;
    int m_minimum = -100;
    int m_rowCount = 0;
    int m_labelWidth = 30;
    int m_labelHeight = 10;
    int m_labelEvery = 1;
    int m_dotRadius = 6;
    Point m_points[pointCount];
};

#pragma once

#include "widgets/gainmeter.h"

#include <QColor>
#include <QPixmap>
#include <QWidget>

class QPainter;

// The small vertical level meter beside each gain fader: a dark rounded
// trough with a bar rising from the bottom in proportion value / maximum,
// filled with a three-colour gradient. Takes no input from the user.
class slider_gain : public QWidget
{
    Q_OBJECT

public:
    explicit slider_gain(QWidget *parent = nullptr);

    int value() const { return m_value; }
    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }

    // Gradient colours: `middle` at the centre, `top` above, `bottom` below.
    // Shown from the next redraw on.
    void setColors(QColor middle, QColor top, QColor bottom);
    // Stored zone sizes; they do not change the picture.
    void setZones(int low, int mid, int high);
    GainMeter::Zones zones() const { return m_zones; }
    void setSpacing(int spacing) { m_spacing = spacing; }
    void setMargin(int margin) { m_margin = margin; }

public slots:
    // Ignored unless minimum < maximum; the value is not re-clamped.
    void setRange(int minimum, int maximum);
    // Clamped to the range; an unchanged value costs nothing.
    void setValue(int value);
    void setMinimum(int minimum);
    void setMaximum(int maximum);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuildBackground();
    void drawBar(QPainter &painter) const;
    int troughHeight() const;

    int m_value = 0;
    int m_maximum = 100;
    int m_minimum = 0;
    int m_margin = 1;
    int m_spacing = 2;
    QColor m_middleColor;
    QColor m_topColor;
    QColor m_bottomColor{0, 0, 100};
    GainMeter::Zones m_zones;
    QPixmap m_background;
};

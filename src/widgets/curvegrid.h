#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVector>

class QPainter;

// Grid lines and axis labels of a response plot as plain data: built by a
// pure function per view, checked by tests, painted once per layout.
struct CurveGrid
{
    struct Line
    {
        QPointF from;
        QPointF to;
        qreal width = 0.0;
        QColor color = Qt::white;
    };
    // The side of the plot an axis label stands along, none for a label of
    // no axis.
    enum class Axis { none, left, right, bottom };
    struct Label
    {
        QRectF box;
        QString text;
        int alignment = 0; // Qt::Alignment flags
        Axis axis = Axis::none;
        // Labels from the axis's anchor (0 dB, 1 kHz) along it: see rankAlong.
        int rank = 0;
    };

    QRectF frame; // a 1-pixel white rectangle when not null
    QVector<Line> lines;
    QVector<Label> labels;
    // Where label texts may go (see LabelFit::textArea); no limit when null.
    QRectF textArea;

    // The labels' font: `base`, shrunk just enough that every text fits the
    // width of its box.
    QFont labelFont(const QFont &base) const;
    // The labels with their boxes moved so that each text, drawn in `font`,
    // lies inside the text area.
    QVector<Label> placedLabels(const QFont &font) const;
    // The placed labels a view shows, in their order. A plot too small for
    // all of an axis's labels shows an even choice of them, every n-th from
    // the anchor (AxisLabelChoice), rather than a pile; then each label whose
    // text would run into one shown before it is left out (one axis's end
    // in a corner beside another's).
    QVector<Label> shownLabels(const QFont &font) const;
    // The labels paint() shows with `base` as the painter's font.
    QVector<Label> shownLabelsFor(const QFont &base) const { return shownLabels(labelFont(base)); }

    // Gives the labels of `axis`, in their order, their ranks: their places
    // counted from the anchor's. `values` are their values in that order, in
    // the axis's own measure (dB, degrees, decades); the one nearest
    // `anchor` (the first of two as near) is the anchor.
    void rankAlong(Axis axis, const QVector<double> &values, double anchor);

    // Solid pens with square caps and bevel joins; labels in white, the
    // shown ones in labelFont(painter's font).
    void paint(QPainter &painter) const;
};

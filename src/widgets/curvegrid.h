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
    struct Label
    {
        QRectF box;
        QString text;
        int alignment = 0; // Qt::Alignment flags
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
    // The placed labels a view shows: in their order, each whose text would
    // run into one shown before it left out, so that a plot too small for
    // all of its labels shows every other one (or fewer) rather than a pile.
    QVector<Label> shownLabels(const QFont &font) const;

    // Solid pens with square caps and bevel joins; labels in white, the
    // shown ones in labelFont(painter's font).
    void paint(QPainter &painter) const;
};

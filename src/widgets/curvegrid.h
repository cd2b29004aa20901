#pragma once

#include <QColor>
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

    // Solid pens with square caps and bevel joins; labels in white with the
    // painter's font.
    void paint(QPainter &painter) const;
};

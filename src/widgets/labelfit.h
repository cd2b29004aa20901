#pragma once

#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVector>

class QFontMetricsF;

// Fitting painted texts (axis labels, value read-outs) into a widget: the
// installed fonts of a desktop are often wider than the margins a view was
// laid out for, and a text half outside the widget reads as another number
// ("4dB" for "24dB").
namespace LabelFit {

// Pixels kept free of text at a widget's left and right edges.
constexpr qreal edgeMargin = 2.0;
// A font is never shrunk below this pixel size; a text that does not fit
// even then is only kept inside the widget.
constexpr qreal smallestPixelSize = 6.0;

// Where the text is allowed in a widget of the given size: all of it but the
// edge margins at the sides.
QRectF textArea(QSizeF widget);

// The rectangle the text takes when drawn into `box` with the alignment.
QRectF textRect(const QFontMetricsF &metrics, const QRectF &box, int alignment, const QString &text);

// `box` moved as little as possible so that the text drawn in it lies inside
// `area`; a text larger than the area starts at its left or top edge.
QRectF keepInside(const QFontMetricsF &metrics, const QRectF &box, int alignment, const QString &text,
                  const QRectF &area);

struct Text
{
    QString text;
    qreal width = 0; // the room it has, in pixels
};

// `font`, shrunk just enough that every text is no wider than its room, and
// never below smallestPixelSize; the font itself when all fit.
QFont shrinkToFit(const QFont &font, const QVector<Text> &texts);

} // namespace LabelFit

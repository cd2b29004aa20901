/*
 * Measures texts with font metrics and offers two remedies when they do not fit: shrinkToFit finds
 * one font for a whole set of texts, and keepInside moves a single text's box. FontSize lets the
 * shrinking work in points or pixels, whichever the font was set in.
 */
#include "widgets/labelfit.h"

#include <QFontInfo>
#include <QFontMetricsF>

#include <algorithm>

namespace {

// Font size in whichever unit the font was given in.
struct FontSize
{
    bool inPixels;
    qreal value;

    static FontSize of(const QFont &font)
    {
        // Qt reports a point size of -1 for a font set in pixels.
        if (font.pointSizeF() > 0)
            return {false, font.pointSizeF()};
        return {true, qreal(font.pixelSize())};
    }

    QFont applied(QFont font) const
    {
        if (inPixels)
            font.setPixelSize(qMax(1, int(value)));
        else
            font.setPointSizeF(value);
        return font;
    }
};

// The widest text's overflow: width needed over width available (at most 1
// when everything fits).
qreal overflow(const QFont &font, const QVector<LabelFit::Text> &texts)
{
    const QFontMetricsF metrics(font);
    qreal worst = 0.0;
    for (const LabelFit::Text &t : texts) {
        const qreal needed = metrics.horizontalAdvance(t.text);
        if (needed <= 0)
            continue;
        // A text 30 wide in a room of 20 gives 1.5. Without any room the width itself counts,
        // which avoids dividing by zero.
        worst = std::max(worst, t.width > 0 ? needed / t.width : needed);
    }
    return worst;
}

// The distance to move a span into the area; the low edge wins when both cannot fit. In an area
// from 2 to 98, a span from 90 to 110 moves by -12.
qreal shifted(qreal low, qreal high, qreal areaLow, qreal areaHigh)
{
    if (high - low > areaHigh - areaLow || low < areaLow)
        return areaLow - low;
    if (high > areaHigh)
        return areaHigh - high;
    return 0.0;
}

} // namespace

namespace LabelFit {

QRectF textArea(QSizeF widget)
{
    return QRectF(edgeMargin, 0, qMax<qreal>(0, widget.width() - 2 * edgeMargin), qMax<qreal>(0, widget.height()));
}

QRectF textRect(const QFontMetricsF &metrics, const QRectF &box, int alignment, const QString &text)
{
    return metrics.boundingRect(box, alignment, text);
}

QRectF keepInside(const QFontMetricsF &metrics, const QRectF &box, int alignment, const QString &text,
                  const QRectF &area)
{
    const QRectF r = textRect(metrics, box, alignment, text);
    return box.translated(shifted(r.left(), r.right(), area.left(), area.right()),
                          shifted(r.top(), r.bottom(), area.top(), area.bottom()));
}

QFont shrinkToFit(const QFont &font, const QVector<Text> &texts)
{
    const qreal first = overflow(font, texts);
    if (first <= 1.0)
        return font;
    const FontSize original = FontSize::of(font);
    const qreal pixelsPerUnit = original.inPixels ? 1.0 : QFontInfo(font).pixelSize() / original.value;
    // The pixel limit in the font's own unit: a 12 point font 16 pixels high has a limit of 6 /
    // (16 / 12) = 4.5 points.
    const qreal smallest = pixelsPerUnit > 0 ? smallestPixelSize / pixelsPerUnit : original.value;
    if (original.value <= smallest)
        return font;

    // Text widths scale almost with the size; hinting and rounded advances
    // make the last steps small ones.
    FontSize size = original;
    // The first guess divides by the overflow: 12 points at 1.5 become 8.
    size.value = std::max(smallest, original.value / first);
    // Pixel sizes are whole numbers, so a smaller step could yield the same font again.
    const qreal step = original.inPixels ? 1.0 : 0.25;
    QFont candidate = size.applied(font);
    for (int guard = 0; guard < 64 && size.value > smallest && overflow(candidate, texts) > 1.0; ++guard) {
        size.value = std::max(smallest, size.value - step);
        candidate = size.applied(font);
    }
    return candidate;
}

} // namespace LabelFit

/*
 * A word-wrapping label whose least height is measured at the larger of its own least width and
 * minimumWidth().
 */
#include "widgets/wrappedcaption.h"

#include <algorithm>

WrappedCaption::WrappedCaption(QWidget *parent) : QLabel(parent)
{
    setWordWrap(true);
}

QSize WrappedCaption::minimumSizeHint() const
{
    QSize least = QLabel::minimumSizeHint();
    least.setWidth(std::max(least.width(), minimumWidth()));
    // The width is settled first, since a wider caption breaks into fewer lines.
    least.setHeight(std::max(least.height(), heightForWidth(least.width())));
    return least;
}

#include "widgets/scrollintoview.h"

#include <QRect>
#include <QScrollArea>
#include <QScrollBar>

namespace {

// Room kept beside the control, so that it does not end at the very edge.
constexpr int besideMargin = 8;

// The scroll bar's value that shows [start, end) in a view of `length`:
// unchanged where it shows, its start where it is too long to show whole.
int valueShowing(int value, int length, int start, int end)
{
    start -= besideMargin;
    end += besideMargin;
    if (start < value || end - start > length)
        return start;
    if (end > value + length)
        return end - length;
    return value;
}

}  // namespace

void ScrollIntoView::reveal(QWidget *control)
{
    // The whole control, not only a field's text cursor as
    // QScrollArea::ensureWidgetVisible shows it: a field cut off at the edge
    // would take a click on its hidden part elsewhere.
    for (QWidget *w = control->parentWidget(); w; w = w->parentWidget()) {
        auto *area = qobject_cast<QScrollArea *>(w);
        if (!area || !area->widget() || !area->widget()->isAncestorOf(control))
            continue;
        const QRect rect(control->mapTo(area->widget(), QPoint(0, 0)), control->size());
        QScrollBar *across = area->horizontalScrollBar();
        QScrollBar *down = area->verticalScrollBar();
        across->setValue(valueShowing(across->value(), area->viewport()->width(), rect.left(), rect.right() + 1));
        down->setValue(valueShowing(down->value(), area->viewport()->height(), rect.top(), rect.bottom() + 1));
    }
}

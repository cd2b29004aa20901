#include "widgets/scrollintoview.h"

#include <QScrollArea>

void ScrollIntoView::reveal(QWidget *control)
{
    for (QWidget *w = control->parentWidget(); w; w = w->parentWidget()) {
        if (auto *area = qobject_cast<QScrollArea *>(w))
            area->ensureWidgetVisible(control);
    }
}

#include "widgets/tabchain.h"

#include <QWidget>

namespace TabChain {

QList<QWidget *> controlsBelow(QWidget *root)
{
    // The chain is a ring through the whole window, from the window itself.
    QList<QWidget *> found;
    QWidget *window = root->window();
    for (QWidget *w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if (root->isAncestorOf(w) && w->focusPolicy() != Qt::NoFocus && !w->focusProxy())
            found << w;
    }
    return found;
}

void follow(const QList<QWidget *> &order)
{
    // QWidget::setTabOrder passes over a widget that takes no focus.
    QList<QWidget *> lent;
    for (QWidget *w : order) {
        if (w->focusPolicy() == Qt::NoFocus) {
            w->setFocusPolicy(Qt::TabFocus);
            lent << w;
        }
    }
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    for (QWidget *w : lent)
        w->setFocusPolicy(Qt::NoFocus);
}

}

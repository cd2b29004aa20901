#pragma once

#include <QList>

class QWidget;

// The order in which Tab visits the controls of a window, set from parts:
// a window that builds some of its pages late (they join the end of its
// focus chain) or adds controls of its own after its form puts each part
// back in its place in reading order.
namespace TabChain {

// The widgets below root that can take the focus, in the order of the
// window's focus chain (hidden and disabled ones as well: their place is
// kept for when they show; a widget whose focus goes to another is left
// out, as Tab leaves it out).
QList<QWidget *> controlsBelow(QWidget *root);

// Tab visits the widgets in this order (each one after the one before it),
// also those that take no focus now (a row's buttons that are not its Tab
// stop), so that each has its place when it takes the focus again.
void follow(const QList<QWidget *> &order);

}

#include "widgets/arrowgrid.h"

#include "widgets/gridstep.h"
#include "widgets/scrollintoview.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QVector>

ArrowGrid::ArrowGrid(const QList<QAbstractButton *> &cells, QObject *parent) : QObject(parent)
{
    for (QAbstractButton *cell : cells) {
        m_cells << Cell{cell, cell->focusPolicy()};
        cell->installEventFilter(this);
    }
    connect(qApp, &QApplication::focusChanged, this, &ArrowGrid::onFocusChanged);
}

QAbstractButton *ArrowGrid::cellAfter(QAbstractButton *from, int key) const
{
    const std::optional<GridStep::Direction> direction = GridStep::ofKey(key);
    if (!direction || !from)
        return nullptr;
    QVector<QRect> shown;
    int start = -1;
    for (const Cell &cell : m_cells) {
        QAbstractButton *b = cell.button;
        if (b && b == from)
            start = shown.size();
        const bool reachable = b && b->isVisible() && b->isEnabled() && b->window() == from->window();
        shown << (reachable ? QRect(b->mapTo(b->window(), QPoint()), b->size()) : QRect());
    }
    const int reached = GridStep::next(shown, start, *direction);
    return reached < 0 ? nullptr : m_cells[reached].button.data();
}

bool ArrowGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    // With a modifier an arrow is someone else's (a shortcut, a selection).
    if (!GridStep::ofKey(key->key()) || (key->modifiers() & ~Qt::KeypadModifier))
        return false;
    if (QAbstractButton *reached = cellAfter(qobject_cast<QAbstractButton *>(watched), key->key())) {
        const bool back = key->key() == Qt::Key_Left || key->key() == Qt::Key_Up;
        reached->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        ScrollIntoView::reveal(reached);
    }
    return true;  // at the edge the focus stays, and nothing behind the grid scrolls
}

// A button of a QButtonGroup that takes the focus takes the Tab stops of its
// group's other checkable buttons away (the radio buttons' convention); here
// every button keeps its own.
void ArrowGrid::onFocusChanged(QWidget *, QWidget *now)
{
    bool ours = false;
    for (const Cell &cell : qAsConst(m_cells))
        ours = ours || (cell.button && cell.button == now);
    if (!ours)
        return;
    for (const Cell &cell : qAsConst(m_cells)) {
        if (cell.button)
            cell.button->setFocusPolicy(cell.policy);
    }
}

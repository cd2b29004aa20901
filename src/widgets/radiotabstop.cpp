/*
 * Gives Tab focus to the one button stop() picks and takes it from the others. Every toggle, show
 * or hide works the whole row out afresh, so no current stop is stored.
 */
#include "widgets/radiotabstop.h"

#include <QAbstractButton>
#include <QEvent>

RadioTabStop::RadioTabStop(const QList<QAbstractButton *> &row, QObject *parent) : QObject(parent)
{
    for (QAbstractButton *button : row) {
        // The policy is noted before follow() first changes it, as later changes all start from
        // this one.
        m_row << Member{button, button->focusPolicy()};
        connect(button, &QAbstractButton::toggled, this, &RadioTabStop::follow);
        button->installEventFilter(this);
    }
    follow();
}

QAbstractButton *RadioTabStop::stop() const
{
    QAbstractButton *first = nullptr;
    for (const Member &m : m_row) {
        // The pointer is null once a button is deleted. isHidden() is used, as isVisible() would
        // also be false while the window is not yet shown.
        if (!m.button || m.button->isHidden())
            continue;
        if (m.button->isChecked())
            return m.button;
        if (!first)
            first = m.button;
    }
    return first;
}

bool RadioTabStop::eventFilter(QObject *, QEvent *event)
{
    // A button shown or hidden (a model change) may move the stop.
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
        follow();
    return false;
}

void RadioTabStop::follow()
{
    const QAbstractButton *tabStop = stop();
    for (const Member &m : qAsConst(m_row)) {
        if (!m.button)
            continue;
        // Only the Tab bit changes: Qt::StrongFocus, 0xb, becomes 0xa off the stop and keeps click
        // focus.
        const int policy = m.button == tabStop ? (m.policy | Qt::TabFocus) : (m.policy & ~Qt::TabFocus);
        m.button->setFocusPolicy(Qt::FocusPolicy(policy));
    }
}

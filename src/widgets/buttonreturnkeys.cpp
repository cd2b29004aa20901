#include "widgets/buttonreturnkeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>

ButtonReturnKeys::ButtonReturnKeys(QWidget *window) : QObject(window), m_window(window)
{
    // The application's events: pages built later have their buttons too.
    qApp->installEventFilter(this);
}

bool ButtonReturnKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    // Keys come to the focused widget: a field's Return, left to go on to
    // the window, meets no button on its way.
    auto *button = qobject_cast<QAbstractButton *>(watched);
    if (!button || button->window() != m_window
        || !(qobject_cast<QPushButton *>(button) || qobject_cast<QToolButton *>(button)))
        return false;
    if (!key->isAutoRepeat())
        button->click();
    return true;
}

#include "widgets/dialogkeys.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>

namespace {
bool isReturn(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

bool isEscape(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Escape && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}
} // namespace

DialogKeys::DialogKeys(QWidget *dialog, QAbstractButton *closeButton)
    : QObject(dialog), m_dialog(dialog), m_close(closeButton)
{
    // Escape comes to the dialog when what has the focus leaves it: a field
    // or a button does, an edit being given back does not. An open list and
    // a box are windows of their own and keep theirs.
    dialog->installEventFilter(this);
    for (QPushButton *button : dialog->findChildren<QPushButton *>())
        button->installEventFilter(this);
    for (QToolButton *button : dialog->findChildren<QToolButton *>())
        button->installEventFilter(this);
}

void DialogKeys::pressOnReturn(QWidget *source, QAbstractButton *button)
{
    m_returnButtons.insert(source, button);
    source->installEventFilter(this);
}

bool DialogKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    QAbstractButton *button = nullptr;
    if (watched == m_dialog && isEscape(key))
        button = m_close;
    else if (isReturn(key) && watched != m_dialog)
        button = m_returnButtons.contains(watched) ? m_returnButtons.value(watched).data()
                                                   : qobject_cast<QAbstractButton *>(watched);
    if (!button)
        return false;
    if (!key->isAutoRepeat())
        button->click();
    return true;
}

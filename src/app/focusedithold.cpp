#include "app/focusedithold.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

FocusEditHold::FocusEditHold()
    : m_field(QApplication::focusWidget())
{
    // A field ends its edit when it sees the focus go (a line edit emits
    // editingFinished, a spin box takes its text): it sees nothing of it.
    if (m_field)
        m_field->installEventFilter(this);
}

FocusEditHold::~FocusEditHold()
{
    if (m_field)
        m_field->removeEventFilter(this);
}

void FocusEditHold::giveFocusBack()
{
    if (!m_field || !m_field->isVisible() || !m_field->isEnabled())
        return;
    QWidget *window = m_field->window();
    if (!window->isActiveWindow())
        window->activateWindow();
    // In a window not active yet this names the field that gets the focus
    // when it is.
    m_field->setFocus(Qt::ActiveWindowFocusReason);
}

bool FocusEditHold::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_field
        && (event->type() == QEvent::FocusOut || event->type() == QEvent::FocusAboutToChange))
        return true;
    return QObject::eventFilter(watched, event);
}

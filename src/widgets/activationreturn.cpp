#include "widgets/activationreturn.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

ActivationReturn::ActivationReturn(QWidget *mainWindow) : QObject(mainWindow), m_mainWindow(mainWindow)
{
    qApp->installEventFilter(this);
}

bool ActivationReturn::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::WindowDeactivate || !watched->isWidgetType())
        return false;
    auto *window = static_cast<QWidget *>(watched);
    if (!window->isWindow() || window == m_mainWindow || window->windowType() == Qt::Popup
        || window->windowType() == Qt::ToolTip)
        return false;
    // The activation lost because the window went (no longer mapped; the
    // window system tells it while the window hides or just after), to no
    // other window of the program. A loss to another program's window
    // happens while the window is still there.
    if (window->testAttribute(Qt::WA_Mapped) || QApplication::activeWindow())
        return false;
    const QPointer<QWidget> hidden(window);
    const QPointer<QWidget> owner(window->parentWidget() ? window->parentWidget()->window() : m_mainWindow);
    // Once the hide is done. A window that took the activation meanwhile
    // keeps it, and a modal one open then (a box the closing opened) gets
    // it: the owner takes no key while such a box is open.
    QTimer::singleShot(0, this, [hidden, owner] {
        QWidget *active = QApplication::activeWindow();
        if (active && active != hidden)
            return;
        QWidget *modal = QApplication::activeModalWidget();
        QWidget *next = modal && modal != hidden ? modal : owner.data();
        if (next && next->isVisible() && !next->isMinimized())
            next->activateWindow();
    });
    return false;
}

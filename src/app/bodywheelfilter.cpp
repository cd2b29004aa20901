#include "app/bodywheelfilter.h"

#include "app/applogging.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWindow>

namespace {

BodyWheelFilter::Clock &testClock()
{
    static BodyWheelFilter::Clock clock;
    return clock;
}

qint64 now()
{
    if (testClock())
        return testClock()();
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock.elapsed();
}

bool isModifier(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta
        || key == Qt::Key_AltGr;
}

}  // namespace

BodyWheelFilter::BodyWheelFilter(QAbstractScrollArea *area, QWidget *body)
    : QObject(area), m_area(area), m_body(body)
{
    qApp->installEventFilter(this);
}

BodyWheelFilter::~BodyWheelFilter()
{
    qApp->removeEventFilter(this);
}

void BodyWheelFilter::setClockForTests(Clock clock)
{
    testClock() = std::move(clock);
}

void BodyWheelFilter::bodyScrolled(const QWheelEvent &event)
{
    if (!m_gesture.latched())
        qCDebug(lcWheel) << "gesture held by the body" << event.globalPosition();
    m_gesture.onBodyScrolled(now(), event.globalPosition().toPoint(), event.phase());
}

bool BodyWheelFilter::eventFilter(QObject *watched, QEvent *event)
{
    // Only what the window system sends: the body's own copies pass.
    if (!event->spontaneous())
        return false;
    switch (event->type()) {
    case QEvent::Wheel:
        return takeWheel(watched, static_cast<QWheelEvent *>(event));
    case QEvent::MouseMove:
        m_gesture.onPointerMoved(now(), static_cast<QMouseEvent *>(event)->globalPos());
        break;
    case QEvent::MouseButtonPress:  // a double click's second press comes as a press first
        m_gesture.end();
        break;
    case QEvent::KeyPress:
        // A modifier held for the wheel (Alt turns it sideways) is part of it.
        if (!isModifier(static_cast<QKeyEvent *>(event)->key()))
            m_gesture.end();
        break;
    default:
        break;
    }
    return false;
}

// Taken where the window receives it, before it finds the widget under the
// pointer, gives that the focus by its policy and passes the event up its
// parents.
bool BodyWheelFilter::takeWheel(QObject *watched, QWheelEvent *event)
{
    QWidget *top = m_area->window();
    // An open list takes the wheel; a window disabled (a search) takes none.
    if (watched != top->windowHandle() || QApplication::activePopupWidget() || !m_area->isEnabled())
        return false;
    const QWidget *target = top->childAt(event->position().toPoint());
    if (target != m_body && !m_body->isAncestorOf(target))  // none, or outside the body
        return false;
    const bool held = m_gesture.latched();
    const QPoint global = event->globalPosition().toPoint();
    if (m_gesture.onWheel(now(), global, event->phase()) == WheelGesture::Route::Deliver) {
        if (held)
            qCDebug(lcWheel) << "gesture ended" << global;
        return false;
    }
    // The body scrolls as it would by an event that reached it; at its end
    // the event changes nothing.
    QWidget *viewport = m_area->viewport();
    QWheelEvent scroll(viewport->mapFromGlobal(global), event->globalPosition(),
                       event->pixelDelta(), event->angleDelta(), event->buttons(), event->modifiers(),
                       event->phase(), event->inverted(), event->source());
    scroll.setTimestamp(event->timestamp());
    QCoreApplication::sendEvent(viewport, &scroll);
    event->accept();
    return true;
}

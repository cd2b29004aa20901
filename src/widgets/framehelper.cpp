/*
 * Lets the user move and resize a frameless window with the mouse. The functions in FrameZones are
 * pure geometry: a point becomes a zone, and a zone becomes a hit-test code, a set of edges or a
 * cursor. On Windows nativeEvent() answers the system's hit test from them. Elsewhere an event
 * filter on the platform window handles the bands before the widgets see the mouse, while the
 * window's own handlers feed mousePress(), mouseMove() and mouseRelease() to move it. At most one
 * of the system and the helper carries out a given drag.
 */
#include "widgets/framehelper.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#ifdef Q_OS_WIN
#include <windows.h>
#include <windowsx.h>
#endif

namespace FrameZones {

FrameZone zoneAt(QPoint pos, QSize size)
{
    const int x = pos.x();
    const int y = pos.y();
    const int w = size.width();
    const int h = size.height();
    if (x < 0 || y < 0 || x >= w || y >= h)
        return FrameZone::None;
    const bool left = x > 0 && x <= bandWidth;
    // In a window 800 pixels wide, columns 796 to 799 are the right band.
    const bool right = x > w - bandWidth - 1;
    const bool top = y > 0 && y <= bandWidth;
    const bool bottom = y > h - bandWidth - 1;
    // Later lines win, as the system's hit test answers them.
    FrameZone zone = FrameZone::None;
    // The point (2, 3) becomes Left, then Top, and ends as TopLeft. The corners must therefore
    // stay last. In a window at most 8 pixels wide the side bands overlap, and Right replaces
    // Left.
    if (left)
        zone = FrameZone::Left;
    if (right)
        zone = FrameZone::Right;
    if (top)
        zone = FrameZone::Top;
    if (bottom)
        zone = FrameZone::Bottom;
    if (left && top)
        zone = FrameZone::TopLeft;
    if (right && top)
        zone = FrameZone::TopRight;
    if (left && bottom)
        zone = FrameZone::BottomLeft;
    if (right && bottom)
        zone = FrameZone::BottomRight;
    return zone;
}

int hitTestCode(FrameZone zone)
{
    switch (zone) {
    case FrameZone::None: return htCaption;
    case FrameZone::Left: return htLeft;
    case FrameZone::Right: return htRight;
    case FrameZone::Top: return htTop;
    case FrameZone::Bottom: return htBottom;
    case FrameZone::TopLeft: return htTopLeft;
    case FrameZone::TopRight: return htTopRight;
    case FrameZone::BottomLeft: return htBottomLeft;
    case FrameZone::BottomRight: return htBottomRight;
    }
    return htCaption;
}

Qt::Edges edgesOf(FrameZone zone)
{
    switch (zone) {
    case FrameZone::None: return {};
    case FrameZone::Left: return Qt::LeftEdge;
    case FrameZone::Right: return Qt::RightEdge;
    case FrameZone::Top: return Qt::TopEdge;
    case FrameZone::Bottom: return Qt::BottomEdge;
    case FrameZone::TopLeft: return Qt::TopEdge | Qt::LeftEdge;
    case FrameZone::TopRight: return Qt::TopEdge | Qt::RightEdge;
    case FrameZone::BottomLeft: return Qt::BottomEdge | Qt::LeftEdge;
    case FrameZone::BottomRight: return Qt::BottomEdge | Qt::RightEdge;
    }
    return {};
}

Qt::CursorShape cursorOf(FrameZone zone)
{
    // Opposite corners share a diagonal, so they share a cursor.
    switch (zone) {
    case FrameZone::Left:
    case FrameZone::Right: return Qt::SizeHorCursor;
    case FrameZone::Top:
    case FrameZone::Bottom: return Qt::SizeVerCursor;
    case FrameZone::TopLeft:
    case FrameZone::BottomRight: return Qt::SizeFDiagCursor;
    case FrameZone::TopRight:
    case FrameZone::BottomLeft: return Qt::SizeBDiagCursor;
    case FrameZone::None: break;
    }
    return Qt::ArrowCursor;
}

// QRect's right() is left() + width() - 1, hence the corrections by one. With left 100, width 300
// and a minimum width of 200, right is 399 and the left edge stops at 399 - 200 + 1 = 200, however
// far it is dragged.
QRect resizedGeometry(const QRect &start, Qt::Edges edges, QPoint delta, QSize minimum)
{
    QRect r = start;
    // A widget without a minimum size reports 0, which would let the rectangle become empty.
    const int minW = qMax(1, minimum.width());
    const int minH = qMax(1, minimum.height());
    if (edges & Qt::LeftEdge)
        r.setLeft(qMin(start.left() + delta.x(), start.right() - minW + 1));
    if (edges & Qt::RightEdge)
        r.setRight(qMax(start.right() + delta.x(), start.left() + minW - 1));
    if (edges & Qt::TopEdge)
        r.setTop(qMin(start.top() + delta.y(), start.bottom() - minH + 1));
    if (edges & Qt::BottomEdge)
        r.setBottom(qMax(start.bottom() + delta.y(), start.top() + minH - 1));
    return r;
}

}  // namespace FrameZones

namespace {
QPoint rounded(const QPointF &p)
{
    return QPoint(qRound(p.x()), qRound(p.y()));
}

// Windows moves and resizes through the hit test; Wayland lets no window
// place itself, so the system moves it there.
bool systemMovesWindows()
{
    // A prefix test, since the platform name can also be a variant such as "wayland-egl".
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}
}

FrameHelper::FrameHelper(QWidget *window) : QObject(window), m_window(window)
{
#ifndef Q_OS_WIN
    // The platform window exists from the first show on; watch for it.
    m_window->installEventFilter(this);
    // The handle may exist already, and then no later event need announce it.
    watchWindowHandle();
#endif
}

bool FrameHelper::isMaximized() const
{
    return m_window->windowState() == Qt::WindowMaximized;
}

void FrameHelper::watchWindowHandle()
{
    QWindow *handle = m_window->windowHandle();
    // Before the window is first made native there is no handle yet; an unchanged one already has
    // the filter.
    if (!handle || handle == m_handle)
        return;
    if (m_handle)
        m_handle->removeEventFilter(this);
    m_handle = handle;
    m_handle->installEventFilter(this);
}

void FrameHelper::mousePress(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_dragging = true;
    m_pressPos = rounded(event->localPos());
    // Once the system has taken over the move, mouseMove() must not move the window as well. If it
    // declines, the drag stays with the helper.
    if (systemMovesWindows() && !isMaximized() && m_handle && m_handle->startSystemMove())
        m_dragging = false;
}

void FrameHelper::mouseMove(QMouseEvent *event)
{
    if (isMaximized() || !m_dragging)
        return;
    // The position is relative to the window, so it returns to m_pressPos once the window has
    // followed. Pressed at x 50 and now at 57, the window moves 7 pixels to the right.
    m_window->move(m_window->pos() + rounded(event->localPos()) - m_pressPos);
}

void FrameHelper::mouseRelease(QMouseEvent *)
{
    m_dragging = false;
}

std::optional<bool> FrameHelper::nativeEvent(const QByteArray &eventType, void *message, long *result)
{
    Q_UNUSED(eventType)
#ifdef Q_OS_WIN
    if (isMaximized())
        return false;
    const MSG *msg = static_cast<const MSG *>(message);
    if (msg->message != WM_NCHITTEST)
        return std::nullopt;
    // The message carries physical pixels and Qt works in scaled ones: at a ratio of 1.5, 300
    // becomes 200. The macros keep the sign, which screens left of or above the primary one need.
    const qreal ratio = m_window->devicePixelRatioF();
    const QPoint global(qRound(GET_X_LPARAM(msg->lParam) / ratio), qRound(GET_Y_LPARAM(msg->lParam) / ratio));
    const FrameZone zone = FrameZones::zoneAt(global - m_window->pos(), m_window->size());
    *result = FrameZones::hitTestCode(zone);
    return zone != FrameZone::None;
#else
    Q_UNUSED(message)
    Q_UNUSED(result)
    return std::nullopt;
#endif
}

bool FrameHelper::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window) {
        // Both events can bring a new platform window, so the filter has to be moved to it.
        if (event->type() == QEvent::Show || event->type() == QEvent::WinIdChange)
            watchWindowHandle();
        return false;
    }
    if (watched != m_handle)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        return bandPress(static_cast<QMouseEvent *>(event));
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (resizing()) {
            // Measured on the screen, because window coordinates shift while the left or top edge
            // moves. Each step starts from the geometry at the press, so nothing adds up and the
            // edge meets the pointer again after a stop at the minimum.
            const QPoint delta = rounded(mouse->screenPos()) - m_resizeStartGlobal;
            m_window->setGeometry(FrameZones::resizedGeometry(m_resizeStartGeometry, m_resizeEdges,
                                                              delta, m_window->minimumSize()));
            return true;
        }
        // The cursor stays as it is while a button is held, so crossing a band during a drag does
        // not change it.
        if (mouse->buttons() == Qt::NoButton)
            showZoneCursor(rounded(mouse->localPos()));
        return false;
    }
    case QEvent::MouseButtonRelease:
        // The release is swallowed like the press that began the resize, so no widget sees half a
        // click.
        if (resizing()) {
            m_resizeEdges = {};
            return true;
        }
        return false;
    case QEvent::Leave:
        // A point outside the window lies in no zone, which takes the band cursor away.
        showZoneCursor(QPoint(-1, -1));
        return false;
    default:
        return false;
    }
}

bool FrameHelper::bandPress(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || isMaximized())
        return false;
    const FrameZone zone = FrameZones::zoneAt(rounded(event->localPos()), m_window->size());
    if (zone == FrameZone::None)
        return false;
    const Qt::Edges edges = FrameZones::edgesOf(zone);
    // When the system takes the resize, m_resizeEdges stays empty and resizing() remains false, so
    // later moves are not treated as the helper's own.
    if (!m_handle->startSystemResize(edges)) {
        // No system resize here: follow the mouse ourselves until the release.
        m_resizeEdges = edges;
        m_resizeStartGlobal = rounded(event->screenPos());
        m_resizeStartGeometry = m_window->geometry();
    }
    // Swallowed in both cases; otherwise the same press could reach mousePress() and start a move.
    return true;
}

void FrameHelper::showZoneCursor(QPoint pos)
{
    const FrameZone zone = isMaximized() ? FrameZone::None : FrameZones::zoneAt(pos, m_window->size());
    if (zone == FrameZone::None) {
        // The cursor is unset only if a band set it, not on every move across the middle of the
        // window.
        if (m_cursorSet) {
            m_window->unsetCursor();
            m_cursorSet = false;
        }
        return;
    }
    m_window->setCursor(FrameZones::cursorOf(zone));
    m_cursorSet = true;
}

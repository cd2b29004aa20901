#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

class QMouseEvent;
class QWidget;
class QWindow;

// Where a point of a frameless window lies: in one of the resize bands along
// its edges, in a corner where two bands meet, or in no band at all.
enum class FrameZone { None, Left, Right, Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight };

namespace FrameZones {

constexpr int bandWidth = 4;

// Windows hit-test answers.
constexpr int htCaption = 2;
constexpr int htLeft = 10;
constexpr int htRight = 11;
constexpr int htTop = 12;
constexpr int htTopLeft = 13;
constexpr int htTopRight = 14;
constexpr int htBottom = 15;
constexpr int htBottomLeft = 16;
constexpr int htBottomRight = 17;

// The zone of a point given in window coordinates, for a window of the given
// size. The left and top bands are x (y) 1 to 4: column 0 and row 0 belong
// to no band. The right and bottom bands are the last four columns (rows).
// Points outside the window are in no band.
FrameZone zoneAt(QPoint pos, QSize size);

// The hit-test answer of a zone; htCaption for no band.
int hitTestCode(FrameZone zone);
// The edges a resize from the zone moves; none for no band.
Qt::Edges edgesOf(FrameZone zone);
// The mouse cursor over the zone.
Qt::CursorShape cursorOf(FrameZone zone);

// The geometry after dragging the given edges by delta, never smaller than
// minimum: the opposite edges stay where they are.
QRect resizedGeometry(const QRect &start, Qt::Edges edges, QPoint delta, QSize minimum);

}  // namespace FrameZones

// The frame of a frameless top-level window: a left-button drag on the window
// (or on a child that passes the press on) moves it while it is not
// maximised, and the 4-pixel bands along its edges resize it.
//
// The window calls mousePress/mouseMove/mouseRelease from its own handlers
// and nativeEvent from its own nativeEvent. On Windows the bands answer the
// system's hit test; elsewhere the helper watches the window's presses before
// any child sees them, and a left press in a band starts the system's resize
// (or, where the platform has none, resizes the window itself).
class FrameHelper : public QObject
{
    Q_OBJECT

public:
    explicit FrameHelper(QWidget *window);

    void mousePress(QMouseEvent *event);
    void mouseMove(QMouseEvent *event);
    void mouseRelease(QMouseEvent *event);

    // The answer to one native message: true or false for the resize-band
    // hit test (Windows only), nothing for every other message, which the
    // window's base class handles.
    std::optional<bool> nativeEvent(const QByteArray &eventType, void *message, long *result);

    bool dragging() const { return m_dragging; }
    QPoint pressPos() const { return m_pressPos; }
    // A band resize the helper itself carries out is under way.
    bool resizing() const { return m_resizeEdges != Qt::Edges(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool isMaximized() const;
    void watchWindowHandle();
    bool bandPress(QMouseEvent *event);
    void showZoneCursor(QPoint pos);

    QWidget *m_window;
    QWindow *m_handle = nullptr;
    bool m_dragging = false;
    QPoint m_pressPos;
    bool m_cursorSet = false;
    Qt::Edges m_resizeEdges;
    QPoint m_resizeStartGlobal;
    QRect m_resizeStartGeometry;
};

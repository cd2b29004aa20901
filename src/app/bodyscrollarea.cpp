#include "app/bodyscrollarea.h"

#include "app/bodywheelfilter.h"

#include "pages/scrollbarstyle.h"

#include <QEvent>
#include <QScrollBar>
#include <QWheelEvent>

BodyScrollArea::BodyScrollArea(QWidget *parent)
    : QScrollArea(parent), m_body(new QWidget(viewport())), m_wheel(new BodyWheelFilter(this, m_body))
{
    setObjectName(QStringLiteral("scrollArea_Body"));
    m_body->setObjectName(QStringLiteral("widget_Body"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWidgetResizable(true);
    // A click on a part of the window that takes no focus (a channel button)
    // leaves the focus where it is, as before the body scrolled: a field
    // being typed in is not left by it.
    setFocusPolicy(Qt::NoFocus);
    ScrollBarStyle::apply(this);
    setWidget(m_body);
    // The window's own background shows behind the areas. (No style sheet
    // of the area's own: every widget below it would be matched against it.)
    viewport()->setAutoFillBackground(false);
    m_body->setAutoFillBackground(false);
    m_body->installEventFilter(this);
}

bool BodyScrollArea::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_body && event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QScrollArea::eventFilter(watched, event);
}

void BodyScrollArea::wheelEvent(QWheelEvent *event)
{
    // A drag in progress (a fader, a curve's point) stays where the pointer
    // holds it: the body does not move under it.
    if (event->buttons() != Qt::NoButton) {
        event->ignore();
        return;
    }
    const QPoint before(horizontalScrollBar()->value(), verticalScrollBar()->value());
    QScrollArea::wheelEvent(event);
    if (QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value()) != before)
        m_wheel->bodyScrolled(*event);
}

QSize BodyScrollArea::minimumSizeHint() const
{
    // Room beside the body for the vertical bar, which shows whenever the
    // window is shorter than the body.
    verticalScrollBar()->ensurePolished();
    const int width = m_body->minimumSizeHint().width() + verticalScrollBar()->sizeHint().width()
        + 2 * frameWidth();
    return QSize(width, leastHeight);
}

QSize BodyScrollArea::sizeHint() const
{
    return m_body->sizeHint().expandedTo(minimumSizeHint());
}

#include "widgets/keyboardfocusframe.h"

#include "widgets/scrollintoview.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QPainter>
#include <QWidget>

namespace {

// The frame over the focused control: its child, as large as it, drawn after
// it and its other children, letting every mouse event through.
class FocusFramePicture : public QWidget
{
    Q_OBJECT

public:
    explicit FocusFramePicture(QWidget *target) : QWidget(target)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QRect r = rect();
        painter.fillRect(QRect(r.left(), r.top(), r.width(), lineWidth), outer);
        painter.fillRect(QRect(r.left(), r.bottom() - lineWidth + 1, r.width(), lineWidth), outer);
        painter.fillRect(QRect(r.left(), r.top(), lineWidth, r.height()), outer);
        painter.fillRect(QRect(r.right() - lineWidth + 1, r.top(), lineWidth, r.height()), outer);
        painter.setPen(inner);
        painter.drawRect(r.adjusted(lineWidth, lineWidth, -lineWidth - 1, -lineWidth - 1));
    }

private:
    static constexpr int lineWidth = 2;
    const QColor outer{255, 255, 255};
    const QColor inner{0, 0, 0};
};

bool isPopup(const QWidget *w)
{
    const Qt::WindowType type = w->window()->windowType();
    return type == Qt::Popup || type == Qt::ToolTip;
}

}  // namespace

KeyboardFocusFrame::KeyboardFocusFrame(QObject *parent) : QObject(parent)
{
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, &KeyboardFocusFrame::onFocusChanged);
}

KeyboardFocusFrame::~KeyboardFocusFrame()
{
    delete m_frame;
}

QWidget *KeyboardFocusFrame::framed() const
{
    return m_frame && m_frame->isVisible() ? m_target.data() : nullptr;
}

bool KeyboardFocusFrame::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        m_keyboardLast = true;
        break;
    case QEvent::Wheel:
        // A wheel turned over a control that takes the focus by it (a spin
        // box, a list) moves the focus by the mouse; a frame already shown
        // stays while the wheel only scrolls.
        m_keyboardLast = false;
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
        if (m_keyboardLast || m_frame) {
            m_keyboardLast = false;
            if (m_target)
                m_target->window()->setAttribute(Qt::WA_KeyboardFocusChange, false);
            hide();
        }
        break;
    case QEvent::FocusIn: {
        // Tab, Shift+Tab or an arrow of a grid: the control reached shows,
        // also when the focus came from outside its scroll areas. (Qt moves
        // the focus by Tab too when the control holding it hides after a
        // click; the mouse scrolls nothing.)
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (m_keyboardLast && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) && watched->isWidgetType())
            ScrollIntoView::reveal(static_cast<QWidget *>(watched));
        break;
    }
    case QEvent::Resize:
        if (watched == m_target && m_frame)
            m_frame->resize(m_target->size());
        break;
    default:
        break;
    }
    return false;
}

void KeyboardFocusFrame::onFocusChanged(QWidget *, QWidget *now)
{
    if (!now || isPopup(now)) {
        hide();
        return;
    }
    // Qt marks a window whose focus moved by Tab, and keeps the mark; here it
    // goes with the next focus change that the keyboard did not make.
    now->window()->setAttribute(Qt::WA_KeyboardFocusChange, m_keyboardLast);
    if (m_keyboardLast)
        show(now);
    else
        hide();
}

void KeyboardFocusFrame::show(QWidget *target)
{
    m_target = target;
    if (!m_frame)
        m_frame = new FocusFramePicture(target);
    else if (m_frame->parentWidget() != target)
        m_frame->setParent(target);
    m_frame->setGeometry(target->rect());
    m_frame->raise();
    m_frame->show();
}

void KeyboardFocusFrame::hide()
{
    if (m_frame)
        m_frame->hide();
}

#include "keyboardfocusframe.moc"

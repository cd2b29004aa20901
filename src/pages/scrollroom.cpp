#include "pages/scrollroom.h"

#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>

namespace ScrollRoom {

namespace {

void fitHeight(QScrollArea *area)
{
    QWidget *content = area->widget();
    if (!content)
        return;
    QScrollBar *bar = area->horizontalScrollBar();
    bar->ensurePolished();
    const int barHeight = area->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff ? 0 : bar->sizeHint().height();
    area->setMinimumHeight(content->minimumSizeHint().height() + barHeight + 2 * area->frameWidth());
}

// Refits the area whenever its content or its bar is laid out anew, and
// when it is shown: the content of a page not shown is not laid out, and a
// language change reaches it without telling its area.
class HeightKeeper : public QObject
{
public:
    explicit HeightKeeper(QScrollArea *area) : QObject(area), m_area(area) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::LayoutRequest:
        case QEvent::StyleChange:
            fitHeight(m_area);
            break;
        case QEvent::Show:
            if (watched == m_area)
                fitHeight(m_area);
            break;
        case QEvent::LanguageChange:
            // Once every part of the content has its new captions.
            if (watched == m_area->widget())
                QMetaObject::invokeMethod(this, [this] { fitHeight(m_area); }, Qt::QueuedConnection);
            break;
        default:
            break;
        }
        return false;
    }

private:
    QScrollArea *m_area;
};

} // namespace

void keepContentHeight(QScrollArea *area)
{
    auto *keeper = new HeightKeeper(area);
    if (area->widget())
        area->widget()->installEventFilter(keeper);
    area->horizontalScrollBar()->installEventFilter(keeper);
    area->installEventFilter(keeper);
    fitHeight(area);
}

} // namespace ScrollRoom

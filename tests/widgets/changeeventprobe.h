#pragma once

// Helpers for the change events of pages and dialogs: a translator that
// marks every text of the context "QLabel", and a probe that sees whether a
// widget passes its change events on to QWidget.

#include <QCoreApplication>
#include <QEvent>
#include <QTranslator>
#include <QWidget>

namespace ChangeEvents {

// Translates every text of the context "QLabel" into "zh:" and the source,
// and nothing of any other context.
class LabelTranslator : public QTranslator
{
public:
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *source, const char * = nullptr, int = -1) const override
    {
        return qstrcmp(context, "QLabel") == 0 ? QStringLiteral("zh:") + QString::fromUtf8(source) : QString();
    }
};

// Sends a language change to the widget, as installing a translator does.
inline void changeLanguage(QWidget &widget)
{
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&widget, &change);
}

namespace detail {
class UpdateRequests : public QObject
{
public:
    int count = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        count += event->type() == QEvent::UpdateRequest;
        return false;
    }
};
}

// True when a font change that the widget receives reaches
// QWidget::changeEvent, which schedules a repaint. The widget must be shown.
inline bool passesChangeEventsOn(QWidget &widget)
{
    QCoreApplication::processEvents();
    detail::UpdateRequests probe;
    widget.installEventFilter(&probe);
    QEvent change(QEvent::FontChange);
    QCoreApplication::sendEvent(&widget, &change);
    QCoreApplication::sendPostedEvents(&widget, QEvent::UpdateRequest);
    widget.removeEventFilter(&probe);
    return probe.count > 0;
}

}  // namespace ChangeEvents

#pragma once

// Helpers for the strip and page tests: the device model, typing into a
// field the way a user does, a translator and a check that change events
// reach QWidget.

#include "core/alldata.h"
#include "widgets/pixelprobe.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTranslator>
#include <QtTest>

namespace StripTest {

// The model code after identification: 2 bytes, byte 1 the output count.
inline void setModel(int outputs)
{
    AllData::setModelCode(QByteArray::fromHex("a4") + char(outputs));
}

inline void setPlaceholderModel()
{
    AllData::setModelCode(AllData::initialModelCode);
}

// Shows a top-level widget off screen and makes it the active window, so that
// fields take the keyboard focus as they do on a desktop.
inline bool showActive(QWidget &widget, int width, int height)
{
    widget.resize(width, height);
    widget.show();
    QApplication::setActiveWindow(&widget);
    return QTest::qWaitForWindowActive(&widget);
}

// Clicks into the field, deletes what it shows and types the text.
inline void typeInto(QLineEdit *field, const QString &text)
{
    QTest::mouseClick(field, Qt::LeftButton);
    field->setFocus(Qt::MouseFocusReason);
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

// Translates the two strip titles into Chinese, as the program's ch.qm does.
class ChineseTitles : public QTranslator
{
public:
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *source, const char * = nullptr, int = -1) const override
    {
        if (qstrcmp(context, "QLabel") != 0)
            return QString();
        if (qstrcmp(source, "Gain") == 0)
            return QString::fromUtf8("增益");
        if (qstrcmp(source, "Delay") == 0)
            return QString::fromUtf8("延时");
        return QString();
    }
};

// QWidget's own handling of a palette change schedules a repaint; a
// changeEvent override that swallows the event leaves the widget unpainted.
class PaintCounter : public QObject
{
public:
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

inline bool repaintsAfterPaletteChange(QWidget &shown)
{
    QTest::qWait(50);
    PaintCounter counter;
    shown.installEventFilter(&counter);
    QEvent change(QEvent::PaletteChange);
    QCoreApplication::sendEvent(&shown, &change);
    QTest::qWait(50);
    QCoreApplication::processEvents();
    shown.removeEventFilter(&counter);
    return counter.paints > 0;
}

// The shown widgets of the page's row of strips and labels stand side by
// side, left to right: each begins where the one before it ends and the
// row's spacing, so a hidden strip keeps no room. Empty when they do, else
// the first gap.
inline QString rowGap(QWidget &page)
{
    auto *area = page.findChild<QScrollArea *>(QStringLiteral("scrollArea"));
    QWidget *row = area ? area->widget()->findChild<QWidget *>(QStringLiteral("widget")) : nullptr;
    auto *layout = row ? qobject_cast<QBoxLayout *>(row->layout()) : nullptr;
    if (!layout)
        return QStringLiteral("no row");
    const QWidget *before = nullptr;
    for (int i = 0; i < layout->count(); ++i) {
        QWidget *w = layout->itemAt(i)->widget();
        if (!w || w->isHidden())
            continue;
        if (before && w->x() != before->geometry().right() + 1 + layout->spacing())
            return QStringLiteral("%1 ends at %2, %3 begins at %4")
                .arg(before->objectName()).arg(before->geometry().right()).arg(w->objectName()).arg(w->x());
        before = w;
    }
    return QString();
}

// Whether the page's strips need its horizontal scroll bar, and whether it shows.
inline QString scrollBarNeededAndShown(QWidget &page)
{
    auto *area = page.findChild<QScrollArea *>(QStringLiteral("scrollArea"));
    const int content = area->widget()->minimumSizeHint().width();
    const int room = area->width() - 2 * area->frameWidth();
    return QStringLiteral("needed %1, shown %2 (content %3, room %4)")
        .arg(content > room)
        .arg(area->horizontalScrollBar()->isVisible())
        .arg(content)
        .arg(room);
}

// The bar shown exactly when the strips need it, and, where `expected` is
// not empty, the reading begins with it; `bar` takes the reading.
inline bool scrollBarAsNeeded(QWidget &page, const QString &expected, QString &bar)
{
    bar = scrollBarNeededAndShown(page);
    return (expected.isEmpty() || bar.startsWith(expected))
        && (bar.startsWith(QLatin1String("needed 0, shown 0")) || bar.startsWith(QLatin1String("needed 1, shown 1")));
}

} // namespace StripTest

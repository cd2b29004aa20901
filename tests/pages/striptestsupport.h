#pragma once

// Helpers for the strip and page tests: the device model, typing into a
// field the way a user does, a translator and a check that change events
// reach QWidget.

#include "core/alldata.h"
#include "widgets/pixelprobe.h"

#include <QApplication>
#include <QLineEdit>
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

} // namespace StripTest

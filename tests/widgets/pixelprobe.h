#pragma once

// Small helpers for the painted-widget tests: exact-ish pixel colours and
// synthetic input events delivered straight to a widget.

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QMouseEvent>
#include <QStyleFactory>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>

#include <cstdlib>

namespace PixelProbe {

// Tests paint with the Fusion style, whatever the desktop offers.
inline void useFusionStyle()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

// Shows the widget off screen at the given size so that it gets its resize
// and paint events, as it would in a page.
inline bool showAt(QWidget &widget, int width, int height)
{
    widget.resize(width, height);
    widget.show();
    return QTest::qWaitForWindowExposed(&widget);
}

inline QImage picture(QWidget &widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

inline bool near(const QColor &actual, const QColor &expected, int tolerance = 2)
{
    return std::abs(actual.red() - expected.red()) <= tolerance
        && std::abs(actual.green() - expected.green()) <= tolerance
        && std::abs(actual.blue() - expected.blue()) <= tolerance;
}

// Whether some pixel within `radius` of (x, y) has the colour: antialiased
// lines cover the pixels along them only partly.
inline bool anyNear(const QImage &image, int x, int y, int radius, const QColor &expected, int tolerance)
{
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            if (image.valid(x + dx, y + dy) && near(image.pixelColor(x + dx, y + dy), expected, tolerance))
                return true;
    return false;
}

inline QByteArray describe(const QColor &c)
{
    return QByteArray("rgb(") + QByteArray::number(c.red()) + ", " + QByteArray::number(c.green()) + ", "
        + QByteArray::number(c.blue()) + ", a " + QByteArray::number(c.alpha()) + ")";
}

inline void mouse(QWidget *widget, QEvent::Type type, QPointF pos, Qt::MouseButton button = Qt::LeftButton)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, pos, widget->mapToGlobal(pos.toPoint()), type == QEvent::MouseMove ? Qt::NoButton : button,
                      held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

inline bool wheel(QWidget *widget, QPoint angleDelta, QPointF pos = QPointF(5, 5))
{
    QWheelEvent event(pos, widget->mapToGlobal(pos.toPoint()), QPoint(), angleDelta, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
    return event.isAccepted();
}

} // namespace PixelProbe

// QCOMPARE-like check of a pixel against a colour, with the colours in the message.
#define QVERIFY_PIXEL(image, x, y, expected, tolerance)                                                     \
    do {                                                                                                     \
        const QColor actual_ = (image).pixelColor((x), (y));                                                 \
        QVERIFY2(PixelProbe::near(actual_, (expected), (tolerance)),                                         \
                 QByteArray("pixel (" + QByteArray::number(x) + ", " + QByteArray::number(y) + ") is "       \
                            + PixelProbe::describe(actual_) + ", expected " + PixelProbe::describe(expected)) \
                     .constData());                                                                          \
    } while (false)

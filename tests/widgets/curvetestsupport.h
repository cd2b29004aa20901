#pragma once

// Small helpers shared by the curve view tests: synthetic mouse events
// (QTest::mouseMove carries no buttons on the offscreen platform), pixel
// reading and a catcher for Qt warnings.

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QMouseEvent>
#include <QStringList>
#include <QStyleFactory>
#include <QWidget>

namespace CurveTest {

inline void send(QWidget *w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent event(type, QPointF(at), QPointF(w->mapToGlobal(at)), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &event);
}

inline void press(QWidget *w, QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    send(w, QEvent::MouseButtonPress, at, button, button);
}

inline void move(QWidget *w, QPoint at, Qt::MouseButtons held)
{
    send(w, QEvent::MouseMove, at, Qt::NoButton, held);
}

inline void release(QWidget *w, QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    send(w, QEvent::MouseButtonRelease, at, button, Qt::NoButton);
}

inline void showOffscreen(QWidget &w, QSize size)
{
    w.setAttribute(Qt::WA_DontShowOnScreen);
    w.resize(size);
    w.show();
    QCoreApplication::processEvents();
}

inline QImage picture(QWidget &w)
{
    return w.grab().toImage();
}

inline bool isGreen(QRgb c)
{
    return qGreen(c) > 200 && qRed(c) < 60 && qBlue(c) < 60;
}

// Counts the pixels of a rectangle that satisfy a test.
template <typename Test>
int countPixels(const QImage &image, const QRect &rect, Test test)
{
    int n = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (image.valid(x, y) && test(image.pixel(x, y)))
                ++n;
    return n;
}

// Collects Qt warnings while it lives.
class WarningCatcher
{
public:
    WarningCatcher() { previous = qInstallMessageHandler(&WarningCatcher::handle); }
    ~WarningCatcher() { qInstallMessageHandler(previous); }
    static QStringList &caught()
    {
        static QStringList list;
        return list;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext &, const QString &text)
    {
        if (type == QtWarningMsg || type == QtCriticalMsg)
            caught() << text;
    }
    QtMessageHandler previous = nullptr;
};

} // namespace CurveTest

/*
 * Keeps one entry per path in a static registry, with the full pixmap and the icon each filled on
 * first request. icon() reads only the picture's size; its engine comes back to pixmap() when it
 * needs the full pixels. Nothing here locks.
 */
#include "widgets/pictures.h"

#include "widgets/pictureiconengine.h"

#include <qdrawutil.h>
#include <QHash>
#include <QImageReader>
#include <QMargins>
#include <QPainter>
#include <QRect>

namespace Pictures {

namespace {

// The flags record that loading was tried, not that it worked, so a missing file is looked up once
// and stays null.
struct Picture
{
    QPixmap pixmap;
    QIcon icon;
    bool decoded = false;
    bool iconMade = false;
};

QHash<QString, Picture> &registry()
{
    static QHash<QString, Picture> pictures;
    return pictures;
}

Picture &picture(const QString &path)
{
    // Adds an empty entry for a new path. Callers finish with the reference before another path
    // can be inserted.
    return registry()[path];
}

}  // namespace

QPixmap pixmap(const QString &path)
{
    Picture &p = picture(path);
    if (!p.decoded) {
        p.pixmap = QPixmap(path);
        p.decoded = true;
    }
    return p.pixmap;
}

bool isDecoded(const QString &path)
{
    // value() works on a copy, so asking adds no entry.
    return registry().value(path).decoded;
}

QIcon icon(const QString &path)
{
    Picture &p = picture(path);
    if (!p.iconMade) {
        // The size from the file's header: the pixels are decoded only when
        // a size is asked that the bundle does not carry ready-scaled.
        const QSize size = QImageReader(path).size();
        // The QIcon takes ownership of the engine. With no readable size the icon stays null.
        if (size.isValid())
            p.icon = QIcon(new PictureIconEngine(path, size));
        p.iconMade = true;
    }
    return p.icon;
}

void paint(QPainter &painter, const QRect &rect, const QString &path)
{
    icon(path).paint(&painter, rect, Qt::AlignCenter);
}

void paintStretched(QPainter &painter, const QRect &rect, const QString &path, int border)
{
    const QPixmap shown = pixmap(path);
    if (shown.isNull())
        return;
    const QMargins edge(border, border, border, border);
    const bool wasSmooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // With border 3, a 30x30 picture drawn into 100x40 keeps its 3x3 corners while its 24x24
    // middle is stretched to 94x34. With border 0 the whole picture is stretched.
    qDrawBorderPixmap(&painter, rect, edge, shown, shown.rect(), edge);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, wasSmooth);
}

}  // namespace Pictures

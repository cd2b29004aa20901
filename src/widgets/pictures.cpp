#include "widgets/pictures.h"

#include <qdrawutil.h>
#include <QHash>
#include <QMargins>
#include <QPainter>
#include <QRect>

namespace Pictures {

namespace {

struct Picture
{
    QPixmap pixmap;
    QIcon icon;
};

const Picture &picture(const QString &path)
{
    static QHash<QString, Picture> decoded;
    auto found = decoded.constFind(path);
    if (found == decoded.constEnd()) {
        Picture made;
        made.pixmap = QPixmap(path);
        if (!made.pixmap.isNull())
            made.icon = QIcon(made.pixmap);
        found = decoded.insert(path, made);
    }
    return *found;
}

}  // namespace

QPixmap pixmap(const QString &path)
{
    return picture(path).pixmap;
}

QIcon icon(const QString &path)
{
    return picture(path).icon;
}

void paint(QPainter &painter, const QRect &rect, const QString &path)
{
    picture(path).icon.paint(&painter, rect, Qt::AlignCenter);
}

void paintStretched(QPainter &painter, const QRect &rect, const QString &path, int border)
{
    const QPixmap &shown = picture(path).pixmap;
    if (shown.isNull())
        return;
    const QMargins edge(border, border, border, border);
    const bool wasSmooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    qDrawBorderPixmap(&painter, rect, edge, shown, shown.rect(), edge);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, wasSmooth);
}

}  // namespace Pictures

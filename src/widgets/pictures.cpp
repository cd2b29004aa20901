#include "widgets/pictures.h"

#include <QHash>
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

}  // namespace Pictures

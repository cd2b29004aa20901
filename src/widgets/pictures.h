#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

class QPainter;
class QRect;

// The bundle's pictures, each decoded once for the whole program (GUI thread
// only). A style sheet's `image:` decodes its picture again for every widget
// that carries the rule and again on every re-polish; widgets that show one
// picture many times (the strips' faders and buttons) draw it from here.
namespace Pictures {

// The picture at path (":/img/image/..."); a null pixmap for a missing file.
QPixmap pixmap(const QString &path);

// The picture as an icon; every icon of one picture shares its pixels and
// its scaled copies.
QIcon icon(const QString &path);

// Draws the picture the way a style sheet's `image:` draws it: scaled into
// rect (never up) keeping its aspect, centred.
void paint(QPainter &painter, const QRect &rect, const QString &path);

}

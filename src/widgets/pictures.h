#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

class QPainter;
class QRect;

// The bundle's pictures, each decoded once for the whole program (GUI thread
// only). A style sheet's `image:` or `border-image:` loads its picture for
// every widget that carries the rule and again on every re-polish (a file
// look-up each time, a decode whenever Qt's pixmap cache has let it go);
// widgets that show one picture many times (faders, buttons, crosspoints)
// draw it from here.
namespace Pictures {

// The picture at path (":/img/image/..."); a null pixmap for a missing file.
QPixmap pixmap(const QString &path);

// The picture as an icon; every icon of one picture shares its pixels and
// its scaled copies, and sizes the bundle carries ready-scaled are read from
// those files (see PictureIconEngine). A null icon for a missing file.
QIcon icon(const QString &path);

// Whether the full picture at path has been decoded.
bool isDecoded(const QString &path);

// Draws the picture the way a style sheet's `image:` draws it: scaled into
// rect (never up) keeping its aspect, centred.
void paint(QPainter &painter, const QRect &rect, const QString &path);

// Draws the picture the way a style sheet's `border-image:` without slice
// numbers draws it: the picture's outer `border` pixels on the rect's edge of
// that width (the rule's border width), the rest stretched over the inside,
// smoothly. Rounded corners do not clip it.
void paintStretched(QPainter &painter, const QRect &rect, const QString &path, int border = 0);

}

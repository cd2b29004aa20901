#pragma once

#include <QSize>
#include <QString>

class QPainter;

// How each picture of the resource bundle is drawn: its size in pixels and a
// painter routine that draws only shapes on a transparent field.
struct PictureRecipe
{
    const char *name;
    QSize size;
    void (*draw)(QPainter &painter, const QSize &size);
};

// The recipe of the named picture, or nullptr when there is none.
const PictureRecipe *findPictureRecipe(const QString &name);

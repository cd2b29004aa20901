#pragma once

#include <QSize>
#include <QString>

#include <vector>

class QPainter;

// How a picture is written to its file.
enum class PictureFormat {
    Png,           // PNG with an alpha channel
    OpaquePng,     // PNG without an alpha channel
    InterlacedPng, // PNG with an alpha channel, Adam7 interlaced
    TwoColourPng,  // PNG of one bit a pixel and the picture's two colours
    WindowsIcon,   // .ico holding one 32-bit picture
};

// How each picture of the resource bundle is drawn: its size in pixels and a
// painter routine that draws only shapes on a transparent field.
struct PictureRecipe
{
    const char *name;
    QSize size;
    void (*draw)(QPainter &painter, const QSize &size);
    PictureFormat format = PictureFormat::Png;
};

// The recipes by family (one source file each).
std::vector<PictureRecipe> controlPictures(); // handles, knobs, switches, arrows, crosspoints
std::vector<PictureRecipe> iconPictures();    // button and tab icons, logos
std::vector<PictureRecipe> panelPictures();   // page backgrounds, backdrops, waveforms

// Every recipe of the bundle.
const std::vector<PictureRecipe> &allPictureRecipes();

// The recipe of the named picture, or nullptr when there is none.
const PictureRecipe *findPictureRecipe(const QString &name);

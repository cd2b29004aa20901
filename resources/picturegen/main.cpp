// Draws the named pictures of the resource bundle into a folder:
//   picturegen <folder> <picture name>...
// A name written <w>x<h>/<picture name> is the picture ready-scaled to that
// size, as the program's icons scale it (PictureIconEngine), written to
// <folder>/<w>x<h>/<picture name>.
// Only shapes are drawn, so the output is the same on every run.
#include "picturecatalogue.h"
#include "pictureencoders.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QTextStream>

namespace {

QImage render(const PictureRecipe &recipe)
{
    QImage image(recipe.size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        recipe.draw(painter, recipe.size);
    }
    return image;
}

// The picture as the program holds it once read from its file: what QPixmap
// makes of a decoded PNG on a 32-bit screen (premultiplied when any pixel
// is not opaque, plain RGB otherwise), then scaled down smoothly the way a
// QPixmap is. The file written from it reads back to the same pixels.
QImage readyScaled(const QImage &drawn, const QSize &size)
{
    QImage held = drawn.convertToFormat(QImage::Format_ARGB32);
    bool translucent = false;
    for (int y = 0; y < held.height() && !translucent; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(held.constScanLine(y));
        for (int x = 0; x < held.width() && !translucent; ++x)
            translucent = qAlpha(line[x]) != 255;
    }
    if (translucent)
        held.convertTo(QImage::Format_ARGB32_Premultiplied);
    else
        held.reinterpretAsFormat(QImage::Format_RGB32);
    return held.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// "<w>x<h>/<name>" -> the size and the name; an invalid size otherwise.
QSize readySize(const QString &entry, QString *name)
{
    const int slash = entry.indexOf(QLatin1Char('/'));
    const QStringList sides = entry.left(slash).split(QLatin1Char('x'));
    if (slash < 0 || sides.size() != 2)
        return QSize();
    bool wOk = false;
    bool hOk = false;
    const QSize size(sides[0].toInt(&wOk), sides[1].toInt(&hOk));
    if (!wOk || !hOk || size.isEmpty())
        return QSize();
    *name = entry.mid(slash + 1);
    return size;
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    return !bytes.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size()
           && file.commit();
}

bool write(const PictureRecipe &recipe, const QImage &image, const QString &path)
{
    switch (recipe.format) {
    case PictureFormat::Png:
        return image.convertToFormat(QImage::Format_ARGB32).save(path, "PNG");
    case PictureFormat::OpaquePng:
        return image.convertToFormat(QImage::Format_RGB32).save(path, "PNG");
    case PictureFormat::InterlacedPng:
        return writeBytes(path, encodeInterlacedPng(image));
    case PictureFormat::TwoColourPng: {
        const QImage twoColour = twoColourImage(image);
        return !twoColour.isNull() && twoColour.save(path, "PNG");
    }
    case PictureFormat::WindowsIcon:
        return writeBytes(path, encodeWindowsIcon(image));
    }
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    QTextStream err(stderr);
    if (argc < 3) {
        err << "usage: picturegen <folder> <picture name>...\n";
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.exists()) {
        err << "no folder " << folder.path() << "\n";
        return 1;
    }
    for (int i = 2; i < argc; ++i) {
        const QString entry = QString::fromLocal8Bit(argv[i]);
        QString name = entry;
        const QSize ready = readySize(entry, &name);
        const PictureRecipe *recipe = findPictureRecipe(name);
        if (!recipe) {
            err << "no recipe for " << name << "\n";
            return 1;
        }
        const QString path = folder.filePath(entry);
        if (ready.isValid()) {
            if (!folder.mkpath(entry.left(entry.indexOf(QLatin1Char('/'))))
                || !readyScaled(render(*recipe), ready).convertToFormat(QImage::Format_ARGB32).save(path, "PNG")) {
                err << "cannot write " << path << "\n";
                return 1;
            }
            continue;
        }
        if (!write(*recipe, render(*recipe), path)) {
            err << "cannot write " << path << "\n";
            return 1;
        }
    }
    return 0;
}

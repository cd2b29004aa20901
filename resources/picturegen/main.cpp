// Draws the named pictures of the resource bundle into a folder:
//   picturegen <folder> <picture name>...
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
        const QString name = QString::fromLocal8Bit(argv[i]);
        const PictureRecipe *recipe = findPictureRecipe(name);
        if (!recipe) {
            err << "no recipe for " << name << "\n";
            return 1;
        }
        const QString path = folder.filePath(name);
        if (!write(*recipe, render(*recipe), path)) {
            err << "cannot write " << path << "\n";
            return 1;
        }
    }
    return 0;
}

// Draws the named pictures of the resource bundle into a folder:
//   picturegen <folder> <picture name>...
// Only shapes are drawn, so the output is the same on every run.
#include "picturecatalogue.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTextStream>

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
        QImage image(recipe->size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            recipe->draw(painter, recipe->size);
        }
        const QString path = folder.filePath(name);
        if (!image.convertToFormat(QImage::Format_ARGB32).save(path, "PNG")) {
            err << "cannot write " << path << "\n";
            return 1;
        }
    }
    return 0;
}

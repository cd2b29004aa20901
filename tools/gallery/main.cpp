// Renders every custom widget, in a few typical states, to PNG files:
//   gallery <folder>
#include "gallery/gallerypage.h"

#include <QApplication>
#include <QDir>
#include <QStyleFactory>
#include <QTextStream>

#include <algorithm>
#include <memory>

// The list is created on the first call, so registrars in other source files can add to it during
// static initialisation, whichever of them runs first.
std::vector<GalleryEntry> &galleryEntries()
{
    static std::vector<GalleryEntry> entries;
    return entries;
}

int main(int argc, char **argv)
{
    // Qt reads the platform name when the application object is built, so this has to come before
    // it. A value already set is kept.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QTextStream err(stderr);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        err << "usage: gallery <folder>\n";
        return 2;
    }
    QDir folder(args.at(1));
    if (!folder.mkpath(QStringLiteral("."))) {
        err << "cannot create " << args.at(1) << "\n";
        return 1;
    }
    auto &entries = galleryEntries();
    // Static objects of different source files have no fixed order between them; sorting by name
    // makes the run order repeatable.
    std::sort(entries.begin(), entries.end(),
              [](const GalleryEntry &a, const GalleryEntry &b) { return a.name < b.name; });
    int failures = 0;
    for (const GalleryEntry &entry : entries) {
        std::unique_ptr<QWidget> widget(entry.make());
        // Sized before it is shown, so the widget is laid out at the picture's size from the
        // start.
        widget->resize(entry.size);
        widget->setAttribute(Qt::WA_DontShowOnScreen);
        widget->show();
        // Lets pending events run before the grab, among them zero timers that an entry started.
        QCoreApplication::processEvents();
        const QString path = folder.filePath(entry.name + QStringLiteral(".png"));
        // A failed save is counted and the loop goes on, so one bad path costs one picture; the
        // exit code still becomes 1.
        if (!widget->grab().save(path)) {
            err << "cannot write " << path << "\n";
            ++failures;
        }
    }
    QTextStream(stdout) << entries.size() << " pictures in " << folder.absolutePath() << "\n";
    return failures ? 1 : 0;
}

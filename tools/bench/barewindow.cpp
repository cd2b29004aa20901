// The reference of the start-up benchmark: a bare QMainWindow, shown
// maximised the way the program shows its window.
#include "bench/firstpaintprobe.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QApplication app(argc, argv);
    QMainWindow window;
    new FirstPaintProbe(&window);
    window.showMaximized();
    return QApplication::exec();
}

/*
 * Enters the program and returns Startup::run's result as exit code.
 */
#include "app/startup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // Stays ahead of QApplication, whose constructor already reads some Qt attributes.
    Startup::setProcessAttributes();
    QApplication app(argc, argv);
    return Startup::run(app);
}

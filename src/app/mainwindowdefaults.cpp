// The working defaults of the state model before a device has sent its own.
// Not built yet: the records keep their zeros.

#include "app/mainwindow.h"

void MainWindow::initChannelDefaults() {}

// The working defaults of the state model before a device has sent its own.

#include "app/channeldefaults.h"
#include "app/mainwindow.h"

void MainWindow::initChannelDefaults()
{
    ChannelDefaults::apply();
    ChannelDefaults::clearRoutes();
}

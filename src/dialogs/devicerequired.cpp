/*
 * Takes an empty ip in the connection copy as no device and tells the user, so a caller only has
 * to stop on true.
 */
#include "dialogs/devicerequired.h"

#include "core/alldata.h"
#include "widgets/messageboxes.h"

#include <QCoreApplication>
#include <QWidget>

namespace DeviceRequired {

bool refused(QWidget *dialog)
{
    if (!AllData::connectionCopy().ip.isEmpty())
        return false;
    MessageBoxes::information(dialog, dialog->windowTitle(),
                              QCoreApplication::translate("QLabel", "Device DisConnected"));
    return true;
}

}  // namespace DeviceRequired

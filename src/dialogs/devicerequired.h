#pragma once

class QWidget;

// Dialogs whose action only a connected device carries out refuse it while
// none is connected, before anything in the state model changes.
namespace DeviceRequired {

// True when no device is connected; the dialog has then told the user so
// ("Device DisConnected", the dialog's title on the box).
bool refused(QWidget *dialog);

}  // namespace DeviceRequired

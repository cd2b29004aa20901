#pragma once

#include "core/messagectl.h"
#include "dialogs/placeholderdialog.h"

// Placeholder until the dialog is built; keeps the operations the main window uses.
class LoginView : public PlaceholderDialog
{
    Q_OBJECT

public:
    explicit LoginView(QWidget *parent = nullptr);

    // Loads the stored password form from the settings file.
    void readPassword();

signals:
    void sigShowMainWindow();
    void sigKeyState(bool state);
};

#pragma once

#include "core/messagectl.h"
#include "dialogs/placeholderdialog.h"

// Placeholder until the dialog is built; keeps the operations the main window uses.
class SignalGenView : public PlaceholderDialog
{
    Q_OBJECT

public:
    explicit SignalGenView(QWidget *parent = nullptr);

    void refresh();

signals:
    void sigDataChange(QString key, MessageCtl msg);
};

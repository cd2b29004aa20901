#pragma once

#include "core/messagectl.h"
#include "dialogs/placeholderdialog.h"

// Placeholder until the dialog is built; keeps the operations the main window uses.
class UserPresetView : public PlaceholderDialog
{
    Q_OBJECT

public:
    explicit UserPresetView(QWidget *parent = nullptr);

    void refreshList();

signals:
    void sigDataChange(QString key, MessageCtl msg);
};

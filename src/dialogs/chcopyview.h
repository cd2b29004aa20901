#pragma once

#include "core/messagectl.h"
#include "dialogs/placeholderdialog.h"

// Placeholder until the dialog is built; keeps the operations the main window uses.
class ChCopyView : public PlaceholderDialog
{
    Q_OBJECT

public:
    explicit ChCopyView(QWidget *parent = nullptr);

    void refresh();

signals:
    void sigDataChange(QString key, MessageCtl msg);
};

#pragma once

#include "core/messagectl.h"
#include "dialogs/placeholderdialog.h"

// Placeholder until the dialog is built; keeps the operations the main window uses.
class LinkView : public PlaceholderDialog
{
    Q_OBJECT

public:
    explicit LinkView(QWidget *parent = nullptr);

    void refresh();

signals:
    void sigDataChange(QString key, MessageCtl msg);
};

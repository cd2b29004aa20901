#pragma once

#include "core/messagectl.h"
#include "pages/placeholderpage.h"

// Placeholder until the page is built; keeps the operations the main window uses.
class Comp_Gate_View : public PlaceholderPage
{
    Q_OBJECT

public:
    explicit Comp_Gate_View(QWidget *parent = nullptr);

    void refreshAll();
    // Shows the gain reduction of the selected output.
    void updateGainReduction();

signals:
    void sigDataChange(QString key, MessageCtl msg);
};

#pragma once

#include "core/messagectl.h"
#include "pages/placeholderpage.h"

// Placeholder until the page is built; keeps the operations the main window uses.
class Matrix_View : public PlaceholderPage
{
    Q_OBJECT

public:
    explicit Matrix_View(QWidget *parent = nullptr);

    void refresh();

signals:
    void sigDataChange(QString key, MessageCtl msg);
};

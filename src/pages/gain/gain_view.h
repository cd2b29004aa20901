#pragma once

#include "core/messagectl.h"
#include "pages/placeholderpage.h"

// Placeholder until the page is built; keeps the operations the main window uses.
class Gain_View : public PlaceholderPage
{
    Q_OBJECT

public:
    explicit Gain_View(QWidget *parent = nullptr);

    void refreshAll();
    void refreshLinkButtons();
    // Shows the twelve channel levels on the strips' meters.
    void onLevelChange();

public slots:
    void onMessageHandle(const QString &send, const MessageCtl &msg);

signals:
    void sigDataChange(QString key, MessageCtl msg);
};

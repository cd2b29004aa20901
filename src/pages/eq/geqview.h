#pragma once

#include "core/messagectl.h"
#include "pages/placeholderpage.h"

// Placeholder until the page is built; keeps the operations the main window uses.
class GeqView : public PlaceholderPage
{
    Q_OBJECT

public:
    explicit GeqView(QWidget *parent = nullptr);

    void setChannel(TypeNumCH channel);
    void updateLinkButtons();

public slots:
    void onMessageHandle(const QString &send, const MessageCtl &msg);

signals:
    void sigDataChange(QString key, MessageCtl msg);
};

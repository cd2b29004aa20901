#pragma once

#include "core/messagectl.h"
#include "pages/placeholderpage.h"

// Placeholder until the page is built; keeps the operations the main window uses.
class DeqView : public PlaceholderPage
{
    Q_OBJECT

public:
    explicit DeqView(QWidget *parent = nullptr);

    void setChannel(TypeNumCH channel);
    void updateLinkButtons();

public slots:
    void onMessageHandle(const QString &send, const MessageCtl &msg);
    // A band chosen on the curve (-1: none).
    void onDeq_ButtonObj(int band);

signals:
    void sigDataChange(QString key, MessageCtl msg);
    // The band now selected on the page.
    void sigSelectDot(int band);
};

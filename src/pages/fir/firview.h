#pragma once

#include "core/messagectl.h"
#include "pages/placeholderpage.h"

// Placeholder until the page is built; keeps the operations the main window uses.
class FirView : public PlaceholderPage
{
    Q_OBJECT

public:
    explicit FirView(QWidget *parent = nullptr);

    void setChannel(TypeNumCH channel);

public slots:
    // The response page's answer to one sigFirSave.
    void onFirSaveResult(const QString &path, bool ok);

signals:
    void sigDataChange(QString key, MessageCtl msg);
    // Export: write the coefficient text file at this path.
    void sigFirSave(QString path);
};

#pragma once

#include "core/messagectl.h"
#include "pages/placeholderpage.h"

// Placeholder until the page is built; keeps the operations the main window uses.
class FirGraphView : public PlaceholderPage
{
    Q_OBJECT

public:
    explicit FirGraphView(QWidget *parent = nullptr);

    void setChannel(TypeNumCH channel);

public slots:
    void onMessageHandle(const QString &send, const MessageCtl &msg);
    // Writes the coefficient text file of an export; answers with sigFirSaveResult.
    void onFirSave(const QString &path);

signals:
    void sigFirSaveResult(QString path, bool ok);
};

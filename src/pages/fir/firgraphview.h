#pragma once

#include "core/messagectl.h"
#include "core/typenumch.h"

#include <QWidget>

class DFirDrawView;
class QVBoxLayout;

// The FIR response of one output: flat for bypass, the designed filter for
// the filter types, or a coefficient table for "External filter". Follows
// the FIR page's messages and writes the coefficient files of an export.
class FirGraphView : public QWidget
{
    Q_OBJECT

public:
    explicit FirGraphView(QWidget *parent = nullptr);

    // Stores the channel (inputs too) and draws it when it is an output:
    // the plot's floor and the curve of its record.
    void setChannel(TypeNumCH channel);
    TypeNumCH shownChannel() const { return m_channel; }
    DFirDrawView *responseView() const { return m_view; }

public slots:
    void onMessageHandle(const QString &send, const MessageCtl &msg);
    // Writes one coefficient text file of an export (the shown output's own
    // filter from its record, FirExport::text) and answers with
    // sigFirSaveResult.
    void onFirSave(const QString &path);

signals:
    void sigFirSaveResult(QString path, bool ok);

private:
    void drawChannel();
    void showFloor(int floorDb);
    // Flat index of the shown channel, or -1 when it is not an output.
    int outputRecord() const;

    QVBoxLayout *m_layout = nullptr;
    DFirDrawView *m_view = nullptr;
    TypeNumCH m_channel{0, 0};
};

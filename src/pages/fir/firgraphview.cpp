#include "pages/fir/firgraphview.h"

FirGraphView::FirGraphView(QWidget *parent) : PlaceholderPage(QStringLiteral("FirGraphView"), parent) {}

void FirGraphView::setChannel(TypeNumCH channel)
{
    showChannel(channel);
}

void FirGraphView::onMessageHandle(const QString &, const MessageCtl &) {}

void FirGraphView::onFirSave(const QString &path)
{
    emit sigFirSaveResult(path, false);
}

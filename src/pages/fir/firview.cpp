#include "pages/fir/firview.h"

FirView::FirView(QWidget *parent) : PlaceholderPage(QStringLiteral("FirView"), parent) {}

void FirView::setChannel(TypeNumCH channel)
{
    showChannel(channel);
}

void FirView::onFirSaveResult(const QString &, bool) {}

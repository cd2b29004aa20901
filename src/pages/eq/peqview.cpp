#include "pages/eq/peqview.h"

PeqView::PeqView(QWidget *parent) : PlaceholderPage(QStringLiteral("PeqView"), parent) {}

void PeqView::setChannel(TypeNumCH channel)
{
    showChannel(channel);
}

void PeqView::updateLinkButtons() {}
void PeqView::onMessageHandle(const QString &, const MessageCtl &) {}

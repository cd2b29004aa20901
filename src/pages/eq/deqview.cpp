#include "pages/eq/deqview.h"

DeqView::DeqView(QWidget *parent) : PlaceholderPage(QStringLiteral("DeqView"), parent) {}

void DeqView::setChannel(TypeNumCH channel)
{
    showChannel(channel);
}

void DeqView::updateLinkButtons() {}
void DeqView::onMessageHandle(const QString &, const MessageCtl &) {}
void DeqView::onDeq_ButtonObj(int) {}

#include "pages/eq/geqview.h"

GeqView::GeqView(QWidget *parent) : PlaceholderPage(QStringLiteral("GeqView"), parent) {}

void GeqView::setChannel(TypeNumCH channel)
{
    showChannel(channel);
}

void GeqView::updateLinkButtons() {}
void GeqView::onMessageHandle(const QString &, const MessageCtl &) {}

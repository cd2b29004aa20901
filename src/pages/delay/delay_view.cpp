#include "pages/delay/delay_view.h"

Delay_View::Delay_View(QWidget *parent) : PlaceholderPage(QStringLiteral("Delay_View"), parent) {}

void Delay_View::refreshAll()
{
    showNote(QStringLiteral("refreshed"));
}

void Delay_View::refreshLinkButtons() {}
void Delay_View::onMessageHandle(const QString &, const MessageCtl &) {}

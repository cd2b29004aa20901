#include "pages/gain/gain_view.h"

Gain_View::Gain_View(QWidget *parent) : PlaceholderPage(QStringLiteral("Gain_View"), parent) {}

void Gain_View::refreshAll()
{
    showNote(QStringLiteral("refreshed"));
}

void Gain_View::refreshLinkButtons() {}
void Gain_View::onLevelChange() {}
void Gain_View::onMessageHandle(const QString &, const MessageCtl &) {}

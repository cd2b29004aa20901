#include "pages/dynamics/comp_gate_view.h"

Comp_Gate_View::Comp_Gate_View(QWidget *parent) : PlaceholderPage(QStringLiteral("Comp_Gate_View"), parent) {}

void Comp_Gate_View::refreshAll()
{
    showNote(QStringLiteral("refreshed"));
}

void Comp_Gate_View::updateGainReduction() {}

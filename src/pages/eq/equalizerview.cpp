#include "pages/eq/equalizerview.h"

EqualizerView::EqualizerView(QWidget *parent) : PlaceholderPage(QStringLiteral("EqualizerView"), parent) {}

void EqualizerView::setEqMode(int mode)
{
    m_mode = mode;
}

void EqualizerView::setChannel(TypeNumCH channel)
{
    showChannel(channel);
}

void EqualizerView::onMessageHandle(const QString &, const MessageCtl &) {}
void EqualizerView::onSetDEQ_Gain() {}
void EqualizerView::onDot_ButtonObj(int) {}

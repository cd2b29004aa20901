#include "dialogs/signalgenview.h"

SignalGenView::SignalGenView(QWidget *parent) : PlaceholderDialog(QStringLiteral("SignalGenView"), parent) {}

void SignalGenView::refresh()
{
    noteRefresh();
}

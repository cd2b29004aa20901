#include "dialogs/linkview.h"

LinkView::LinkView(QWidget *parent) : PlaceholderDialog(QStringLiteral("LinkView"), parent) {}

void LinkView::refresh()
{
    noteRefresh();
}

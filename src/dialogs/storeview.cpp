#include "dialogs/storeview.h"

StoreView::StoreView(QWidget *parent) : PlaceholderDialog(QStringLiteral("StoreView"), parent) {}

void StoreView::refreshList()
{
    noteRefresh();
}

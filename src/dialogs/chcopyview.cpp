#include "dialogs/chcopyview.h"

ChCopyView::ChCopyView(QWidget *parent) : PlaceholderDialog(QStringLiteral("ChCopyView"), parent) {}

void ChCopyView::refresh()
{
    noteRefresh();
}

#include "dialogs/userpresetview.h"

UserPresetView::UserPresetView(QWidget *parent) : PlaceholderDialog(QStringLiteral("UserPresetView"), parent) {}

void UserPresetView::refreshList()
{
    noteRefresh();
}

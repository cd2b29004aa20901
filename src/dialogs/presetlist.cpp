/*
 * Fills and renames list entries through one shared setter, so both paths set the tool tip too.
 */
#include "dialogs/presetlist.h"

#include <QListWidget>

namespace PresetList {

void addEntry(QListWidget *list, const QString &text)
{
    auto *item = new QListWidgetItem;
    setEntryText(item, text);
    list->addItem(item);
}

void setEntryText(QListWidgetItem *item, const QString &text)
{
    item->setText(text);
    item->setToolTip(text);
}

}  // namespace PresetList

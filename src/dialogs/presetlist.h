#pragma once

#include <QString>

class QListWidget;
class QListWidgetItem;

// Entries of the preset lists carry their text also as their tool tip: a
// long name of wide characters does not fit the list's width.
namespace PresetList {

void addEntry(QListWidget *list, const QString &text);
void setEntryText(QListWidgetItem *item, const QString &text);

}  // namespace PresetList

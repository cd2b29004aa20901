/*
 * Reports keyboard choices by comparing the selected current row before and after QListWidget
 * handles the key.
 */
#include "widgets/choicelist.h"

#include <QKeyEvent>

ChoiceList::ChoiceList(QWidget *parent) : QListWidget(parent) {}

QListWidgetItem *ChoiceList::chosenItem() const
{
    QListWidgetItem *item = currentItem();
    // The current row can be unselected, so both are checked.
    return item && item->isSelected() ? item : nullptr;
}

void ChoiceList::keyPressEvent(QKeyEvent *event)
{
    // Must be read before the base class moves the selection.
    QListWidgetItem *before = chosenItem();
    const bool space = event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier && !event->isAutoRepeat();
    QListWidget::keyPressEvent(event);
    QListWidgetItem *after = chosenItem();
    if (after && (after != before || space))
        emit sigChosenByKey(after);
}

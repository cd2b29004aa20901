#include "widgets/fieldcommit.h"

#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QScopedValueRollback>

void finishFieldEdit(QLineEdit *field, bool &busy, const std::function<void(const QString &)> &commit)
{
    if (busy)
        return;
    QScopedValueRollback<bool> guard(busy, true);
    if (field->isModified()) {
        field->setModified(false);
        commit(field->text());
    }
    field->clearFocus();
}

void dropUnfinishedEdits(QWidget *owner)
{
    // A spin box reports its value as well as the end of editing when the
    // focus leaves it; its own line edit is found among the line edits.
    for (QLineEdit *field : owner->findChildren<QLineEdit *>())
        field->blockSignals(true);
    for (QAbstractSpinBox *box : owner->findChildren<QAbstractSpinBox *>())
        box->blockSignals(true);
}

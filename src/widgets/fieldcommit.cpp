#include "widgets/fieldcommit.h"

#include "widgets/valuefieldwatch.h"

#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QSpinBox>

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

void watchValueFields(QWidget *owner)
{
    ValueFieldWatch &watch = ValueFieldWatch::instance();
    QList<QWidget *> fields;
    if (qobject_cast<QLineEdit *>(owner) || qobject_cast<QSpinBox *>(owner) || qobject_cast<QDoubleSpinBox *>(owner))
        fields << owner;
    for (QLineEdit *field : owner->findChildren<QLineEdit *>()) {
        if (!qobject_cast<QAbstractSpinBox *>(field->parentWidget()))  // a spin box's own is the box's
            fields << field;
    }
    for (QSpinBox *box : owner->findChildren<QSpinBox *>())
        fields << box;
    for (QDoubleSpinBox *box : owner->findChildren<QDoubleSpinBox *>())
        fields << box;
    for (QWidget *field : qAsConst(fields))
        watch.watch(field);
}

void leaveFieldEditsOpen(QWidget *control)
{
    ValueFieldWatch::instance().leaveOpen(control);
}

/*
 * Commits a changed field and drops its focus, holding the busy flag until both are done.
 */
#include "pages/fieldcommit.h"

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

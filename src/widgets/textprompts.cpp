/*
 * Asks the user for one line of text, or lets an installed hook answer instead. The hook lives in
 * a function-local static, so it is shared by all callers and stays until replaced.
 */
#include "widgets/textprompts.h"

#include "widgets/widgetslogging.h"

#include <QInputDialog>
#include <QLineEdit>

namespace {
TextPrompts::Hook &hook()
{
    static TextPrompts::Hook h;
    return h;
}
}

QString TextPrompts::getText(const Request &request, bool *accepted)
{
    if (hook())
        return hook()(request, accepted);
    QInputDialog dialog(request.parent);
    dialog.setWindowFlags(dialog.windowFlags() & ~Qt::WindowContextHelpButtonHint);
    dialog.setWindowTitle(request.title);
    dialog.setLabelText(request.label);
    dialog.setTextValue(request.text);
    if (auto *edit = dialog.findChild<QLineEdit *>()) {
        // Set after the text, so a longer initial text is cut to the limit as well.
        if (request.maxLength > 0)
            edit->setMaxLength(request.maxLength);
    } else {
        qCDebug(lcPrompts) << "noLineEdit";
    }
    const bool ok = dialog.exec() == QDialog::Accepted;
    if (accepted)
        *accepted = ok;
    // Cancelling and accepting an empty field both answer an empty text; only *accepted tells them
    // apart.
    return ok ? dialog.textValue() : QString();
}

void TextPrompts::setHookForTests(Hook h)
{
    hook() = std::move(h);
}

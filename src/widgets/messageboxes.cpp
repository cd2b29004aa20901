#include "widgets/messageboxes.h"

namespace {
MessageBoxes::Hook &hook()
{
    static MessageBoxes::Hook h;
    return h;
}
}

QMessageBox::StandardButton MessageBoxes::information(QWidget *parent, const QString &title,
                                                      const QString &text,
                                                      QMessageBox::StandardButtons buttons,
                                                      QMessageBox::StandardButton defaultButton)
{
    Request request;
    request.icon = QMessageBox::Information;
    request.parent = parent;
    request.title = title;
    request.text = text;
    request.buttons = buttons;
    request.defaultButton = defaultButton;
    return show(request);
}

QMessageBox::StandardButton MessageBoxes::warning(QWidget *parent, const QString &title,
                                                  const QString &text)
{
    Request request;
    request.icon = QMessageBox::Warning;
    request.parent = parent;
    request.title = title;
    request.text = text;
    return show(request);
}

void MessageBoxes::setHookForTests(Hook h)
{
    hook() = std::move(h);
}

QMessageBox::StandardButton MessageBoxes::show(const Request &request)
{
    if (hook())
        return hook()(request);
    QMessageBox box(request.icon, request.title, request.text, request.buttons, request.parent);
    if (request.defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(request.defaultButton);
    return QMessageBox::StandardButton(box.exec());
}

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
                                                      QMessageBox::StandardButtons buttons)
{
    Request request;
    request.icon = QMessageBox::Information;
    request.parent = parent;
    request.title = title;
    request.text = text;
    request.buttons = buttons;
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
    return QMessageBox::StandardButton(box.exec());
}

#include "widgets/messageboxes.h"

#include <QApplication>
#include <QPointer>

namespace {
MessageBoxes::Hook &hook()
{
    static MessageBoxes::Hook h;
    return h;
}

void setUp(QMessageBox &box, const MessageBoxes::Request &request)
{
    box.setIcon(request.icon);
    box.setWindowTitle(request.title);
    box.setText(request.text);
    box.setStandardButtons(request.buttons);
    if (request.defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(request.defaultButton);
}

// What a real box does to the focus, without a modal loop: while the hook
// answers, the box is the active window and holds the focus (a field being
// typed in loses it and ends its edit, as it does for the user); once the
// box is gone, the window that was active gets the focus back, as the window
// system gives it back to the box's owner. The box is never put on screen,
// so no activation of the window system arrives after it is gone.
QMessageBox::StandardButton answerWhileShown(const MessageBoxes::Request &request)
{
    const QPointer<QWidget> previous = QApplication::activeWindow();
    // Goes with its parent, should the hook delete that.
    const QPointer<QMessageBox> box = new QMessageBox(request.parent);
    setUp(*box, request);
    box->setAttribute(Qt::WA_DontShowOnScreen);
    box->setWindowModality(Qt::ApplicationModal);
    box->show();
    QApplication::setActiveWindow(box);
    const QMessageBox::StandardButton answer = hook()(request);
    delete box;
    QApplication::setActiveWindow(previous);
    return answer;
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
        return answerWhileShown(request);
    QMessageBox box(request.parent);
    setUp(box, request);
    return QMessageBox::StandardButton(box.exec());
}

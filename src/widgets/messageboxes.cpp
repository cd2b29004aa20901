#include "widgets/messageboxes.h"

#include <QApplication>
#include <QPointer>

namespace {
MessageBoxes::Hook &hook()
{
    static MessageBoxes::Hook h;
    return h;
}

// The boxes open now: the program goes on while one waits for the user.
int &openBoxes()
{
    static int open = 0;
    return open;
}

struct Waiting
{
    MessageBoxes::Request request;
    QPointer<QWidget> parent;
};

// The boxes that only tell something, asked while another was open.
QList<Waiting> &waiting()
{
    static QList<Waiting> boxes;
    return boxes;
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
    // Shown at once, a box that only tells something would open over the
    // one open now, both centred on the same window, and hide its text: it
    // waits until that one is closed. A question is answered at once.
    if (openBoxes() > 0 && request.buttons == QMessageBox::Ok) {
        waiting().append({request, request.parent});
        return QMessageBox::Ok;
    }
    const QMessageBox::StandardButton answer = present(request);
    while (openBoxes() == 0 && !waiting().isEmpty()) {
        Waiting next = waiting().takeFirst();
        if (!next.parent)  // its window went meanwhile
            next.request.parent = nullptr;
        present(next.request);
    }
    return answer;
}

QMessageBox::StandardButton MessageBoxes::present(const Request &request)
{
    ++openBoxes();
    QMessageBox::StandardButton answer;
    if (hook()) {
        answer = answerWhileShown(request);
    } else {
        QMessageBox box(request.parent);
        setUp(box, request);
        answer = QMessageBox::StandardButton(box.exec());
    }
    --openBoxes();
    return answer;
}

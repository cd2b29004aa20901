#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>

class QWidget;

// Every message box of the program goes through here, so that tests can
// answer them without a modal loop. The boxes never stack: one that only
// tells something (OK alone), asked while another is open, opens once that
// one is closed; whoever asked for it goes on meanwhile, answered OK.
class MessageBoxes
{
public:
    struct Request
    {
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QWidget *parent = nullptr;
        QString title;
        QString text;
        QMessageBox::StandardButtons buttons = QMessageBox::Ok;
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    };

    // An information box with the given buttons (OK alone by default) and
    // default button; answers the button that closed it.
    static QMessageBox::StandardButton information(QWidget *parent, const QString &title,
                                                   const QString &text,
                                                   QMessageBox::StandardButtons buttons
                                                   = QMessageBox::Ok,
                                                   QMessageBox::StandardButton defaultButton
                                                   = QMessageBox::NoButton);

    // A warning box with one OK button.
    static QMessageBox::StandardButton warning(QWidget *parent, const QString &title,
                                               const QString &text);

    // Test seam, not for users: the hook answers each request in place of the
    // box's modal loop. The box is still shown, off screen, and takes the focus
    // while the hook answers, as a real one does; the window that was active
    // gets it back afterwards. An empty function brings the real boxes back.
    using Hook = std::function<QMessageBox::StandardButton(const Request &)>;
    static void setHookForTests(Hook hook);

private:
    static QMessageBox::StandardButton show(const Request &request);
    // The box itself: shown until it is answered.
    static QMessageBox::StandardButton present(const Request &request);
};

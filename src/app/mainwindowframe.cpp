// The frameless window's frame (drag and resize bands) and channel renaming.

#include "app/channelnames.h"
#include "app/mainwindow.h"

#include "core/alldata.h"
#include "core/recordaccess.h"
#include "widgets/framehelper.h"
#include "widgets/messageboxes.h"
#include "widgets/textprompts.h"

#include "app/mainwindowforms.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

void MainWindow::mousePressEvent(QMouseEvent *event)
{
    frameHelper->mousePress(event);
}

void MainWindow::mouseReleaseEvent(QMouseEvent *event)
{
    frameHelper->mouseRelease(event);
}

void MainWindow::mouseMoveEvent(QMouseEvent *event)
{
    frameHelper->mouseMove(event);
}

bool MainWindow::nativeEvent(const QByteArray &eventType, void *message, long *result)
{
    if (const std::optional<bool> answer = frameHelper->nativeEvent(eventType, message, result))
        return *answer;
    return QMainWindow::nativeEvent(eventType, message, result);
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    if (busyLabel)
        busyLabel->setGeometry(0, 0, width(), height());
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::MouseButtonDblClick || !ui)
        return QMainWindow::eventFilter(watched, event);
    for (int i = 0; i < 12; ++i) {
        QToolButton *button = channelButton(i);
        if (watched != button)
            continue;
        // A disabled button (the lock, a search) still shows its events to
        // the filter; it renames nothing.
        if (!button->isEnabled())
            return QMainWindow::eventFilter(watched, event);
        renameChannel(i);
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// Asks for a new name until one that a project file keeps whole is given or
// the prompt is cancelled; an empty name keeps the old one. A name of more
// than ten characters is refused; one of more than ten bytes (wide
// characters) is refused and the part that fits is offered. A connected
// device is given every channel's name, so that its next dump brings the new
// one back; without one the name stays in the state model and project files.
bool MainWindow::renameChannel(int index)
{
    QToolButton *button = channelButton(index);
    TextPrompts::Request request;
    request.parent = this;
    request.title = tr("Edit Text");
    request.label = tr("Enter new button text:");
    request.maxLength = ChannelNames::maxCharacters;
    request.text = button->text();
    for (;;) {
        bool accepted = false;
        const QString text = TextPrompts::getText(request, &accepted);
        if (!accepted)
            return false;
        if (text.size() > ChannelNames::maxCharacters) {
            MessageBoxes::warning(this, QStringLiteral("input error"),
                                  QStringLiteral("The number of characters entered cannot exceed 10, please re-enter."));
            request.text = button->text();
            continue;
        }
        if (!ChannelNames::fitsSlot(text)) {
            MessageBoxes::warning(this, QStringLiteral("input error"),
                                  QLabel::tr("The name is too long to be saved, please re-enter."));
            request.text = ChannelNames::fittedToSlot(text);
            continue;
        }
        if (text.isEmpty())
            return false;
        button->setText(text);
        RecordAccess::write(index, &ChannelRecord::name, text);
        sendChannelNames(AllData::connectionCopy());
        return true;
    }
}

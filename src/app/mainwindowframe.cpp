// The frameless window's frame (drag and resize bands) and channel renaming.

#include "app/mainwindow.h"

#include "core/alldata.h"
#include "widgets/framehelper.h"
#include "widgets/messageboxes.h"
#include "widgets/textprompts.h"

#include "ui_mainwindow.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

namespace {
constexpr int maxNameLength = 10;
}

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
        if (watched == channelButton(i)) {
            renameChannel(i);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// Asks for a new name until one of at most ten characters is given or the
// prompt is cancelled; an empty name keeps the old one. Sends nothing: the
// name goes into project files, and the device's next dump overwrites it.
bool MainWindow::renameChannel(int index)
{
    QToolButton *button = channelButton(index);
    TextPrompts::Request request;
    request.parent = this;
    request.title = tr("Edit Text");
    request.label = tr("Enter new button text:");
    request.maxLength = maxNameLength;
    for (;;) {
        request.text = button->text();
        bool accepted = false;
        const QString text = TextPrompts::getText(request, &accepted);
        if (!accepted)
            return false;
        if (text.size() <= maxNameLength) {
            if (text.isEmpty())
                return false;
            button->setText(text);
            AllData::Guard guard;
            AllData::channels[index].name = text;
            return true;
        }
        MessageBoxes::warning(this, QStringLiteral("input error"),
                              QStringLiteral("The number of characters entered cannot exceed 10, please re-enter."));
    }
}

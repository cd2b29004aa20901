/*
 * Lets the user pick a stored preset and asks the device to load it. refreshList() fills the list
 * from the state model; Select then writes the chosen row back to the model, sends the request and
 * closes the dialog. The message itself does not carry the row, so the model must be written
 * before the signal is emitted.
 */
#include "dialogs/userpresetview.h"

#include "ui_userpresetview.h"

#include "core/alldata.h"
#include "core/commandids.h"
#include "core/globalaccess.h"
#include "dialogs/devicerequired.h"
#include "dialogs/presetentries.h"
#include "dialogs/presetlist.h"
#include "widgets/dialogkeys.h"
#include "widgets/framehelper.h"

#include <QCoreApplication>
#include <QEvent>

using PresetList::addEntry;

namespace {
constexpr int loadValue = 1;  // the load request's sub-selector; the row is currentMode
}

UserPresetView::UserPresetView(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::UserPresetView)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);
    setAttribute(Qt::WA_ShowModal);
    frame = new FrameHelper(this);
    auto *keys = new DialogKeys(this, ui->toolButton_close);
    // Return pressed in the list acts as the Select button, so keyboard and mouse take the same
    // path with the same checks.
    keys->pressOnReturn(ui->listWidget, ui->pushButton_select);
}

// Defined here and not in the header, because deleting the ui object needs its complete type,
// which the header only declares.
UserPresetView::~UserPresetView() = default;

void UserPresetView::refreshList()
{
    const GlobalAccess::Presets presets = GlobalAccess::presets();
    const int row = presets.currentMode;
    ui->listWidget->clear();
    // The list row is also the index into the preset names, so entries must stay in this order:
    // chosenRow() returns that index unchanged.
    for (int r = 0; r < PresetEntries::loadRows; ++r)
        addEntry(ui->listWidget, PresetEntries::entryText(r, presets.names[size_t(r)]));
    // A row beyond the list (reported by the device) leaves none current.
    ui->listWidget->setCurrentRow(row < PresetEntries::loadRows ? row : -1);
}

int UserPresetView::chosenRow() const
{
    // Keyboard focus can make a row current without selecting it; only a
    // row the list shows as chosen counts.
    QListWidgetItem *item = ui->listWidget->currentItem();
    // currentItem() is null when no row is current, for instance after a refresh with a row beyond
    // the list.
    return item && item->isSelected() ? ui->listWidget->row(item) : -1;
}

void UserPresetView::on_pushButton_select_clicked()
{
    const int row = chosenRow();
    // Without a chosen row nothing is written or sent and the dialog stays open.
    if (row < 0)
        return;
    if (DeviceRequired::refused(this))
        return;  // no device would load it: no preset becomes the current one
    // For row 4, currentMode becomes 4 while the message below carries loadValue, 1. Sending first
    // would announce the request with the previous row still in the model.
    GlobalAccess::editPresets([row](GlobalAccess::Presets &presets) { presets.currentMode = row; });
    sendData(CMD_SELECT_PRESET, loadValue);
    close();
}

void UserPresetView::on_listWidget_itemClicked(QListWidgetItem *)
{
    // Clicking only selects the entry.
}

void UserPresetView::on_toolButton_close_clicked()
{
    close();
}

void UserPresetView::sendData(quint16 command, int value)
{
    MessageCtl msg;
    msg.command = command;
    msg.value = value;
    emit sigDataChange(QStringLiteral("UI_LODAMODE"), msg);
}

void UserPresetView::mousePressEvent(QMouseEvent *event)
{
    frame->mousePress(event);
}

void UserPresetView::mouseReleaseEvent(QMouseEvent *event)
{
    frame->mouseRelease(event);
}

void UserPresetView::mouseMoveEvent(QMouseEvent *event)
{
    frame->mouseMove(event);
}

bool UserPresetView::nativeEvent(const QByteArray &eventType, void *message, long *result)
{
    // A contained false also ends the handling here; only an empty result passes the event on to
    // Qt.
    if (const std::optional<bool> handled = frame->nativeEvent(eventType, message, result))
        return *handled;
    return QWidget::nativeEvent(eventType, message, result);
}

// The list entries are left alone; their texts are built in refreshList().
void UserPresetView::retranslateCaptions()
{
    ui->label_title->setText(QCoreApplication::translate("QLabel", "Select Preset"));
    ui->label->setText(QCoreApplication::translate("QLabel", "Preset Name:"));
    ui->pushButton_select->setText(QCoreApplication::translate("QLabel", "Select"));
}

void UserPresetView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateCaptions();
    QWidget::changeEvent(event);
}

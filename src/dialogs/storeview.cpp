#include "dialogs/storeview.h"

#include "ui_storeview.h"

#include "core/alldata.h"
#include "core/commandids.h"
#include "core/globalaccess.h"
#include "dialogs/devicerequired.h"
#include "dialogs/presetentries.h"
#include "dialogs/presetlist.h"
#include "dialogs/presetnamevalidator.h"
#include "widgets/choicelist.h"
#include "widgets/dialogkeys.h"
#include "widgets/framehelper.h"
#include "widgets/messageboxes.h"

#include <QCoreApplication>
#include <QEvent>

using PresetList::addEntry;
using PresetList::setEntryText;

StoreView::StoreView(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::StoreView)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);
    setAttribute(Qt::WA_ShowModal);
    frame = new FrameHelper(this);
    auto *keys = new DialogKeys(this, ui->toolButton_close);
    keys->pressOnReturn(ui->lineEdit_name, ui->pushButton_setting);
    // A row chosen with the keyboard fills the name as a click on it does.
    connect(ui->listWidget, &ChoiceList::sigChosenByKey, this, &StoreView::on_listWidget_itemClicked);

    // Typed and pasted text never makes the field hold more than the slot
    // prefix and the name as far as it is kept; the length also bounds text
    // set by code.
    nameValidator = new PresetNameValidator(ui->lineEdit_name, [this] {
        const int row = ready ? chosenRow() : -1;
        return row >= 0 ? PresetEntries::prefix(row) : QString();
    });
    ui->lineEdit_name->setMaxLength(PresetEntries::fieldLimit);
}

StoreView::~StoreView()
{
    // The field outlives this part of the dialog and may still ask its
    // validator (it loses the focus as the dialog goes): the validator asks
    // the dialog for the chosen row.
    delete nameValidator;
}

void StoreView::refreshList()
{
    ready = false;
    const GlobalAccess::Presets presets = GlobalAccess::presets();
    ui->listWidget->clear();
    for (int r = 0; r < PresetEntries::storeRows; ++r)
        addEntry(ui->listWidget, PresetEntries::entryText(r, presets.names[size_t(r)]));
    ui->listWidget->setCurrentRow(presets.storeRow);
    ui->lineEdit_name->clear();
    ready = true;
}

int StoreView::chosenRow() const
{
    // Keyboard focus can make a row current without selecting it; only a
    // row the list shows as chosen counts.
    QListWidgetItem *item = ui->listWidget->currentItem();
    return item && item->isSelected() ? ui->listWidget->row(item) : -1;
}

void StoreView::on_listWidget_itemClicked(QListWidgetItem *item)
{
    if (item)
        nameValidator->fill(PresetEntries::fieldTextOfEntry(item->text()));
}

void StoreView::on_pushButton_setting_clicked()
{
    const int row = chosenRow();
    if (row < 0) {
        MessageBoxes::information(this, windowTitle(), QCoreApplication::translate("QLabel", "请先选中模式！"));
        return;
    }
    const QString text = ui->lineEdit_name->text();
    if (text.isEmpty())
        return;
    if (DeviceRequired::refused(this))
        return;  // no device would save it: the name and the dialog stay as they are
    const QString name = PresetEntries::storedName(text);
    GlobalAccess::editPresets([row, &name](GlobalAccess::Presets &presets) {
        presets.names[size_t(row)] = name;
        presets.storeRow = row;
    });
    setEntryText(ui->listWidget->item(row), PresetEntries::entryText(row, name));
    sendData(CMD_SAVE_PRESET, row);
    MessageBoxes::information(this, windowTitle(), QCoreApplication::translate("QLabel", "模式保存成功！"));
    close();
}

void StoreView::on_pushButton_cancel_clicked()
{
    close();
}

void StoreView::on_toolButton_close_clicked()
{
    close();
}

void StoreView::sendData(quint16 command, int value)
{
    MessageCtl msg;
    msg.command = command;
    msg.value = value;
    emit sigDataChange(QStringLiteral("UI_CALL_MODE"), msg);
}

void StoreView::mousePressEvent(QMouseEvent *event)
{
    frame->mousePress(event);
}

void StoreView::mouseReleaseEvent(QMouseEvent *event)
{
    frame->mouseRelease(event);
}

void StoreView::mouseMoveEvent(QMouseEvent *event)
{
    frame->mouseMove(event);
}

bool StoreView::nativeEvent(const QByteArray &eventType, void *message, long *result)
{
    if (const std::optional<bool> handled = frame->nativeEvent(eventType, message, result))
        return *handled;
    return QWidget::nativeEvent(eventType, message, result);
}

void StoreView::retranslateCaptions()
{
    ui->label_title->setText(QCoreApplication::translate("QLabel", "Store To Device"));
    ui->label_name1->setText(QCoreApplication::translate("QLabel", "Preset Name:"));
    ui->label_name2->setText(QCoreApplication::translate("QLabel", "Preset Name:"));
    ui->pushButton_setting->setText(QCoreApplication::translate("QLabel", "Setting"));
    ui->pushButton_cancel->setText(QCoreApplication::translate("QLabel", "Cancel"));
}

void StoreView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateCaptions();
    QWidget::changeEvent(event);
}

/*
 * Lets the user pick a source and a target channel per direction and copies one onto the other
 * through ChannelCopy. refresh() builds the name lists and boxes for the identified model; a
 * source change rebuilds that direction's targets, so the source itself is not offered. A box
 * index is used directly as an index into its name list, so both must change together. A Copy
 * button leads to copyRow(), which edits the state model, emits the report and closes the window.
 * The updating flag keeps the boxes' own signals from re-entering this while code fills them.
 */
#include "dialogs/chcopyview.h"

#include "core/alldata.h"
#include "dialogs/channelcopy.h"
#include "dialogs/dialogslogging.h"
#include "ui_chcopyview.h"
#include "widgets/dialogkeys.h"
#include "widgets/framehelper.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>

using ChannelCopy::Direction;

ChCopyView::ChCopyView(QWidget *parent) : QWidget(parent), ui(new Ui::ChCopyView)
{
    // setupUi also connects the on_<object>_<signal> slots by name, so renaming a widget or a slot
    // breaks its connection without a compile error.
    ui->setupUi(this);
    // Qt::Window makes this a top-level window even when it has a parent; without it the dialog
    // would be drawn inside the parent.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);
    // Makes a plain show() modal, with no exec() needed.
    setAttribute(Qt::WA_ShowModal);
    frame = new FrameHelper(this);
    new DialogKeys(this, ui->toolButton_close);
    if (AllData::deviceIdentified())
        refresh();
}

ChCopyView::~ChCopyView()
{
    // ui holds only pointers; the widgets themselves are children of this window and go with
    // QWidget's destructor.
    delete ui;
}

void ChCopyView::refresh()
{
    // Clearing a box and adding its first entry both emit currentIndexChanged. Without the flag
    // the source slots would run fillTargets against half-built lists and reset the flag before
    // this method is done.
    updating = true;
    inSourceNames.clear();
    outSourceNames.clear();
    inTargetNames.clear();
    outTargetNames.clear();
    ui->comboBox_In_Copy->clear();
    ui->comboBox_Out_Copy->clear();
    ui->comboBox_In_CopyTo->clear();
    ui->comboBox_Out_CopyTo->clear();
    const std::optional<int> identified = AllData::identifiedOutputCount();
    qCDebug(lcCopyDialog) << "model outputs" << identified.value_or(-1);
    if (!identified) {
        updating = false;  // the boxes stay empty until a model is known
        return;
    }
    const int outputs = *identified;
    inSourceNames = ChannelCopy::channelNames(Direction::Inputs, outputs);
    outSourceNames = ChannelCopy::channelNames(Direction::Outputs, outputs);
    // channelNames gives an empty list for a model it does not know, and first() must not be
    // called on one.
    if (!inSourceNames.isEmpty())
        inTargetNames = ChannelCopy::targetNames(Direction::Inputs, outputs, inSourceNames.first());
    if (!outSourceNames.isEmpty())
        outTargetNames = ChannelCopy::targetNames(Direction::Outputs, outputs, outSourceNames.first());
    // The first entry added to an empty box becomes current, which matches the target lists built
    // above for the first source.
    ui->comboBox_In_Copy->addItems(inSourceNames);
    ui->comboBox_Out_Copy->addItems(outSourceNames);
    ui->comboBox_In_CopyTo->addItems(inTargetNames);
    ui->comboBox_Out_CopyTo->addItems(outTargetNames);
    updating = false;
}

namespace {

// Rebuilds one direction's target list and box for the source at
// `sourceIndex`, the first remaining channel current; false when the model,
// the source index or the target index does not allow it.
bool fillTargets(Direction direction, const QStringList &sources, int sourceIndex, int targetIndex,
                 QStringList &targets, QComboBox *targetBox)
{
    const std::optional<int> identified = AllData::identifiedOutputCount();
    if (!identified)
        return false;
    const int outputs = *identified;
    // A target index of -1 passes, so an empty target box does not stop the rebuild. On a refusal
    // neither the list nor the box has been touched, and they still agree.
    if (ChannelCopy::channelNames(direction, outputs).isEmpty() || sourceIndex < 0
        || sourceIndex >= sources.size() || targetIndex >= targets.size())
        return false;
    // The list is replaced before the box, and in the same order: with "Out1" as source entry 0 is
    // "Out2", with "Out2" it is "Out1".
    targets = ChannelCopy::targetNames(direction, outputs, sources.at(sourceIndex));
    targetBox->clear();
    targetBox->addItems(targets);
    targetBox->setCurrentIndex(targets.isEmpty() ? -1 : 0);
    return true;
}

}  // namespace

void ChCopyView::fillInTargets(int sourceIndex, int targetIndex)
{
    // The flag is dropped again even when fillTargets refuses, so later source changes are still
    // handled.
    updating = true;
    fillTargets(Direction::Inputs, inSourceNames, sourceIndex, targetIndex, inTargetNames, ui->comboBox_In_CopyTo);
    updating = false;
}

void ChCopyView::fillOutTargets(int sourceIndex, int targetIndex)
{
    updating = true;
    fillTargets(Direction::Outputs, outSourceNames, sourceIndex, targetIndex, outTargetNames,
                ui->comboBox_Out_CopyTo);
    updating = false;
}

void ChCopyView::on_comboBox_In_Copy_currentIndexChanged(int)
{
    if (!updating)
        fillInTargets(ui->comboBox_In_Copy->currentIndex(), ui->comboBox_In_CopyTo->currentIndex());
}

// A new target needs no work here: the copy reads the box's current index when its button is
// clicked.
void ChCopyView::on_comboBox_In_CopyTo_currentIndexChanged(int) {}

void ChCopyView::on_comboBox_Out_Copy_currentIndexChanged(int)
{
    if (!updating)
        fillOutTargets(ui->comboBox_Out_Copy->currentIndex(), ui->comboBox_Out_CopyTo->currentIndex());
}

void ChCopyView::on_comboBox_Out_CopyTo_currentIndexChanged(int) {}

void ChCopyView::on_toolButton_InCopy_clicked()
{
    // The result is not needed: a refused copy sends nothing and leaves the dialog open.
    copyRow(inSourceNames, ui->comboBox_In_Copy->currentIndex(), inTargetNames,
            ui->comboBox_In_CopyTo->currentIndex());
}

void ChCopyView::on_toolButton_OutCopy_clicked()
{
    copyRow(outSourceNames, ui->comboBox_Out_Copy->currentIndex(), outTargetNames,
            ui->comboBox_Out_CopyTo->currentIndex());
}

bool ChCopyView::copyRow(const QStringList &sources, int sourceIndex, const QStringList &targets, int targetIndex)
{
    // Before the model is known the boxes are empty: there is nothing to copy.
    if (sourceIndex < 0 || sourceIndex >= sources.size() || targetIndex < 0 || targetIndex >= targets.size())
        return false;
    // channelFromName leaves an address alone when the name is unknown. Both names come from
    // ChannelCopy's own lists, which keeps that case out.
    TypeNumCH source;
    TypeNumCH target;
    ChannelCopy::channelFromName(source, sources.at(sourceIndex));
    ChannelCopy::channelFromName(target, targets.at(targetIndex));
    // The copy must come before the report: a directly connected receiver runs inside the emit and
    // would otherwise read the old records.
    copyChannel(source, target);
    sendCopy(CMD_BULK, 0);
    close();
    return true;
}

void ChCopyView::copyChannel(TypeNumCH source, TypeNumCH target)
{
    ChannelCopy::copyChannel(source, target);
}

void ChCopyView::sendCopy(int command, int value)
{
    MessageCtl msg;
    msg.command = quint16(command);
    msg.value = value;
    emit sigDataChange(QStringLiteral("UI_COPY"), msg);
}

void ChCopyView::on_toolButton_close_clicked()
{
    close();
}

void ChCopyView::on_pushButton_cancel_clicked()
{
    close();
}

void ChCopyView::mousePressEvent(QMouseEvent *event)
{
    // The mouse handlers pass the event to the frame helper alone; QWidget's versions are not
    // called.
    frame->mousePress(event);
}

void ChCopyView::mouseReleaseEvent(QMouseEvent *event)
{
    frame->mouseRelease(event);
}

void ChCopyView::mouseMoveEvent(QMouseEvent *event)
{
    frame->mouseMove(event);
}

bool ChCopyView::nativeEvent(const QByteArray &eventType, void *message, long *result)
{
    // The condition tests whether the helper gave an answer, not what it was: a contained false is
    // returned as it is, and QWidget gets the message only when there is no answer.
    if (const std::optional<bool> handled = frame->nativeEvent(eventType, message, result))
        return *handled;
    return QWidget::nativeEvent(eventType, message, result);
}

// Captions set in code are translated in the context "QLabel".
void ChCopyView::retranslate()
{
    ui->label_title->setText(QCoreApplication::translate("QLabel", "Channle Copy"));
    ui->groupBox_In->setTitle(QCoreApplication::translate("QLabel", "In"));
    ui->groupBox_Out->setTitle(QCoreApplication::translate("QLabel", "Out"));
    ui->toolButton_InCopy->setText(QCoreApplication::translate("QLabel", "Copy"));
    ui->toolButton_OutCopy->setText(QCoreApplication::translate("QLabel", "Copy"));
    ui->pushButton_cancel->setText(QCoreApplication::translate("QLabel", "Cancel"));
}

void ChCopyView::changeEvent(QEvent *event)
{
    // Qt sends LanguageChange when a translator is installed or removed; the base class still gets
    // the event afterwards.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

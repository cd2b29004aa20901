#pragma once

#include "core/messagectl.h"

#include <QStringList>
#include <QWidget>

class FrameHelper;
class QEvent;
class QMouseEvent;

namespace Ui {
class ChCopyView;
}

// The channel copy dialog: copies every setting of one channel onto another
// channel of the same direction, or onto every member of the target's link
// group, in the state model, then reports "UI_COPY" (command 5, value 0),
// on which the controller writes the whole state to the device. Without a
// device the copy is the state model's alone, as any page's edit is. A
// frameless, application-modal window that closing only hides.
class ChCopyView : public QWidget
{
    Q_OBJECT

public:
    explicit ChCopyView(QWidget *parent = nullptr);
    ~ChCopyView() override;

    // Rebuilds the four lists and boxes for the identified model; empty boxes
    // while no model is known. Sends nothing.
    void refresh();

signals:
    void sigDataChange(QString key, MessageCtl msg);

private slots:
    void on_toolButton_close_clicked();
    void on_comboBox_In_Copy_currentIndexChanged(int index);
    void on_comboBox_In_CopyTo_currentIndexChanged(int index);
    void on_comboBox_Out_Copy_currentIndexChanged(int index);
    void on_comboBox_Out_CopyTo_currentIndexChanged(int index);
    void on_toolButton_InCopy_clicked();
    void on_toolButton_OutCopy_clicked();
    void on_pushButton_cancel_clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    bool nativeEvent(const QByteArray &eventType, void *message, long *result) override;
    void changeEvent(QEvent *event) override;

private:
    void fillInTargets(int sourceIndex, int targetIndex);
    void fillOutTargets(int sourceIndex, int targetIndex);
    // Copies the row's current source onto its current target and reports
    // it; false (nothing copied, nothing sent) while either box has no
    // current entry or no device is connected.
    bool copyRow(const QStringList &sources, int sourceIndex, const QStringList &targets, int targetIndex);
    void copyChannel(TypeNumCH source, TypeNumCH target);
    void sendCopy(int command, int value);
    void retranslate();

    Ui::ChCopyView *ui;
    FrameHelper *frame;
    QStringList inSourceNames;
    QStringList outSourceNames;
    QStringList inTargetNames;
    QStringList outTargetNames;
    bool updating = false;
};

#pragma once

#include "core/messagectl.h"

#include <QWidget>

#include <memory>

class FrameHelper;
class PresetNameValidator;
class QListWidgetItem;
namespace Ui {
class StoreView;
}

// "Store To Device": the device saves its present settings into one of its
// preset slots under a name. Lists slots 01 to 31 with the names the state
// model holds; "Setting" stores the name of the chosen slot in the model and
// asks the device to save the preset there ("UI_CALL_MODE", command 70).
// A frameless, modal top-level window; closing it only hides it.
class StoreView : public QWidget
{
    Q_OBJECT

public:
    explicit StoreView(QWidget *parent = nullptr);
    ~StoreView() override;

    // Reloads the list from the state model, the last saved row current,
    // the name field empty. Sends nothing.
    void refreshList();

signals:
    void sigDataChange(QString key, MessageCtl msg);

private slots:
    void on_listWidget_itemClicked(QListWidgetItem *item);
    void on_pushButton_setting_clicked();
    void on_pushButton_cancel_clicked();
    void on_toolButton_close_clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    bool nativeEvent(const QByteArray &eventType, void *message, long *result) override;
    void changeEvent(QEvent *event) override;

private:
    void sendData(quint16 command, int value);
    // The row the user chose: current and selected, else -1.
    int chosenRow() const;
    void retranslateCaptions();

    std::unique_ptr<Ui::StoreView> ui;
    bool ready = false;
    FrameHelper *frame = nullptr;  // dragging and the resize bands
    PresetNameValidator *nameValidator = nullptr;  // owned by the name field
};

#pragma once

#include "core/messagectl.h"

#include <QWidget>

#include <memory>

class FrameHelper;
class QListWidgetItem;
namespace Ui {
class UserPresetView;
}

// "Select Preset": the device recalls one of its stored presets. Lists slots
// 01 to 32 with the names the state model holds; "Select" makes the chosen
// row the current preset row and asks the device to load it ("UI_LODAMODE",
// command 71; the row travels in AllData::currentMode). A frameless, modal
// top-level window; closing it only hides it.
class UserPresetView : public QWidget
{
    Q_OBJECT

public:
    explicit UserPresetView(QWidget *parent = nullptr);
    ~UserPresetView() override;

    // Reloads the list, the current preset row current. Sends nothing.
    void refreshList();

signals:
    void sigDataChange(QString key, MessageCtl msg);

private slots:
    void on_pushButton_select_clicked();
    void on_listWidget_itemClicked(QListWidgetItem *item);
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

    std::unique_ptr<Ui::UserPresetView> ui;
    FrameHelper *frame = nullptr;  // dragging and the resize bands
};

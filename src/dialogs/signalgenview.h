#pragma once

#include "core/channelrecord.h"
#include "core/messagectl.h"
#include "core/typenumch.h"

#include <QWidget>

#include <memory>
#include <optional>

class FrameHelper;
class QCheckBox;
namespace Ui {
class SignalGenView;
}

// "Signal Generator": drives the device's test-signal generator (channel
// 0xFD): type, frequency, sweep time, level, on/off and the outputs it
// feeds. Every control writes its generator global in the state model and
// sends one "UI_SIGNAL" message (commands 55 to 60). A frameless, modal
// top-level window; closing it only hides it.
class SignalGenView : public QWidget
{
    Q_OBJECT

public:
    explicit SignalGenView(QWidget *parent = nullptr);
    ~SignalGenView() override;

    // Loads the controls from the state model; sends nothing. Until a
    // device has identified itself the controls keep what they show.
    void refresh();

    // Ticks or unticks the output boxes of the identified model (all eight before one).
    void setAllOutputs(bool ticked);

    // "-12dB" for the level code 68.
    static QString levelText(int code);
    // The level code of a typed text; nothing when it holds no number.
    static std::optional<int> parseLevel(const QString &text);

signals:
    void sigDataChange(QString key, MessageCtl msg);

private slots:
    void on_checkBox_Out_1_stateChanged(int state);
    void on_checkBox_Out_2_stateChanged(int state);
    void on_checkBox_Out_3_stateChanged(int state);
    void on_checkBox_Out_4_stateChanged(int state);
    void on_checkBox_Out_5_stateChanged(int state);
    void on_checkBox_Out_6_stateChanged(int state);
    void on_checkBox_Out_7_stateChanged(int state);
    void on_checkBox_Out_8_stateChanged(int state);
    void on_toolButton_close_clicked();
    void on_horizontalSlider_level_valueChanged(int value);
    void on_lineEdit_level_editingFinished();
    void on_checkBox_all_clicked(bool checked);
    void on_comboBox_currentIndexChanged(int index);
    void on_toolButton_sw_clicked(bool checked);
    void on_spinBox_F_valueChanged(int value);
    void on_spinBox_time_valueChanged(int value);
    void on_pushButton_cancel_clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    bool nativeEvent(const QByteArray &eventType, void *message, long *result) override;
    void changeEvent(QEvent *event) override;

private:
    void sendSignal(quint16 command, TypeNumCH channel, TypeNumCH channel2, int value);
    // The generator's own controls: channel {0xFD, 0}, channel2 {0xFF, 0}.
    void sendGeneratorEdit(quint16 command);
    void onOutputChanged(int output, int state);
    // The outputs "All" feeds: the identified model's (all eight before one).
    static int outputsOfAll();
    QCheckBox *outputBox(int output) const;
    void retranslateCaptions();

    std::unique_ptr<Ui::SignalGenView> ui;
    quint8 outputState[ModelLimits::outputs] = {};
    quint8 routingSnapshot[ModelLimits::outputs] = {};
    bool switchChecked = false;
    bool loading = false;
    bool committingLevel = false;  // the level field's commit is running
    FrameHelper *frame = nullptr;  // dragging and the resize bands
};

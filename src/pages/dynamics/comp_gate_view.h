#pragma once

#include "core/channelrecord.h"
#include "core/messagectl.h"
#include "core/typenumch.h"
#include "pages/dynamics/dynamicsparams.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <array>
#include <optional>

class QAbstractButton;
class QButtonGroup;
class QEvent;
class QLineEdit;
class QSlider;

namespace Ui {
class Comp_Gate_View;
}

// The dynamics page: the noise gate of one selected input (level, attack,
// hold, release) beside the gate levels of every input, and the
// compressor/limiter of one selected output (threshold, ratio, attack,
// release, output gain, knee) with its transfer curve and gain-reduction
// meter. Edits go into the channel record first and are then reported with
// the key "UI_COMP_GATE" and the parameter number as the value.
class Comp_Gate_View : public QWidget
{
    Q_OBJECT

public:
    explicit Comp_Gate_View(QWidget *parent = nullptr);
    ~Comp_Gate_View() override;

    // Loads both halves from the state model; sends nothing.
    void refreshAll();
    // Shows the gain reduction of the selected output.
    void updateGainReduction();

signals:
    void sigDataChange(QString key, MessageCtl msg);

protected:
    void changeEvent(QEvent *event) override;

private slots:
    void onInCH_ButtonObj(int num);
    void onOutCH_ButtonObj(int num);
    void onCompModeButtonObj(int num);
    void on_horizontalSlider_gate_level_valueChanged(int value);
    void on_horizontalSlider_gate_attck_valueChanged(int value);
    void on_horizontalSlider_gate_hold_valueChanged(int value);
    void on_horizontalSlider_gate_release_valueChanged(int value);
    void on_lineEdit_gate_level_editingFinished();
    void on_lineEdit_gate_attck_editingFinished();
    void on_lineEdit_gate_hold_editingFinished();
    void on_lineEdit_gate_release_editingFinished();
    void on_horizontalSlider_comp_level_valueChanged(int value);
    void on_horizontalSlider_comp_ratio_valueChanged(int value);
    void on_horizontalSlider_comp_attck_valueChanged(int value);
    void on_horizontalSlider_comp_release_valueChanged(int value);
    void on_horizontalSlider_comp_threshold_valueChanged(int value);
    void on_lineEdit_comp_level_editingFinished();
    void on_lineEdit_comp_ratio_editingFinished();
    void on_lineEdit_comp_attck_editingFinished();
    void on_lineEdit_comp_release_editingFinished();
    void on_lineEdit_comp_threshold_editingFinished();

private:
    // The nine slider rows, gate first.
    enum Row { GateLevel, GateAttack, GateHold, GateRelease, CompThreshold, CompRatio, CompAttack, CompRelease,
               CompGain, RowCount };

    struct RowControls
    {
        QSlider *slider = nullptr;
        QLineEdit *field = nullptr;
        DynamicsParam param;
        QString (*text)(int code) = nullptr;
        std::optional<int> (*parse)(const QString &text) = nullptr;  // null: the field is never parsed
    };

    void sendData(quint16 command, TypeNumCH address, int parameter);
    void initConnections();
    void initViews();
    void initControls();
    void initGainReductionMeter();
    void refreshGate();
    void refreshCompressor();
    void setCompMode(int mode);
    void resetInputButtons();
    void highlightInputButton(int input);
    void resetOutputButtons();
    void highlightOutputButton(int output);
    void retranslate();

    // The record of the row's channel: the selected input or output.
    int channelOf(const DynamicsParam &param) const;
    // The byte of a parameter in a record of its kind.
    static quint8 &byteOf(ChannelRecord &record, const DynamicsParam &param);
    static quint8 byteOf(const ChannelRecord &record, const DynamicsParam &param);
    // The code a parameter's slider, field and curve show: of a record, and
    // of the selected channel; and its change.
    static int shownByte(const ChannelRecord &record, const DynamicsParam &param);
    int shownCode(const DynamicsParam &param) const;
    void storeByte(const DynamicsParam &param, int value) const;
    void onSliderValue(Row row, int value);
    // Stores a row's value, shows its text and sends it.
    void applyValue(Row row, int value);
    void updateCurve(Row row, int value);
    void commitField(Row row);
    void sendParameter(const DynamicsParam &param);
    // The members of the selected input's link group, read under the lock.
    QList<TypeNumCH> selectedInputGroup() const;

    Ui::Comp_Gate_View *ui;
    QButtonGroup *buttonGroup = nullptr;
    int selectedInput = 0;
    int selectedOutput = 0;
    TypeNumCH channelAddress;
    bool refreshing = false;

    RowControls m_rows[RowCount];
    std::array<QWidget *, 4> m_inputFrames{};
    std::array<QAbstractButton *, 4> m_inputButtons{};
    std::array<QWidget *, 8> m_outputFrames{};
    std::array<QAbstractButton *, 8> m_outputButtons{};
    std::array<QAbstractButton *, 3> m_modeButtons{};  // hard, medium, soft
    bool m_committing = false;  // a field edit is being finished
};

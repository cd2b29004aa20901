#pragma once

#include "core/messagectl.h"
#include "dsp/chartparams.h"
#include "pages/eq/crossovertypes.h"

#include <QColor>
#include <QStringList>
#include <QVector>
#include <QWidget>

namespace Ui {
class EqualizerView;
}
class Chartview;
class DPeqDrawView;
struct EqBlock;

// The curve panel above the equalizer pages of one side: the graphic,
// dynamic or parametric response of the shown channel, with band and
// crossover handles to drag, the crossover types and frequencies, the
// equalizer bypass and reset, and magnitude or phase.
//
// Every edit is written into the channel record first and then announced
// with sigDataChange under the key of the mode ("UI_EQ_GEQ", "UI_EQ_DEQ",
// "UI_EQ_PEQ_IN", "UI_EQ_PEQ_AUX"). Showing a channel, following a page's
// edit (onMessageHandle) and the live dynamic gains send nothing.
class EqualizerView : public QWidget
{
    Q_OBJECT

public:
    explicit EqualizerView(QWidget *parent = nullptr);
    ~EqualizerView() override;

    // Mode 0 graphic, 1 dynamic, 2 parametric of an input, 3 of an output.
    // Sets the caption only; the caller follows it with setChannel.
    void setEqMode(int mode);
    int eqMode() const { return m_mode; }
    void setChannel(TypeNumCH channel);
    TypeNumCH shownChannel() const { return m_channel; }

    // Family and slope of a crossover type index (an index outside the list is off).
    static CrossoverTypes::Shape crossoverShape(int index);

    // For the main window's tests and pictures.
    Chartview *graphicChart() const;
    DPeqDrawView *dynamicCurve() const;
    DPeqDrawView *parametricCurve() const;
    bool isReady() const { return m_ready; }

public slots:
    // Follows an edit made on an equalizer page of the same channel.
    void onMessageHandle(const QString &send, const MessageCtl &msg);
    // The live dynamic-equalizer gains of the shown channel.
    void onSetDEQ_Gain();
    void onClearDEQ_Gain() {}
    // A band chosen on the dynamic equalizer page.
    void onDot_ButtonObj(int band);

    // Curve edits (connected by the constructor).
    void onGQF(int num, float G, float Q, uint F);
    void onsetLcut(uint F);
    void onsetHcut(uint F);

signals:
    void sigDataChange(QString key, MessageCtl msg);
    // A dynamic band point was dragged on the curve.
    void selectDEQ(int band);
    void DotChange(int band);

protected:
    void changeEvent(QEvent *event) override;

private slots:
    void on_comboBox_HP_currentIndexChanged(int index);
    void on_comboBox_LP_currentIndexChanged(int index);
    void on_lineEdit_HF_editingFinished();
    void on_lineEdit_LF_editingFinished();
    void on_ToolBtn_Reset_clicked();
    void on_ToolBtn_Bypass_clicked(bool checked);
    void on_ToolBtn_PH_clicked();
    void on_ToolBtn_EQpass_clicked();

private:
    enum class Side { HighPass, LowPass };

    void initCurves();
    void connectCurves();
    void retranslate();
    // The caption of the page's mode, never broken inside a word.
    void showTitle();
    void updateButtonsForMode();
    void setFrameColour();

    void loadGraphic(int index);
    void loadDynamic(int index);
    void loadParametric(int index);
    void loadDynamicBand(const EqBlock &deq, const quint8 (&dynamics)[5][5], int band);
    void loadParametricBand(const EqBlock &peq, int band);
    // Gives the curve band the values the record now holds for it, so its
    // dot and label show what the band fields and the device have.
    void showStoredBand(int record, int band, bool dynamic);
    void setCut(Side side, int freq, int type);

    void onCutTypeChosen(Side side, int index);
    void onCutFrequencyTyped(Side side);
    void onCutDragged(Side side, uint F);
    void showHpFreq(int hertz);
    void showLpFreq(int hertz);
    void resetBands();

    // The shown channel's flat index, or -1 when it has no record here.
    int recordIndex() const;
    void sendEdit(int command, int value);

    Ui::EqualizerView *ui;
    TypeNumCH m_channel;
    int m_mode = 0;
    bool m_ready = true;
    bool m_editing = false; // inside an editingFinished handler
    ChartParams m_chartBlock;
    QStringList m_crossoverNames;
    QVector<QColor> m_channelColours;
};

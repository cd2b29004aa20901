#pragma once

#include "core/messagectl.h"

#include <QStringList>
#include <QVector>
#include <QWidget>

namespace Ui {
class DeqView;
class DeqBands;
}
class QButtonGroup;
class QPushButton;
class QToolButton;

// The five-band dynamic equalizer of an input: five band buttons and the
// controls of the selected band (frequency, Q, maximum effect, filter type,
// mode, threshold, ratio, attack, release, band bypass), and link buttons A
// to D.
//
// Every edit is written into the input's record (ChannelRecord::deq and
// deqDynamics) and reported under "UI_DEQ" with the selected band as value.
// Showing a channel, selecting a band, following the curve panel and a
// language change send nothing.
class DeqView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int bandCount = 5;
    static constexpr int linkButtonCount = 4;

    explicit DeqView(QWidget *parent = nullptr);
    ~DeqView() override;

    void setChannel(TypeNumCH channel);
    TypeNumCH shownChannel() const { return m_channel; }
    void updateLinkButtons();
    int selectedBand() const { return m_selected; }
    bool isReady() const { return m_ready; }

    // For tests and pictures.
    QPushButton *linkButton(int id) const;
    QToolButton *bandButton(int band) const;

public slots:
    void On_ComboBox_Type_CurrentIndex();
    void On_ByPass_Clicked(bool checked);
    void On_ComboBox_Mode_CurrentIndex();
    // Follows the curve panel: a dragged band point (19) or the reset (37).
    void onMessageHandle(const QString &send, const MessageCtl &msg);
    void onCH_ButtonObj(int num);
    // A band chosen on the page or on the curve (-1: none).
    void onDeq_ButtonObj(int num);
    void SetClickedButton_Style(int num);
    void initDeq();
    void On_Freq_Editing();
    void On_Q_Editing();
    void On_Gain_ValueChange();
    void On_Gain_Editing();

signals:
    void sigDataChange(QString key, MessageCtl msg);
    // The selected band's bypass flag, for the switch.
    void sigBypassChange(int bypass);
    // The band now selected on the page.
    void sigSelectDot(int band);

protected:
    void changeEvent(QEvent *event) override;

private slots:
    void onThresholdSliderMoved(int value);
    void onAttackSliderMoved(int value);
    void onReleaseSliderMoved(int value);
    void onRatioSliderMoved(int value);
    void onQStepped(double value);

private:
    void retranslate();
    void translateCaptions();
    void loadSelectedBand();
    void showMaxEffect(int code);
    void setChannelPicture();
    int recordIndex() const;
    // Writes one dynamics byte of the selected band and sends its command.
    void editDynamics(int field, int value, int command);
    void sendEdit(int command, TypeNumCH channel, int value);

    Ui::DeqView *ui;
    Ui::DeqBands *m_bands;
    QWidget *m_bandArea;  // the form's top widget, which shows the channel's picture
    TypeNumCH m_channel;
    int m_selected = 0;
    bool m_ready = false;
    bool m_shownBefore = false;
    bool m_committing = false;
    QStringList m_typeNames;
    QButtonGroup *m_bandGroup = nullptr;
    QButtonGroup *m_linkGroup = nullptr;
    QVector<QPushButton *> m_linkButtons;
    QVector<QToolButton *> m_bandButtons;
    QVector<QWidget *> m_bandFrames;
};

#pragma once

#include "core/messagectl.h"

#include <QStringList>
#include <QVector>
#include <QWidget>

namespace Ui {
class PeqView;
class PeqBands;
}
class DSlider;
class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSignalMapper;
struct EqBlock;

// The 15-band parametric equalizer of one channel: per band a gain edit, a
// fader, a frequency edit, a Q edit and a type; eight link buttons put other
// channels of the same direction into the shown channel's link group.
//
// Every edit is written into ChannelRecord::peq and reported under "UI_PEQ".
// Loading a channel, following the curve's edits and a language change send
// nothing. With or without a device the page shows and edits the records;
// the identified model only decides which link buttons it shows.
class PeqView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int bandCount = 15;
    static constexpr int linkButtonCount = 8;

    explicit PeqView(QWidget *parent = nullptr);
    ~PeqView() override;

    void setChannel(TypeNumCH channel);
    TypeNumCH shownChannel() const { return m_channel; }
    void updateLinkButtons();
    bool isReady() const { return m_ready; }

    // The band controls, for tests and pictures.
    DSlider *fader(int band) const;
    QLineEdit *gainEdit(int band) const;
    QLineEdit *freqEdit(int band) const;
    QLineEdit *qEdit(int band) const;
    QComboBox *typeBox(int band) const;
    QPushButton *linkButton(int id) const;

public slots:
    void On_Gain_ValueChange(int num);
    void On_Gain_Editing(int num);
    void On_Q_Editing(int num);
    void On_Freq_Editing(int num);
    void On_ComboBox_Type_CurrentIndex(int num);
    void onCH_ButtonObj(int num);
    // Reloads the bands after the curve panel changed them.
    void onMessageHandle(const QString &send, const MessageCtl &msg);

signals:
    void sigDataChange(QString key, MessageCtl msg);

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    void connectBands();
    void setLinkCaptions(bool inputSide);
    void loadBands(const EqBlock &peq);
    void loadBand(const EqBlock &peq, int band);
    void setGainControlsEnabled(int band, bool enabled);
    void setChannelPicture();
    bool inputSide() const { return m_channel.type == 0; }
    // The flat index of the shown channel, or -1 when it has no record here.
    int recordIndex() const;
    bool isBandIndex(int num) const { return num >= 0 && num < bandCount; }
    // Runs a typed-entry commit once, only for a text the user changed.
    template <typename Commit>
    void commitTyped(QLineEdit *edit, Commit commit);
    void sendEdit(int command, TypeNumCH channel, int value);

    Ui::PeqView *ui;
    Ui::PeqBands *m_bands;
    QWidget *m_bandArea;  // the form's top widget, which shows the channel's picture
    TypeNumCH m_channel;
    bool m_ready = true;
    bool m_committing = false;
    QStringList m_typeNames;
    QVector<DSlider *> m_faders;
    QVector<QLineEdit *> m_gainEdits;
    QVector<QLineEdit *> m_freqEdits;
    QVector<QLineEdit *> m_qEdits;
    QVector<QComboBox *> m_typeBoxes;
    QVector<QPushButton *> m_linkButtons;
    QSignalMapper *m_faderMapper = nullptr;
    QSignalMapper *m_gainMapper = nullptr;
    QSignalMapper *m_qMapper = nullptr;
    QSignalMapper *m_freqMapper = nullptr;
    QSignalMapper *m_typeMapper = nullptr;
    QButtonGroup *m_linkGroup = nullptr;
};

#pragma once

#include "core/messagectl.h"

#include <QStringList>
#include <QVector>
#include <QWidget>

namespace Ui {
class GeqView;
}
class GX_Slider;
class PD_Label;
class QButtonGroup;
class QPushButton;
class QSignalMapper;

// The 31-band graphic equalizer of an input: one fader per band, the
// frequency and gain of the selected band, a gain entry for it, and link
// buttons A to D.
//
// Every edit is written into ChannelRecord::geq and reported under "UI_GEQ".
// Showing a channel, selecting a band, following the curve panel and a
// language change send nothing.
class GeqView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int bandCount = 31;
    static constexpr int linkButtonCount = 4;
    static const QStringList bandCaptions;

    explicit GeqView(QWidget *parent = nullptr);
    ~GeqView() override;

    void setChannel(TypeNumCH channel);
    TypeNumCH shownChannel() const { return m_channel; }
    void updateLinkButtons();
    int selectedBand() const { return m_selected; }
    bool isReady() const { return m_ready; }

    // For tests and pictures.
    GX_Slider *fader(int band) const;
    QPushButton *linkButton(int id) const;

public slots:
    void onMessageHandle(const QString &send, const MessageCtl &msg);

signals:
    void sigDataChange(QString key, MessageCtl msg);

protected:
    void changeEvent(QEvent *event) override;

private slots:
    void on_lineEdit_editingFinished();
    void On_Gain_ValueChange(int num);
    void On_Gain_Press(int num);
    void onCH_ButtonObj(int num);

private:
    void retranslate();
    void selectBand(int num);
    void showBandInfo();
    void setChannelPicture();
    int recordIndex() const;
    void sendEdit(int command, TypeNumCH channel, int value);

    Ui::GeqView *ui;
    QSignalMapper *m_valueMapper = nullptr;
    QSignalMapper *m_pressMapper = nullptr;
    TypeNumCH m_channel;
    bool m_ready = false;
    bool m_committing = false;
    int m_selected = 0;
    QButtonGroup *m_linkGroup = nullptr;
    QVector<GX_Slider *> m_faders;
    QVector<PD_Label *> m_captions;
    QVector<QPushButton *> m_linkButtons;
};

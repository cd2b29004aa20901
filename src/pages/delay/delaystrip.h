#pragma once

#include "core/controlranges.h"
#include "pages/channelstrip.h"

class DSlider;

// A delay strip: fader in tenths of a millisecond, bypass button and fields
// in ms, m and ft, besides what every strip has (ChannelStrip). It keeps only
// the link flags; the delay page turns its signals into edits. Each field
// commits at the end of an edit it was typed in (Return, Enter, loss of
// focus) and then drops the focus. Slider_Delay_Input and Slider_Delay_Output
// build the two forms and report their link buttons' clicks.
class DelayStrip : public ChannelStrip
{
    Q_OBJECT

public:
    void setDelay(int value);
    void setBypass(bool checked);
    void setMsText(const QString &text);
    void setMText(const QString &text);
    void setFtText(const QString &text);

signals:
    void sigSliderChange(int value);
    void sigTextChange_ms(QString text);
    void sigTextChange_m(QString text);
    void sigTextChange_ft(QString text);
    void sigBypassState(bool state);

protected:
    explicit DelayStrip(QWidget *parent);

    // Takes over the controls of a built form (both forms name them alike),
    // with the fader's range; link button id names channel firstChannel + id.
    // Returns the link buttons' group, whose clicks the strip reports.
    template <typename Form>
    QButtonGroup *bindForm(Form &form, ControlRanges::Range range, const QList<QAbstractButton *> &links,
                           int firstChannel)
    {
        return bindControls({form.label_num, form.label_title, form.verticalSlider_delay, form.toolButton_bypass,
                             form.lineEdit_delay_ms, form.lineEdit_delay_m, form.lineEdit_delay_ft},
                            range, links, firstChannel);
    }

private slots:
    void on_verticalSlider_delay_valueChanged(int value);
    void on_toolButton_bypass_clicked(bool checked);
    void on_lineEdit_delay_ms_editingFinished();
    void on_lineEdit_delay_m_editingFinished();
    void on_lineEdit_delay_ft_editingFinished();

private:
    struct Controls
    {
        QLabel *title;
        QLabel *caption;
        DSlider *fader;
        QAbstractButton *bypass;
        QLineEdit *ms;
        QLineEdit *m;
        QLineEdit *ft;
    };

    QButtonGroup *bindControls(const Controls &controls, ControlRanges::Range range,
                               const QList<QAbstractButton *> &links, int firstChannel);

    Controls m_controls{};
};

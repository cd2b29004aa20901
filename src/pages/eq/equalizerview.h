#pragma once

#include "core/messagectl.h"
#include "pages/placeholderpage.h"

// Placeholder until the page is built; keeps the operations the main window uses.
class EqualizerView : public PlaceholderPage
{
    Q_OBJECT

public:
    explicit EqualizerView(QWidget *parent = nullptr);

    // Mode 0 graphic, 1 dynamic, 2 parametric of an input, 3 of an output.
    void setEqMode(int mode);
    int eqMode() const { return m_mode; }
    void setChannel(TypeNumCH channel);

public slots:
    void onMessageHandle(const QString &send, const MessageCtl &msg);
    // The live dynamic-equalizer gains of the shown channel.
    void onSetDEQ_Gain();
    // A band chosen on the dynamic equalizer page.
    void onDot_ButtonObj(int band);

signals:
    void sigDataChange(QString key, MessageCtl msg);
    // A dynamic band point was dragged on the curve.
    void selectDEQ(int band);

private:
    int m_mode = 0;
};

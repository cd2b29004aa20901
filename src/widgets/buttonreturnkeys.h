#pragma once

#include <QObject>

class QWidget;

// Return and Enter on a push or tool button of a window that has the focus
// press it as Space does: a click, once for each press of the key (a held
// key repeats its press, and acts once), so it sends what a click sends.
// Qt's buttons take Return only as a dialog's default button; the main
// window's take it from here. Only the button the key comes to is pressed:
// a field keeps its Return, which commits its edit, also when the edit moves
// the focus on; a check box ticks by Space alone, as in the dialogs.
class ButtonReturnKeys : public QObject
{
public:
    // For the buttons of `window`, whenever they are made; owned by it.
    explicit ButtonReturnKeys(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
};

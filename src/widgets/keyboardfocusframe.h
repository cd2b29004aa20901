#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// Shows where the keyboard focus is once the keyboard moves it: a frame
// drawn over the edges of the focused control, above everything it shows
// (white, with a dark line inside it, so that it shows on dark and light
// controls alike), in every window of the program but pop-ups. A focus
// change that follows a key press (Tab, the arrows of a grid, Space on a
// button that opens a dialog) shows it; a mouse press hides it, and a focus
// change that follows a press or a wheel turn (or none, as at the start)
// shows none, so nothing looks different while the keyboard is not used.
// The windows' Qt::WA_KeyboardFocusChange, from which the style draws focus
// rectangles of its own, follows the same rule. A control that Tab,
// Shift+Tab or an arrow of a grid reaches is scrolled into view in every
// scroll area around it, as Qt does only for an area the focus was in
// before.
class KeyboardFocusFrame : public QObject
{
    Q_OBJECT

public:
    // Watches the application's input and focus; one for the program.
    explicit KeyboardFocusFrame(QObject *parent = nullptr);
    ~KeyboardFocusFrame() override;

    // The control the frame is shown on; null when none is.
    QWidget *framed() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onFocusChanged(QWidget *old, QWidget *now);
    void show(QWidget *target);
    void hide();

    bool m_keyboardLast = false;
    QPointer<QWidget> m_target;
    QPointer<QWidget> m_frame;
};

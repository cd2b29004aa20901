#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// Keeps the edit of the field that has the focus open while a question box
// takes the focus: the field does not learn that it lost it, so a typed
// value is neither committed nor sent while the user is asked. Afterwards
// the field either gets the focus back, the typed text and the cursor as
// they were, or its edit is dropped with the window.
class FocusEditHold : public QObject
{
public:
    // Holds the edit of the application's focus widget, if there is one.
    FocusEditHold();
    ~FocusEditHold() override;

    // The user stays: the field's window is activated and the field takes
    // the focus again (a field hidden or disabled meanwhile does not).
    void giveFocusBack();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_field;
};

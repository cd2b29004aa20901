#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>

class QAbstractButton;
class QWidget;

// The keys of a frameless dialog, as a desktop dialog has them.
// - Escape closes it as a click on its close button does, and so sends
//   nothing that click does not send. A value field being edited takes the
//   Escape first (watchValueFields), an open list closes by it alone, and a
//   box over the dialog has its own.
// - Return or Enter on a push or tool button that has the focus clicks it,
//   as Space does.
// - Return or Enter in a field or list given a button (`pressOnReturn`)
//   clicks that button: the dialog's default one for what is typed or chosen
//   there, with all of its checks.
// A key held down acts once.
class DialogKeys : public QObject
{
public:
    DialogKeys(QWidget *dialog, QAbstractButton *closeButton);

    void pressOnReturn(QWidget *source, QAbstractButton *button);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_dialog;
    QPointer<QAbstractButton> m_close;
    QHash<const QObject *, QPointer<QAbstractButton>> m_returnButtons;
};

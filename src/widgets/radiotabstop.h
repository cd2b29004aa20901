#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QAbstractButton;

// The Tab stop of a row of exclusive buttons (the channel buttons, the page
// tabs) is its checked button, as in a group of radio buttons: Tab enters the
// row where its selection is and leaves it at the next stop, the arrow keys
// move the selection along the row (Qt's own for exclusive buttons). When the
// checked button is hidden (a channel the model lacks), or none is checked,
// the first button not hidden is the stop. The mouse is left alone.
class RadioTabStop : public QObject
{
    Q_OBJECT

public:
    // The row of these buttons, owned by parent; each keeps the rest of the
    // focus policy it has now.
    RadioTabStop(const QList<QAbstractButton *> &row, QObject *parent);

    // The row's Tab stop now; null when every button is hidden.
    QAbstractButton *stop() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Member
    {
        QPointer<QAbstractButton> button;
        Qt::FocusPolicy policy;
    };

    void follow();

    QList<Member> m_row;
};

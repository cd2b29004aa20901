#pragma once

#include <QList>
#include <QString>
#include <QVector>

class QAbstractButton;
class QButtonGroup;
class QWidget;

// The link buttons of one gain or delay strip, strip side: the button group
// (ids 0..n-1), one stored flag per button, and the buttons' looks. A click
// flips the flag of its button and reports the new flag; the page then sets
// every flag and style again from the link groups.
class StripLinkButtons
{
public:
    // The strip owns the group. `firstChannel` is the flat channel index that
    // button 0 names (0 on an input strip, 4 on an output strip).
    StripLinkButtons(QWidget *strip, const QList<QAbstractButton *> &buttons, int firstChannel);

    QButtonGroup *group() const { return m_group; }

    // Flips the flag of button id and returns its new value.
    bool toggle(int id);
    void setState(int id, bool state);
    void setStyle(int id, const QString &styleSheet);
    void setEnabled(int id, bool enabled);

    // Shows the buttons of the channels the identified model has, hides the
    // others, and clears every flag; nothing at all before identification.
    void applyChannelCount();

private:
    bool isButton(int id) const { return id >= 0 && id < m_buttons.size(); }

    QButtonGroup *m_group;
    QList<QAbstractButton *> m_buttons;
    QVector<quint8> m_linkState;
    int m_firstChannel;
};

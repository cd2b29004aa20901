/*
 * Keeps a flag beside each link button of a strip and guards access by id. A click goes through
 * toggle(), which reports the new flag; setState() and setStyle() then overwrite flag and look
 * separately, so a caller has to set both to keep them in step.
 */
#include "pages/striplinkbuttons.h"

#include "core/alldata.h"
#include "core/modelchannels.h"
#include "widgets/arrowgrid.h"

#include <QAbstractButton>
#include <QButtonGroup>

StripLinkButtons::StripLinkButtons(QWidget *strip, const QList<QAbstractButton *> &buttons, int firstChannel)
    : m_group(new QButtonGroup(strip))
    , m_buttons(buttons)
    , m_linkState(buttons.size(), 0)
    , m_firstChannel(firstChannel)
{
    // The buttons are not checkable: the flags, not the buttons, say what a click asks.
    m_group->setExclusive(false);
    // Ids equal list positions, so one id indexes both m_buttons and m_linkState.
    for (int id = 0; id < m_buttons.size(); ++id)
        m_group->addButton(m_buttons.at(id), id);
    new ArrowGrid(m_buttons, strip);
}

bool StripLinkButtons::toggle(int id)
{
    if (!isButton(id))
        return false;
    m_linkState[id] = quint8(1 - m_linkState[id]);
    return m_linkState[id] != 0;
}

void StripLinkButtons::setState(int id, bool state)
{
    if (isButton(id))
        m_linkState[id] = state ? 1 : 0;
}

void StripLinkButtons::setStyle(int id, const QString &styleSheet)
{
    // Setting the same sheet again would only polish the button once more.
    if (isButton(id) && m_buttons.at(id)->styleSheet() != styleSheet)
        m_buttons.at(id)->setStyleSheet(styleSheet);
}

void StripLinkButtons::setEnabled(int id, bool enabled)
{
    if (isButton(id))
        m_buttons.at(id)->setEnabled(enabled);
}

void StripLinkButtons::applyChannelCount()
{
    const std::optional<int> outputs = AllData::identifiedOutputCount();
    if (!outputs)
        return;
    for (int id = 0; id < m_buttons.size(); ++id) {
        // On an output strip, where the first channel is 4, button 2 asks about channel 6. Without
        // an answer the button keeps its visibility.
        const std::optional<bool> present = ModelChannels::hasChannel(*outputs, m_firstChannel + id);
        if (present)
            m_buttons.at(id)->setVisible(*present);
    }
    m_linkState.fill(0);
}

#pragma once

#include <QVector>

class QPushButton;

// The link buttons of the equalizer pages, one a channel of the shown side.
namespace EqLinkButtons {

// Shows the buttons of the channels the identified model has on that side
// (LinkRules::visibleButtons) and hides the rest; an unknown model leaves
// them as they are.
void showForModel(const QVector<QPushButton *> &buttons, bool inputSide);

} // namespace EqLinkButtons

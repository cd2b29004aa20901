#include "pages/eq/eqlinkbuttons.h"

#include "core/alldata.h"
#include "pages/eq/linkrules.h"

#include <QPushButton>

namespace EqLinkButtons {

void showForModel(const QVector<QPushButton *> &buttons, bool inputSide)
{
    const int visible = LinkRules::visibleButtons(AllData::modelOutputCount(), inputSide);
    if (visible == 0)
        return;
    // Every model has the first two channels of a side.
    for (int k = 2; k < buttons.size(); ++k)
        buttons[k]->setVisible(k < visible);
}

} // namespace EqLinkButtons

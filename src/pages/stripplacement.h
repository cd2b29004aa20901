#pragma once

#include <QBoxLayout>
#include <QString>
#include <QWidget>

// The strips of the gain and delay pages are made by the page, in their
// place, rather than by its form: a form builds its scroll area's contents
// without a parent, and handing them to the scroll area would polish every
// strip's style sheets again. The row holds the input and the output label;
// the four input strips go between them, the eight output strips after the
// second, each with the given stretch (the labels keep theirs).
namespace StripPlacement {

template <typename Input, typename Output>
void place(QWidget *parent, QBoxLayout *row, Input *(&inputs)[4], Output *(&outputs)[8], int stretch)
{
    for (int ch = 0; ch < 4; ++ch) {
        inputs[ch] = new Input(parent);
        inputs[ch]->setObjectName(QStringLiteral("widget_In") + QLatin1Char(char('A' + ch)));
        row->insertWidget(1 + ch, inputs[ch], stretch);
    }
    for (int n = 0; n < 8; ++n) {
        outputs[n] = new Output(parent);
        outputs[n]->setObjectName(QStringLiteral("widget_Out_%1").arg(n + 1));
        row->addWidget(outputs[n], stretch);
    }
}

// The strip of flat channel index ch (0..3 inputs, 4..11 outputs) as their
// common base; nullptr for another index.
template <typename Strip, typename Input, typename Output>
Strip *at(Input *const (&inputs)[4], Output *const (&outputs)[8], int ch)
{
    if (ch >= 0 && ch < 4)
        return inputs[ch];
    if (ch >= 4 && ch < 12)
        return outputs[ch - 4];
    return nullptr;
}

}

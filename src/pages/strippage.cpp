/*
 * Drives the twelve strips through the virtual channelStrip(), so the strips must exist before
 * initStrips() runs. Link buttons are redrawn in two steps: rebuildLinkMatrix() reads the groups
 * from the model, then applyLinkButtons() pushes style and flag to each button. Calling the second
 * without the first shows the matrix as it was last built.
 */
#include "pages/strippage.h"

#include "core/alldata.h"
#include "pages/channelstrip.h"
#include "core/modelchannels.h"

namespace {
constexpr int channels = StripLinks::strips;
constexpr const char *titles[channels] = {"A", "B", "C", "D", "1", "2", "3", "4", "5", "6", "7", "8"};
} // namespace

StripPage::StripPage(QWidget *parent) : QWidget(parent) {}

bool StripPage::isStrip(int ch)
{
    return ch >= 0 && ch < channels;
}

void StripPage::initStrips()
{
    for (int ch = 0; ch < channels; ++ch)
        channelStrip(ch)->setTitle(QString::fromLatin1(titles[ch]));
    linkMatrix = StripLinks::initialMatrix();
    refreshing = false;
    // A channel is never linked with itself.
    for (int ch = 0; ch < channels; ++ch)
        channelStrip(ch)->setLinkEnabled(StripLinks::ownButton(ch), false);
}

bool StripPage::showModelChannels()
{
    const std::optional<int> outputs = AllData::identifiedOutputCount();
    bool adapted = false;
    // Without an identified output count the loop body does not run and the result stays false.
    for (int ch = 0; outputs && ch < channels; ++ch) {
        const std::optional<bool> present = ModelChannels::hasChannel(*outputs, ch);
        if (!present)
            continue;
        adapted = true;
        // The model's strips close up: a hidden one leaves no room behind.
        channelStrip(ch)->setVisible(*present);
    }
    return adapted;
}

bool StripPage::applyLinkClick(int CH, int num, bool state)
{
    const bool changed = StripLinks::applyClick(CH, num, state);
    // Redraws even when nothing changed, because the click has already flipped the button's own
    // flag and a refused click must be put back to what the groups say.
    rebuildLinkMatrix();
    applyLinkButtons();
    return changed;
}

void StripPage::refreshLinkButtons()
{
    // Raised around the redraw so that a report from a control is not taken for an edit; it ends
    // false whatever it was before.
    refreshing = true;
    rebuildLinkMatrix();
    applyLinkButtons();
    refreshing = false;
}

void StripPage::rebuildLinkMatrix()
{
    linkMatrix = StripLinks::matrixFromModel();
}

void StripPage::applyLinkButtons()
{
    StripLinks::forEachButton(linkMatrix, [this](int ch, int button, bool lit) {
        setStripLinkStyle(ch, button, lit ? StripLinks::litStyle() : QString());
        setStripLinkState(ch, button, lit);
    });
}

void StripPage::setStripLinkStyle(int ch, int button, const QString &style)
{
    if (ChannelStrip *s = channelStrip(ch))
        s->setLinkStyle(button, style);
}

void StripPage::setStripLinkState(int ch, int button, bool state)
{
    if (ChannelStrip *s = channelStrip(ch))
        s->setLinkState(button, state);
}

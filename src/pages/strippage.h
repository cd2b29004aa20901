#pragma once

#include "pages/striplinks.h"

#include <QWidget>

class ChannelStrip;

// What the gain and delay pages do alike with their twelve strips, by flat
// channel index (0..3 inputs A..D, 4..11 outputs 1..8): the titles, the link
// buttons (StripLinks) and showing the channels of the identified model. The
// page makes the strips and hands them out through channelStrip.
class StripPage : public QWidget
{
    Q_OBJECT

public:
    // Redraws every link button from the state model; sends nothing.
    void refreshLinkButtons();

protected:
    explicit StripPage(QWidget *parent);

    static bool isStrip(int ch);
    // The strip of the channel; nullptr for another index.
    virtual ChannelStrip *channelStrip(int ch) const = 0;

    // Titles "A".."D" and "1".."8", the link matrix back to the own buttons,
    // each strip's own link button disabled, and edits taken from now on.
    void initStrips();
    // Shows the strips of the identified model's channels and hides the
    // others, whose room the shown ones take; false, with nothing changed,
    // before the device has identified itself or for a model of another size.
    bool showModelChannels();
    // Applies a click on link button num of strip CH to the link groups and
    // redraws every link button; true when the groups changed.
    bool applyLinkClick(int CH, int num, bool state);
    void rebuildLinkMatrix();
    void applyLinkButtons();
    void setStripLinkStyle(int ch, int button, const QString &style);
    void setStripLinkState(int ch, int button, bool state);

    StripLinks::Matrix linkMatrix = StripLinks::initialMatrix();
    // Set while the page loads its controls: what they report then is no edit.
    bool refreshing = false;
};

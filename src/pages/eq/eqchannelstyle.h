#pragma once

#include "core/typenumch.h"

#include <QColor>
#include <QString>

class QWidget;

// Per-channel looks of the equalizer pages: the frame colour of the curve
// panel and the background picture of the band pages, by flat channel index
// (0 to 3 inputs A to D, 4 to 11 outputs 1 to 8).
namespace EqChannelStyle {

constexpr int channelCount = 12;

// Input number, output number + 4, 0 for any other type.
int colourIndex(TypeNumCH channel);
// The colour of an index, or an invalid colour outside the list.
QColor colour(int index);
// ":/img/image/back_A.png" .. "back_D.png", "back_1.png" .. "back_8.png";
// empty outside the list.
QString picture(int index);

// The background picture of a channel on a band page's panel. The panel's
// style sheet (from its form) holds one rule per channel, picked by its
// property "channelPicture": setting the property restyles the panel alone,
// where a new style sheet of its own would polish every widget below it again.
void showPicture(QWidget *panel, int index);
// The picture the panel shows, by its property; empty before any.
QString shownPicture(const QWidget *panel);
// The frame colour of a channel on the curve panel, picked in the same way
// by its property "channelColour" from the rules of the panel's form.
void showFrameColour(QWidget *panel, int index);

// Style sheets shared by the band pages.
QString scrollBarSheet();
QString linkButtonSheet();

} // namespace EqChannelStyle

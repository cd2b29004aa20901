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

// Gives a widget a new style sheet and has its style apply it at once.
void restyle(QWidget *widget, const QString &sheet);

// Style sheets shared by the band pages.
QString scrollBarSheet();
QString linkButtonSheet();

} // namespace EqChannelStyle

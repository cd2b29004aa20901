/*
 * Gives a strip's meter its colours, scale, zones and spacing, and finishes by setting it to 0.
 */
#include "pages/gain/gainmeterstyle.h"

#include "widgets/slider_gain.h"

namespace GainMeterStyle {

void apply(slider_gain *meter)
{
    meter->setColors(QColor(0, 255, 255), QColor(0, 180, 240), QColor(20, 100, 255));
    meter->setRange(0, 75);
    meter->setZones(60, 10, 5);
    meter->setSpacing(3);
    meter->setMargin(2);
    meter->setValue(0);
}

} // namespace GainMeterStyle

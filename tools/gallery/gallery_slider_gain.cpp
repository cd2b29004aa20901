/*
 * Registers the same meter at 0, 40 and 75 on a range of 0 to 75, so the pictures show empty,
 * about half and full. The zones 60, 10 and 5 add up to that 75.
 */
#include "gallery/gallerypage.h"
#include "widgets/slider_gain.h"

namespace {
slider_gain *stripMeter(int value)
{
    auto *meter = new slider_gain;
    meter->setColors(QColor(0, 180, 240), QColor(0, 255, 255), QColor(20, 100, 255));
    meter->setRange(0, 75);
    meter->setZones(60, 10, 5);
    meter->setSpacing(3);
    meter->setMargin(2);
    meter->setValue(value);
    return meter;
}
} // namespace

GALLERY_ENTRY("slider_gain_silent", 30, 150, [] { return stripMeter(0); });
GALLERY_ENTRY("slider_gain_half", 30, 150, [] { return stripMeter(40); });
GALLERY_ENTRY("slider_gain_full", 30, 150, [] { return stripMeter(75); });

/*
 * Registers three level bars that share one scale from 0 to 70 and differ in zones, segments and
 * direction. Direction 1 goes with a picture of 160 by 40, the other two are 40 by 160.
 */
#include "gallery/gallerypage.h"
#include "widgets/dlevelbar.h"

namespace {
void pageScale(DLevelBar *bar)
{
    bar->setScaleVisible(true);
    // The three lists run in parallel with eight entries each, so a new mark needs an entry in all
    // of them.
    bar->setScale({0, 10, 20, 30, 40, 50, 60, 70}, {0, 10, 20, 30, 40, 50, 60, 70},
                  {"0", "10", "20", "30", "40", "50", "60", "70"});
}
} // namespace

GALLERY_ENTRY("dlevelbar_gain_reduction", 40, 160, [] {
    auto *bar = new DLevelBar;
    pageScale(bar);
    bar->setScaleWidth(10);
    bar->setZones(0, 0);
    bar->setAlpha(255);
    bar->setSegmentHeight(2);
    bar->setSegmentSpace(0);
    bar->setDirection(3);
    bar->setLevels(35, 0);
    return bar;
});

GALLERY_ENTRY("dlevelbar_zones_upright", 40, 160, [] {
    auto *bar = new DLevelBar;
    pageScale(bar);
    bar->setZones(30, 50);
    bar->setLevels(60, 0);
    return bar;
});

GALLERY_ENTRY("dlevelbar_continuous_turned", 160, 40, [] {
    auto *bar = new DLevelBar;
    pageScale(bar);
    bar->setSegmentHeight(1);
    bar->setZones(20, 40);
    bar->setDirection(1);
    bar->setLevels(50, 0);
    return bar;
});

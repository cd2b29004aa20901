/*
 * Registers two DSlider pictures: one at the middle of 0 to 600 without ticks, one at 80 of 92
 * with ticks on both sides.
 */
#include "gallery/gallerypage.h"
#include "widgets/dslider.h"

GALLERY_ENTRY("dslider_equalizer_gain", 60, 300, [] {
    auto *slider = new DSlider;
    slider->setRange(0, 600);
    slider->setTickPosition(QSlider::NoTicks);
    slider->setValue(300);
    return slider;
});

GALLERY_ENTRY("dslider_strip_gain", 60, 300, [] {
    auto *slider = new DSlider;
    slider->setRange(0, 92);
    slider->setTickPosition(QSlider::TicksBothSides);
    slider->setValue(80);
    return slider;
});

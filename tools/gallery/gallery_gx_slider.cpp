/*
 * Registers two GX_Slider pictures on the range 200 to 600, one at the middle value 400 and one
 * near the maximum.
 */
#include "gallery/gallerypage.h"
#include "widgets/gx_slider.h"

GALLERY_ENTRY("gx_slider_band_flat", 40, 300, [] {
    auto *slider = new GX_Slider;
    slider->setRange(200, 600);
    slider->setTickPosition(QSlider::NoTicks);
    slider->setValue(400);
    return slider;
});

GALLERY_ENTRY("gx_slider_band_boost", 40, 300, [] {
    auto *slider = new GX_Slider;
    slider->setRange(200, 600);
    slider->setValue(560);
    return slider;
});

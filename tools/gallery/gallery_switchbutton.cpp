/*
 * Registers four SwitchButton pictures: off, on, on with its own background colours, and off in
 * the picture style. Each entry creates a fresh button and changes only what its picture needs.
 */
#include "gallery/gallerypage.h"
#include "widgets/switchbutton.h"

GALLERY_ENTRY("switchbutton_off", 65, 30, [] { return new SwitchButton; });

GALLERY_ENTRY("switchbutton_on", 65, 30, [] {
    auto *sw = new SwitchButton;
    sw->setChecked(true);  // the first resize puts the knob at the on place
    return sw;
});

GALLERY_ENTRY("switchbutton_settings_on", 70, 30, [] {
    auto *sw = new SwitchButton;
    sw->setBgColor(QColor(128, 128, 128), QColor(40, 40, 40));
    sw->setChecked(true);
    return sw;
});

GALLERY_ENTRY("switchbutton_picture_off", 70, 30, [] {
    auto *sw = new SwitchButton;
    sw->setButtonStyle(SwitchButton::PictureStyle);
    return sw;
});

#include "gallery/gallerypage.h"
#include "widgets/rotatedlabel.h"

// The label fixes its own size to the turned text.
GALLERY_ENTRY("rotatedlabel_caption", 30, 120, [] {
    auto *label = new RotatedLabel;
    label->setText(QStringLiteral("Gain reduction"));
    return label;
});

GALLERY_ENTRY("rotatedlabel_empty", 30, 120, [] { return new RotatedLabel; });

/*
 * Registers two PD_Label pictures with short rotated texts; only the first sets an alignment, the
 * second keeps the default.
 */
#include "gallery/gallerypage.h"
#include "widgets/pd_label.h"

GALLERY_ENTRY("pd_label_20", 24, 60, [] {
    auto *label = new PD_Label;
    label->setAlignment(Qt::AlignCenter);
    label->setRotatedText(QStringLiteral("20"));
    return label;
});

GALLERY_ENTRY("pd_label_12k5", 24, 60, [] {
    auto *label = new PD_Label;
    label->setRotatedText(QStringLiteral("12.5k"));
    return label;
});

/*
 * Registers three QProgressIndicator states: as constructed, stopped but set to stay displayed,
 * and running. The running one is 200 by 200, the others 100 by 100.
 */
#include "gallery/gallerypage.h"
#include "widgets/qprogressindicator.h"

GALLERY_ENTRY("qprogressindicator_stopped_hidden", 100, 100, [] { return new QProgressIndicator; });

GALLERY_ENTRY("qprogressindicator_stopped_shown", 100, 100, [] {
    auto *indicator = new QProgressIndicator;
    indicator->setDisplayedWhenStopped(true);
    return indicator;
});

GALLERY_ENTRY("qprogressindicator_running_large", 200, 200, [] {
    auto *indicator = new QProgressIndicator;
    indicator->startAnimation();
    return indicator;
});

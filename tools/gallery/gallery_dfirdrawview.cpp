/*
 * Registers two filter curves and a bypassed view. firView switches bypass off and sets the filter
 * and the lowest dB value while redraw is disabled, whereas bypassedView sets only the bypass and
 * keeps the widget's defaults for the rest.
 */
#include "gallery/gallerypage.h"
#include "widgets/dfirdrawview.h"

namespace {

DFirDrawView *firView(int f1, int f2, int window, int type, float attenuation, int taps, int minDb)
{
    auto *view = new DFirDrawView;
    view->setRedrawEnabled(false);
    view->setBypass(false);
    view->setFirParam(f1, f2, window, type, attenuation, taps);
    view->setMinDb(minDb);
    view->setRedrawEnabled(true);
    return view;
}

DFirDrawView *bypassedView()
{
    auto *view = new DFirDrawView;
    view->setBypass(true);
    return view;
}

} // namespace

GALLERY_ENTRY("dfirdrawview_lowpass", 850, 240, [] { return firView(2000, 0, 4, 0, 0, 256, -96); });
GALLERY_ENTRY("dfirdrawview_bandpass", 850, 240, [] { return firView(500, 5000, 6, 2, 60, 512, -72); });
GALLERY_ENTRY("dfirdrawview_bypass", 850, 240, [] { return bypassedView(); });

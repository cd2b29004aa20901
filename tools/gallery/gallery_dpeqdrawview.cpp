/*
 * Registers four pictures of a DPeqDrawView, three parametric and one dynamic. Each builder
 * applies its preset first, then sets bands with redraw disabled and enables it again at the end.
 * The dynamic view also gets live gains from a timer, so the event loop must run before its
 * picture is taken.
 */
#include "gallery/gallerypage.h"
#include "widgets/dpeqdrawview.h"
#include "widgets/peqviewpresets.h"

#include <QTimer>

#include <cmath>

namespace {

// Fifteen bands of a typical room correction, crossovers at 60 Hz and 16 kHz.
DPeqDrawView *parametricView(bool phase, bool bypass)
{
    auto *view = new DPeqDrawView;
    PeqViewPresets::applyParametric(*view);
    view->setRedrawEnabled(false);
    const float gains[15] = {4, -3, 2, 0, -6, 3, 0, -2, 5, 0, -4, 2, 0, 3, -1};
    // Each band lies half as high again as the one before: 40, 60 and 90 Hz for bands 0 to 2,
    // about 11.7 kHz for band 14. The first band gets type 1, the last type 2, the others 0.
    for (int i = 0; i < 15; ++i)
        view->setGQF(i, gains[i], 1.4f, 40.0f * std::pow(1.5f, float(i)), i == 0 ? 1 : i == 14 ? 2 : 0, 0, 0);
    view->setLcut(60, 1, 24, 0, 0);
    view->setHcut(16000, 3, 24, 0, 0);
    view->setCurrentBand(4);
    view->setPhaseMode(phase);
    view->setEqBypass(bypass, 0);
    view->setRedrawEnabled(true);
    return view;
}

DPeqDrawView *dynamicView()
{
    auto *view = new DPeqDrawView;
    PeqViewPresets::applyDynamic(*view);
    view->setRedrawEnabled(false);
    const float freqs[5] = {80, 300, 1200, 4000, 10000};
    const float gains[5] = {-12, -6, -15, -9, -4};
    for (int i = 0; i < 5; ++i)
        view->setGQF(i, gains[i], 1.0f, freqs[i], 0, 0, 0);
    view->setCurrentBand(2);
    view->setRedrawEnabled(true);
    // Live gains arrive once the view has computed its curves.
    QTimer::singleShot(0, view, [view] {
        // With the view as the timer's context, the call is dropped if the view is deleted first.
        // Band 2 reaches its full -15 here, while band 4 stays at 0.
        const float live[5] = {-8, -2, -15, -3, 0};
        view->setDeqGains(5, live);
    });
    return view;
}

} // namespace

GALLERY_ENTRY("dpeqdrawview_parametric", 1200, 500, [] { return parametricView(false, false); });
GALLERY_ENTRY("dpeqdrawview_phase", 1200, 500, [] { return parametricView(true, false); });
GALLERY_ENTRY("dpeqdrawview_bypass", 900, 360, [] { return parametricView(false, true); });
GALLERY_ENTRY("dpeqdrawview_dynamic", 900, 360, [] { return dynamicView(); });

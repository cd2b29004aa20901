/*
 * Registers a Gate_View without points and one with four, both on a range from 0 down to -135.
 * Point 3 sits at -135, the very end of that range.
 */
#include "gallery/gallerypage.h"
#include "widgets/gate_view.h"

namespace {
Gate_View *pageGateView()
{
    auto *view = new Gate_View;
    view->setRange(0, -135);
    view->setScaleStep(15, 1);
    return view;
}
} // namespace

GALLERY_ENTRY("gate_view_empty", 100, 240, [] { return pageGateView(); });

GALLERY_ENTRY("gate_view_four_inputs", 100, 240, [] {
    Gate_View *view = pageGateView();
    view->setPoint(0, -90, QColor(0, 0, 255));
    view->setPoint(1, -60, QColor(255, 0, 0));
    view->setPoint(2, -30, QColor(0, 255, 0));
    view->setPoint(3, -135, QColor(255, 0, 255));
    return view;
});

/*
 * Registers three pictures of a COMP_VIEW that differ only in the five numbers given to setParams;
 * the third passes 0 where the others pass 127.
 */
#include "gallery/gallerypage.h"
#include "widgets/comp_view.h"

GALLERY_ENTRY("comp_view_compressor", 301, 209, [] {
    auto *view = new COMP_VIEW;
    view->setParams(-20, 50, 127, 0, 0);
    return view;
});

GALLERY_ENTRY("comp_view_soft_knee_make_up", 301, 209, [] {
    auto *view = new COMP_VIEW;
    view->setParams(-30, 70, 127, 50, 6);
    return view;
});

GALLERY_ENTRY("comp_view_limiter_inactive", 301, 209, [] {
    auto *view = new COMP_VIEW;
    view->setParams(-10, 100, 0, 20, -6);
    return view;
});

/*
 * Registers three routing diagrams, for 8, 6 and 4 outputs. The count reaches the widget through
 * the model code in AllData, not through a parameter, so matrixDiagram sets the code anew before
 * it creates each diagram.
 */
#include "core/alldata.h"
#include "gallery/gallerypage.h"
#include "widgets/pdwidget.h"

namespace {
PDWidget *matrixDiagram(int outputs)
{
    // The count is appended as a raw byte, not as a digit: 8 becomes the byte 0x08.
    AllData::setModelCode(QByteArray("\xA4", 1) + char(outputs));
    auto *diagram = new PDWidget;
    for (int i = 0; i < 4; ++i)
        diagram->setLineColor(i, QColor(0, 134, 224));
    diagram->setSelected(10, 10);
    return diagram;
}
} // namespace

GALLERY_ENTRY("pdwidget_8_outputs", 720, 240, [] {
    PDWidget *diagram = matrixDiagram(8);
    diagram->addRoute(0, 0);
    diagram->addRoute(0, 1);
    diagram->addRoute(1, 2);
    diagram->addRoute(2, 5);
    diagram->addRoute(3, 7);
    diagram->addRoute(3, 4);
    return diagram;
});

GALLERY_ENTRY("pdwidget_6_outputs", 720, 240, [] {
    PDWidget *diagram = matrixDiagram(6);
    diagram->addRoute(0, 0);
    diagram->addRoute(1, 3);
    diagram->addRoute(2, 5);
    return diagram;
});

GALLERY_ENTRY("pdwidget_4_outputs_no_routes", 720, 240, [] { return matrixDiagram(4); });

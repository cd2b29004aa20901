// The pages whose sliders, faders and crosspoints draw their pictures
// themselves (PictureSlider, BorderPictureButton) look, pixel for pixel, as
// they do when their style sheets name those pictures instead.

#include "pages/eqpagefixture.h"

#include "pages/dynamics/comp_gate_view.h"
#include "pages/eq/deqview.h"
#include "pages/eq/geqview.h"
#include "pages/eq/peqview.h"
#include "pages/matrix/matrix_view.h"
#include "widgets/borderpicturebutton.h"
#include "widgets/pictureslider.h"
#include "widgets/pixelprobe.h"

#include <QtTest>

#include <memory>

using namespace EqPageTest;

namespace {

// Renders a page twice, once with its widgets drawing their own pictures and once with those
// pictures removed and named in a style sheet, and requires identical images. Each data row picks
// a page through this enum, and makePage() builds it. takePictures() then strips the widgets and
// counts them, and the row's rules are added to the sheet of a named container. The order matters:
// the reference image has to be taken before the pictures are removed.
enum class Page { Graphic, Parametric, Dynamic, Dynamics, Matrix };

// The equalizer pages are given a channel before they are returned. The matrix case leaves the
// switch for the last return, so the function ends with a value on every path.
std::unique_ptr<QWidget> makePage(Page page)
{
    switch (page) {
    case Page::Graphic: {
        auto made = std::make_unique<GeqView>();
        made->setChannel(in(1));
        return made;
    }
    case Page::Parametric: {
        auto made = std::make_unique<PeqView>();
        made->setChannel(out(2));
        return made;
    }
    case Page::Dynamic: {
        auto made = std::make_unique<DeqView>();
        made->setChannel(in(0));
        return made;
    }
    case Page::Dynamics:
        return std::make_unique<Comp_Gate_View>();
    case Page::Matrix:
        break;
    }
    return std::make_unique<Matrix_View>();
}

// Takes every picture the page's widgets draw themselves; how many widgets
// had one.
int takePictures(QWidget &page)
{
    int count = 0;
    for (PictureSlider *slider : page.findChildren<PictureSlider *>()) {
        // Widgets without a picture of their own are left out, so the count can be compared
        // exactly with the row's number.
        if (slider->handlePicture().isEmpty() && slider->handleBorderPicture().isEmpty())
            continue;
        ++count;
        slider->setHandlePicture(QString());
        slider->setHandleBorderPicture(QString());
    }
    for (BorderPictureButton *button : page.findChildren<BorderPictureButton *>()) {
        if (button->picture().isEmpty() && button->checkedPicture().isEmpty())
            continue;
        ++count;
        button->setPicture(QString());
        button->setCheckedPicture(QString());
    }
    return count;
}

} // namespace

// Lets Page travel through addColumn() and QFETCH. The macro has to stand outside the unnamed
// namespace and before the first use of the type in the test.
Q_DECLARE_METATYPE(Page)

class TestPagePictures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        registerMessageTypes();
        // Set before a page is built, so both renderings of a row share one widget style.
        PixelProbe::useFusionStyle();
    }

    void init() { prepareModel(8); }

    void looksAsWithThePicturesInItsStyleSheet_data()
    {
        QTest::addColumn<Page>("page");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("owner");  // the widget whose sheet gets the rules
        QTest::addColumn<QString>("rules");
        QTest::addColumn<int>("pictured");   // widgets that draw a picture themselves
        // 31 is one fader for each band of the graphic equalizer.
        QTest::newRow("graphic equalizer") << Page::Graphic << QSize(1400, 380) << "widget_sliders"
                                           << "QSlider::handle:vertical{border-image: url(:/img/image/GEQ.png);}"
                                           << 31;
        // The file name contains a space, so the url is quoted in this rule.
        QTest::newRow("parametric equalizer")
            << Page::Parametric << QSize(1400, 380) << "scrollArea"
            << "QSlider::handle:vertical{border-image: url(\":/img/image/peq_slider .png\");}" << 15;
        // The two literals join into one sheet. The rule with the object name is more specific, so
        // Thresh_Slider gets its own handle and the other sliders keep the general one.
        QTest::newRow("dynamic equalizer")
            << Page::Dynamic << QSize(1400, 380) << "scrollArea"
            << "QSlider::handle:horizontal{border-image: url(:/img/image/Comp_Gate.png);}"
               "#Thresh_Slider::handle:horizontal{border-image: url(:/img/image/Deq_slider.png);}"
            << 5;
        // This rule uses image, not border-image, because border-image would stretch the picture
        // over the whole handle.
        QTest::newRow("dynamics") << Page::Dynamics << QSize(1250, 300) << "scrollAreaWidgetContents"
                                  << "QSlider::handle:horizontal{image:url(:/img/image/Comp_Gate.png);}" << 9;
        // 32 is four inputs times eight outputs; the :checked rule gives the crosspoints that are
        // on a different picture.
        QTest::newRow("routing matrix") << Page::Matrix << QSize(1118, 317) << "widget_button"
                                        << "QPushButton{border-color: black;border-image: url(:/img/image/fork.png);}"
                                           "QPushButton:checked{border-image: url(:/img/image/circle.png);}"
                                        << 32;
    }

    void looksAsWithThePicturesInItsStyleSheet()
    {
        QFETCH(Page, page);
        QFETCH(QSize, size);
        QFETCH(QString, owner);
        QFETCH(QString, rules);
        QFETCH(int, pictured);
        const std::unique_ptr<QWidget> shown = makePage(page);
        // Crosspoints both off and on.
        const QList<BorderPictureButton *> crosspoints = shown->findChildren<BorderPictureButton *>();
        // Every third button is checked: 0, 3, up to 30, which is 11 of the matrix's 32. On a page
        // without such buttons the loop does nothing.
        for (int k = 0; k < crosspoints.size(); k += 3)
            crosspoints[k]->setChecked(true);
        QVERIFY(PixelProbe::showAt(*shown, size.width(), size.height()));
        const QImage drawn = PixelProbe::picture(*shown);

        QCOMPARE(takePictures(*shown), pictured);
        // Without the pictures the page has to look different; otherwise the final comparison
        // would pass even if the rules had no effect.
        QVERIFY(PixelProbe::picture(*shown) != drawn);
        auto *sheetOwner = shown->findChild<QWidget *>(owner);
        QVERIFY(sheetOwner);
        // Appended, so the container keeps its existing rules and the new ones win where both are
        // equally specific.
        sheetOwner->setStyleSheet(sheetOwner->styleSheet() + rules);
        QCOMPARE(PixelProbe::picture(*shown), drawn);
    }
};

QTEST_MAIN(TestPagePictures)
#include "tst_pagepictures.moc"

// The bundle's pictures decoded once, and the widgets that draw them in place
// of a style sheet's `image:` or `border-image:`: handle pictures of the
// sliders and faders, picture buttons and the crosspoint buttons look exactly
// as the style sheet rule drew them.

#include "widgets/borderpicturebutton.h"
#include "widgets/dslider.h"
#include "widgets/gx_slider.h"
#include "widgets/picturebutton.h"
#include "widgets/pictures.h"
#include "widgets/pictureslider.h"
#include "widgets/pixelprobe.h"

#include <QDirIterator>
#include <QPainter>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// The round handle picture of 110 x 110 pixels, larger than the handles it is drawn on, so each
// use of it also exercises the scaling.
const QString handlePicture = QStringLiteral(":/img/image/Gain_Delay.png");

// The fader rules of the gain strips, with the picture as the style sheet
// drew it, or without it.
QString faderSheet(bool withImage)
{
    // Both forms share every rule except the picture, so a pixel that differs between two sliders
    // can only come from the way the picture was drawn.
    return QStringLiteral("QSlider::groove:vertical{width: 6px;background: rgb(0,0,0);margin-top: 5px;margin-bottom: 5px;}"
                          "QSlider::sub-page:vertical{background-color: rgb(87, 97, 106);border-radius: 2px;}"
                          "QSlider::add-page:vertical{background-color: rgb(0, 199, 254);border-radius: 2px;}"
                          "QSlider::handle:vertical{height: 30px;width: 30px;margin: -9px -8px;%1}")
        .arg(withImage ? QStringLiteral("image: url(%1);").arg(handlePicture) : QString());
}

QString buttonSheet(const QString &picture)
{
    // The border of 1 pixel here is the value the tests pass to setPictureBorder: the button has
    // to keep its picture inside it, as the style sheet does by itself.
    return QStringLiteral("QToolButton{border:1px solid black;background-color: rgb(60, 60, 60);%1}"
                          "QToolButton:checked{background-color: rgb(160, 12, 2);}")
        .arg(picture.isEmpty() ? QString() : QStringLiteral("image: url(%1);").arg(picture));
}

// Brings pictures into one format before they are compared. Premultiplied colours are scaled by
// their alpha, so a fully transparent pixel is all zero and a colour hidden beneath it cannot
// cause a difference.
QImage premultiplied(const QPixmap &pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The icon drawn by QIcon::paint into a field of the given size.
QImage painted(const QIcon &icon, const QSize &field, QIcon::Mode mode)
{
    // A new QImage holds undefined pixels, so it has to be cleared before painting; otherwise the
    // parts the icon leaves free would differ at random.
    QImage image(field, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    icon.paint(&painter, image.rect(), Qt::AlignCenter, mode);
    return image;
}

// grab() renders a widget that was never shown as well, so the tests need a real window only for
// hover and focus.
QImage shot(QWidget &w)
{
    return w.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// The slider classes that carry handle pictures.
enum class SliderKind { Plain, Fader, BandFader };

// Returns all kinds through their common base, which is where the picture setters are used. There
// is no default branch, so a compiler can warn when a new kind is added but not handled.
std::unique_ptr<PictureSlider> makeSlider(SliderKind kind)
{
    switch (kind) {
    case SliderKind::Fader:
        return std::make_unique<DSlider>();
    case SliderKind::BandFader:
        return std::make_unique<GX_Slider>();
    case SliderKind::Plain:
        break;
    }
    return std::make_unique<PictureSlider>();
}

// The handle rules of the pages' sliders; "%1" is where the rule named its
// picture.
const QString bandFaderSelectedSheet = QStringLiteral(
    "QSlider::groove:vertical{width:4px;border-radius:2px;"
    "background:qlineargradient(spread:pad, x1:0, y1:1, x2:0, y2:0, stop:0 rgba(50, 100, 254, 200), "
    "stop:0.9 rgba(0, 199, 254, 200), stop:1 rgba(0, 199, 254, 200));}"
    "QSlider::handle:vertical{height:20px;width:10px;margin:0px -3px;%1}");
// The same handle as in the selected rule above, over a plain groove. The negative margin lets it
// stand out from the groove: 4 pixels and 3 more on each side make its 10.
const QString bandFaderSheet = QStringLiteral(
    "QSlider::groove:vertical{width:4px;border-radius:2px;background: rgb(0, 0, 0);}"
    "QSlider::handle:vertical{height:20px;width:10px;margin:0px -3px;%1}");
// A wider handle on the same 4 pixel groove, so the picture is stretched into another shape than
// on the band faders.
const QString parametricFaderSheet = QStringLiteral(
    "QSlider::groove:vertical{background: rgb(0, 0, 0);width:4px;border-radius:2px;}"
    "QSlider::handle:vertical{height:30px;width:15px;margin:0px -6px;%1}");
// No height is given for the handle: it follows from the groove and the margins, 5 + 2 * 6 = 17
// pixels.
const QString dynamicBandSheet = QStringLiteral(
    "QSlider::groove:horizontal{background: rgb(0, 0, 0);height:5px;border-radius:2px;}"
    "QSlider::handle:horizontal{width:16px;margin:-6px 0px;%1}");
// The one slider rule whose picture is set by "image:" rather than "border-image:", so the rows
// using it pass false for the border column.
const QString dynamicsSheet = QStringLiteral(
    "QSlider::groove:horizontal{height:5px;background:rgb(0, 0, 0);margin:0px 7px;}"
    "QSlider::handle:horizontal{width:20px;height:20px;margin:-8px -7px;border-radius:9px;%1}");

// The crosspoint rules of the routing grid: the old form names both pictures
// (the checked one per button), the new one neither and keeps the border's
// width in a transparent colour.
QString crosspointSheet(bool withPictures)
{
    // The checked picture hangs on the object name pushButton_B3, so a button compared by this
    // sheet must carry that name or it would keep the unchecked picture.
    if (withPictures)
        return QStringLiteral("QPushButton{border: 1px solid black;background-color: rgba(20, 20, 20, 150);"
                              "border-image: url(:/img/image/fork.png);color: rgb(255, 255, 255);}"
                              "QPushButton:hover{background-color: rgb(80, 80, 80);}"
                              "#pushButton_B3:checked{background-color: rgb(0, 134, 224);"
                              "border-image: url(:/img/image/circle.png);}");
    // The checked rule has to come after the hover rule: both are equally specific, so the later
    // one wins, and a checked button under the pointer must stay blue. In the other form the
    // object name decides this.
    return QStringLiteral("QPushButton{border: 1px solid transparent;background-color: rgba(20, 20, 20, 150);"
                          "color: rgb(255, 255, 255);}"
                          "QPushButton:hover{background-color: rgb(80, 80, 80);}"
                          "QPushButton:checked{background-color: rgb(0, 134, 224);}");
}

} // namespace

// Lets QTest keep the enum in a data column and fetch it again. It has to stand outside the
// unnamed namespace and before the first use of the type in a column.
Q_DECLARE_METATYPE(SliderKind)

class TestPictures : public QObject
{
    Q_OBJECT

private slots:
    // Fixes the style, so that the looks do not depend on the platform's own one; both halves of a
    // comparison are drawn on top of it.
    void initTestCase() { PixelProbe::useFusionStyle(); }

    // One decoded copy for every caller; a missing file is a null picture.
    void decodedOnce()
    {
        const QPixmap first = Pictures::pixmap(handlePicture);
        QVERIFY(!first.isNull());
        QCOMPARE(first.size(), QSize(110, 110));
        // Equal cache keys mean the very same picture data. Decoding the file a second time would
        // give equal pixels but another key, so comparing the pixels would not show it.
        QCOMPARE(Pictures::pixmap(handlePicture).cacheKey(), first.cacheKey());
        QCOMPARE(Pictures::icon(handlePicture).cacheKey(), Pictures::icon(handlePicture).cacheKey());
        QVERIFY(Pictures::pixmap(QStringLiteral(":/img/image/back1.png")).isNull());
        QVERIFY(Pictures::icon(QStringLiteral(":/img/image/back1.png")).isNull());
    }

    // A ready-scaled file holds what scaling its full picture to that size
    // makes, to the pixel: shown from it, the picture looks as before.
    void readyScaledFilesAreTheScaledPictures()
    {
        QDirIterator files(QStringLiteral(":/img/shown"), QDir::Files, QDirIterator::Subdirectories);
        int count = 0;
        while (files.hasNext()) {
            const QString path = files.next();
            const QStringList parts = path.split(QLatin1Char('/'));
            // The folder of a ready-scaled file names its size, so "64x100" becomes QSize(64,
            // 100), and the file's own name leads to the full picture.
            const QStringList sides = parts.at(parts.size() - 2).split(QLatin1Char('x'));
            // Has to come before the two numbers are read: a folder without exactly one "x" in its
            // name would otherwise be read out of bounds or wrongly.
            QCOMPARE(sides.size(), 2);
            const QSize size(sides[0].toInt(), sides[1].toInt());
            const QPixmap full(QStringLiteral(":/img/image/") + parts.last());
            QVERIFY2(!full.isNull(), qPrintable(path));
            // The aspect ratio is ignored because the folder states the exact size, and the smooth
            // transformation is part of the agreement: a file scaled by another method would fail
            // here. The path is printed to tell which file it was.
            QVERIFY2(premultiplied(QPixmap(path))
                         == premultiplied(full.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)),
                     qPrintable(path));
            ++count;
        }
        // With an empty or missing folder the loop would not run at all and the test would pass
        // without having compared anything.
        QVERIFY(count > 0);
    }

    // The pictures' icons look as Qt's own icon of the full picture in every
    // mode: at sizes carried ready-scaled, at others, and above the full size.
    void iconLooksAsQtsOwn_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QSize>("size");
        // Rows named "ready" ask for a size that is carried as a file of its own, the others make
        // the icon scale the full picture. Both ways must give the same pixels.
        QTest::newRow("gain icon, ready") << ":/img/image/Btn_Gain.png" << QSize(16, 16);
        QTest::newRow("gain icon, not ready") << ":/img/image/Btn_Gain.png" << QSize(40, 30);
        // Qt does not enlarge a pixmap icon beyond its picture, so a request for 300 x 300 must be
        // answered with a smaller actual size, as Qt's own icon does.
        QTest::newRow("gain icon, above full size") << ":/img/image/Btn_Gain.png" << QSize(300, 300);
        QTest::newRow("connect picture, ready") << ":/img/image/diconnect.png" << QSize(64, 100);
        QTest::newRow("dynamics icon, ready") << ":/img/image/Btn_Comp.png" << QSize(16, 16);
        QTest::newRow("phase button, ready") << ":/img/image/phaser.png" << QSize(19, 19);
        QTest::newRow("mute button, ready") << ":/img/image/mute.png" << QSize(30, 19);
        QTest::newRow("handle, not ready") << handlePicture << QSize(8, 8);
    }

    void iconLooksAsQtsOwn()
    {
        QFETCH(QString, picture);
        QFETCH(QSize, size);
        const QIcon ours = Pictures::icon(picture);
        // The braces matter: with round brackets this line would declare a function instead of an
        // icon.
        const QIcon qts{QPixmap(picture)};
        for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Active, QIcon::Disabled, QIcon::Selected}) {
            // Three ways of use are compared, since a widget may take any of them: asking for the
            // size, fetching a pixmap, and painting into a field. The disabled and selected modes
            // are included because Qt derives altered pictures for them.
            QCOMPARE(ours.actualSize(size, mode), qts.actualSize(size, mode));
            QCOMPARE(premultiplied(ours.pixmap(size, mode)), premultiplied(qts.pixmap(size, mode)));
            QCOMPARE(painted(ours, size, mode), painted(qts, size, mode));
        }
    }

    void handlePictureLooksAsTheStyleSheetDrewIt_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QSize>("size");
        // The values cover both ends of the range 0 to 280 and an odd place between, where
        // rounding the handle's position would show; the narrow size leaves 34 pixels for a handle
        // of 30.
        QTest::newRow("bottom") << 0 << QSize(60, 240);
        QTest::newRow("middle") << 137 << QSize(60, 240);
        QTest::newRow("top, narrow") << 280 << QSize(34, 180);
    }

    void handlePictureLooksAsTheStyleSheetDrewIt()
    {
        QFETCH(int, value);
        QFETCH(QSize, size);
        // One slider gets its picture from the sheet and the other from setHandlePicture;
        // everything else is set alike in the loop, so the shots may be compared without any
        // tolerance.
        DSlider bySheet;
        DSlider byPicture;
        bySheet.setStyleSheet(faderSheet(true));
        byPicture.setStyleSheet(faderSheet(false));
        byPicture.setHandlePicture(handlePicture);
        for (DSlider *s : {&bySheet, &byPicture}) {
            s->setOrientation(Qt::Vertical);
            s->setRange(0, 280);
            s->setValue(value);
            s->setTickPosition(QSlider::TicksBothSides);
            s->resize(size);
        }
        QCOMPARE(byPicture.handlePicture(), handlePicture);
        const QImage expected = shot(bySheet);
        QCOMPARE(shot(byPicture), expected);
        // Without its picture the handle is another one.
        byPicture.setHandlePicture(QString());
        // Proves that the picture is visible in the shot at all; two sliders that both drew no
        // picture would have passed the comparison above.
        QVERIFY(shot(byPicture) != expected);
    }

    // Each of the pages' handle rules, drawn by the sheet and by the slider.
    void sliderHandlePictureLooksAsTheStyleSheetDrewIt_data()
    {
        QTest::addColumn<SliderKind>("kind");
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<bool>("border");  // border-image: rather than image:
        QTest::addColumn<QString>("picture");
        QTest::addColumn<Qt::Orientation>("orientation");
        QTest::addColumn<int>("value");
        QTest::addColumn<QSize>("size");
        const QString band = QStringLiteral(":/img/image/GEQ.png");
        // The blank before ".png" is part of the resource's name; without it the picture would not
        // be found.
        const QString parametric = QStringLiteral(":/img/image/peq_slider .png");
        const QString knob = QStringLiteral(":/img/image/Comp_Gate.png");
        const QString threshold = QStringLiteral(":/img/image/Deq_slider.png");
        // Each row pairs a rule with the slider class, picture and direction it is tried with.
        // Values run from 0 to 99, so 0 and 99 put the handle at the ends, and the sizes include
        // narrow, wide and short sliders.
        QTest::newRow("band fader, selected, bottom")
            << SliderKind::BandFader << bandFaderSelectedSheet << true << band << Qt::Vertical << 0 << QSize(18, 250);
        QTest::newRow("band fader, middle")
            << SliderKind::BandFader << bandFaderSheet << true << band << Qt::Vertical << 37 << QSize(18, 250);
        QTest::newRow("band fader, top, wide")
            << SliderKind::BandFader << bandFaderSheet << true << band << Qt::Vertical << 99 << QSize(41, 190);
        QTest::newRow("parametric fader, low")
            << SliderKind::Fader << parametricFaderSheet << true << parametric << Qt::Vertical << 12 << QSize(30, 231);
        QTest::newRow("parametric fader, high")
            << SliderKind::Fader << parametricFaderSheet << true << parametric << Qt::Vertical << 83 << QSize(30, 160);
        QTest::newRow("dynamic band slider")
            << SliderKind::Plain << dynamicBandSheet << true << knob << Qt::Horizontal << 40 << QSize(120, 22);
        QTest::newRow("dynamic band threshold, left")
            << SliderKind::Plain << dynamicBandSheet << true << threshold << Qt::Horizontal << 0 << QSize(80, 20);
        QTest::newRow("dynamics slider, right")
            << SliderKind::Plain << dynamicsSheet << false << knob << Qt::Horizontal << 99 << QSize(150, 24);
        QTest::newRow("dynamics slider, short")
            << SliderKind::Plain << dynamicsSheet << false << knob << Qt::Horizontal << 51 << QSize(60, 24);
    }

    void sliderHandlePictureLooksAsTheStyleSheetDrewIt()
    {
        QFETCH(SliderKind, kind);
        QFETCH(QString, sheet);
        QFETCH(bool, border);
        QFETCH(QString, picture);
        QFETCH(Qt::Orientation, orientation);
        QFETCH(int, value);
        QFETCH(QSize, size);
        // Both sliders are of the same class, so whatever DSlider or GX_Slider add to the drawing
        // is in both shots and cancels out.
        const std::unique_ptr<PictureSlider> bySheet = makeSlider(kind);
        const std::unique_ptr<PictureSlider> byPicture = makeSlider(kind);
        // The inner arg() builds the picture's declaration first, for example "image: url(...);",
        // and the outer one puts it where the handle rule left its "%1".
        bySheet->setStyleSheet(
            sheet.arg(QStringLiteral("%1: url(%2);").arg(border ? "border-image" : "image", picture)));
        // An empty text still has to be put in: a "%1" left standing would make the sheet invalid.
        byPicture->setStyleSheet(sheet.arg(QString()));
        // The two setters stand for two different drawings: a border picture is stretched over the
        // handle, as "border-image:" does, while the other is fitted into it, as "image:" does.
        if (border)
            byPicture->setHandleBorderPicture(picture);
        else
            byPicture->setHandlePicture(picture);
        for (PictureSlider *s : {bySheet.get(), byPicture.get()}) {
            s->setOrientation(orientation);
            s->setRange(0, 99);
            s->setValue(value);
            s->setTickPosition(QSlider::NoTicks);
            s->resize(size);
        }
        QCOMPARE(border ? byPicture->handleBorderPicture() : byPicture->handlePicture(), picture);
        const QImage expected = shot(*bySheet);
        QCOMPARE(shot(*byPicture), expected);
        // Without its picture the handle is another one.
        byPicture->setHandleBorderPicture(QString());
        byPicture->setHandlePicture(QString());
        QVERIFY(shot(*byPicture) != expected);
    }

    // The routing grid's crosspoint in each of its looks.
    void crosspointLooksAsTheStyleSheetDrewIt_data()
    {
        QTest::addColumn<bool>("checked");
        QTest::addColumn<bool>("hovered");
        QTest::addColumn<bool>("focused");  // by the keyboard, with its frame
        QTest::addColumn<QString>("text");
        QTest::addColumn<QSize>("size");
        // The rows combine states whose rules overlap, such as checked with hover, and sizes that
        // are not square, where the picture has to stretch with the button.
        QTest::newRow("off") << false << false << false << QString() << QSize(20, 20);
        QTest::newRow("on") << true << false << false << QString() << QSize(20, 20);
        QTest::newRow("off, under the pointer") << false << true << false << QString() << QSize(20, 20);
        QTest::newRow("on, under the pointer") << true << true << false << QString() << QSize(20, 20);
        QTest::newRow("on, keyboard focus") << true << false << true << QString() << QSize(20, 20);
        QTest::newRow("off, keyboard focus, wide") << false << false << true << QString() << QSize(64, 24);
        QTest::newRow("on, with a caption, tall") << true << false << false << QStringLiteral("8") << QSize(24, 40);
    }

    void crosspointLooksAsTheStyleSheetDrewIt()
    {
        QFETCH(bool, checked);
        QFETCH(bool, hovered);
        QFETCH(bool, focused);
        QFETCH(QString, text);
        QFETCH(QSize, size);
        QPushButton bySheet;
        BorderPictureButton byPicture;
        bySheet.setStyleSheet(crosspointSheet(true));
        byPicture.setStyleSheet(crosspointSheet(false));
        // The button is given both pictures and picks by its checked state, which the old sheet
        // did by its two rules. The border of 1 equals the transparent border that the new sheet
        // keeps.
        byPicture.setPicture(QStringLiteral(":/img/image/fork.png"));
        byPicture.setCheckedPicture(QStringLiteral(":/img/image/circle.png"));
        byPicture.setPictureBorder(1);
        // Each in a window of its own, the pointer coming from elsewhere.
        auto look = [&](QPushButton &b, const QPoint &place) {
            // Needed by the "#pushButton_B3:checked" rule; the other button gets the name as well,
            // so that the two are set up alike.
            b.setObjectName(QStringLiteral("pushButton_B3"));
            b.setCheckable(true);
            // Works only after setCheckable(true): a button that is not checkable ignores it.
            b.setChecked(checked);
            b.setText(text);
            b.resize(size);
            // Hover and focus exist only for a visible window, and focus needs it to be active as
            // well; the other rows are grabbed without being shown.
            if (hovered || focused) {
                b.move(place);
                b.show();
                QApplication::setActiveWindow(&b);
                // A null image reports that the state could not be reached. The check after the
                // first call names this case; for the second button, comparing with a valid
                // picture fails.
                if (!QTest::qWaitForWindowActive(&b))
                    return QImage();
            }
            if (hovered) {
                // The pointer's arrival is an event of the window system, so the shot has to wait
                // until the button knows that it is under the pointer.
                QTest::mouseMove(&b, b.rect().center());
                if (!QTest::qWaitFor([&b] { return b.underMouse(); }))
                    return QImage();
            }
            if (focused) {
                b.setFocus(Qt::TabFocusReason);
                if (!QTest::qWaitFor([&b] { return b.hasFocus(); }))
                    return QImage();
                // Reached by the keyboard: the style draws the focus frame.
                b.setAttribute(Qt::WA_KeyboardFocusChange);
            }
            // Taken before the window is hidden, as hiding ends hover and focus. Hiding it then
            // clears the way for the second button's window.
            const QImage look = shot(b);
            b.hide();
            return look;
        };
        const QImage expected = look(bySheet, QPoint(100, 100));
        QVERIFY(!expected.isNull());
        QCOMPARE(look(byPicture, QPoint(300, 100)), expected);
        QCOMPARE(byPicture.shownPicture(), checked ? QStringLiteral(":/img/image/circle.png")
                                                   : QStringLiteral(":/img/image/fork.png"));
        // The other state shows the other picture; no picture, another look.
        byPicture.setChecked(!checked);
        QVERIFY(shot(byPicture) != expected);
        byPicture.setChecked(checked);
        // Both pictures are cleared, because which of them is shown depends on the row's checked
        // state; with neither set, shownPicture has to be empty.
        byPicture.setPicture(QString());
        byPicture.setCheckedPicture(QString());
        QVERIFY(byPicture.shownPicture().isEmpty());
        QVERIFY(shot(byPicture) != expected);
    }

    void pictureButtonLooksAsTheStyleSheetDrewIt_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("checked");
        QTest::newRow("mute") << ":/img/image/mute.png" << QSize(60, 24) << false;
        QTest::newRow("mute, checked") << ":/img/image/mute.png" << QSize(60, 24) << true;
        QTest::newRow("phase, tall") << ":/img/image/phaser.png" << QSize(40, 70) << false;
        // The gain strips' sizes, whose pictures are read ready-scaled.
        QTest::newRow("phase, strip") << ":/img/image/phaser.png" << QSize(21, 21) << false;
        // The border takes one pixel from each side, so 32 x 21 leaves 30 x 19 for the picture and
        // 21 x 21 leaves 19 x 19. These are the sizes named as ready in iconLooksAsQtsOwn_data.
        QTest::newRow("mute, strip") << ":/img/image/mute.png" << QSize(32, 21) << true;
    }

    void pictureButtonLooksAsTheStyleSheetDrewIt()
    {
        QFETCH(QString, picture);
        QFETCH(QSize, size);
        QFETCH(bool, checked);
        QToolButton bySheet;
        PictureButton byPicture;
        bySheet.setStyleSheet(buttonSheet(picture));
        byPicture.setStyleSheet(buttonSheet(QString()));
        byPicture.setPicture(picture);
        // Must equal the sheet's border width. The button cannot be expected to follow the sheet
        // by itself: with 0, further down, the picture covers other pixels.
        byPicture.setPictureBorder(1);
        // The casts give both pointers one type, which the list in braces needs, since the two
        // buttons are of different classes.
        for (QToolButton *b : {static_cast<QToolButton *>(&bySheet), static_cast<QToolButton *>(&byPicture)}) {
            b->setCheckable(true);
            b->setChecked(checked);
            b->resize(size);
        }
        QCOMPARE(byPicture.picture(), picture);
        QCOMPARE(byPicture.pictureBorder(), 1);
        // The sheet's button is the reference. The checked rule changes the background only, so
        // the picture must look the same over either colour.
        const QImage expected = shot(bySheet);
        QCOMPARE(shot(byPicture), expected);
        byPicture.setPictureBorder(0);  // over the border: another look
        QVERIFY(shot(byPicture) != expected);
    }
};

// Pixmaps and widgets need a full QApplication, which this macro creates before it runs the tests.
QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"

// The bundle's pictures decoded once, and the widgets that draw them in place
// of a style sheet's `image:`: a fader's handle picture and a picture button
// look exactly as the style sheet rule drew them.

#include "widgets/dslider.h"
#include "widgets/picturebutton.h"
#include "widgets/pictures.h"
#include "widgets/pixelprobe.h"

#include <QToolButton>
#include <QtTest>

namespace {

const QString handlePicture = QStringLiteral(":/img/image/Gain_Delay.png");

// The fader rules of the gain strips, with the picture as the style sheet
// drew it, or without it.
QString faderSheet(bool withImage)
{
    return QStringLiteral("QSlider::groove:vertical{width: 6px;background: rgb(0,0,0);margin-top: 5px;margin-bottom: 5px;}"
                          "QSlider::sub-page:vertical{background-color: rgb(87, 97, 106);border-radius: 2px;}"
                          "QSlider::add-page:vertical{background-color: rgb(0, 199, 254);border-radius: 2px;}"
                          "QSlider::handle:vertical{height: 30px;width: 30px;margin: -9px -8px;%1}")
        .arg(withImage ? QStringLiteral("image: url(%1);").arg(handlePicture) : QString());
}

QString buttonSheet(const QString &picture)
{
    return QStringLiteral("QToolButton{border:1px solid black;background-color: rgb(60, 60, 60);%1}"
                          "QToolButton:checked{background-color: rgb(160, 12, 2);}")
        .arg(picture.isEmpty() ? QString() : QStringLiteral("image: url(%1);").arg(picture));
}

QImage shot(QWidget &w)
{
    return w.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class TestPictures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { PixelProbe::useFusionStyle(); }

    // One decoded copy for every caller; a missing file is a null picture.
    void decodedOnce()
    {
        const QPixmap first = Pictures::pixmap(handlePicture);
        QVERIFY(!first.isNull());
        QCOMPARE(first.size(), QSize(110, 110));
        QCOMPARE(Pictures::pixmap(handlePicture).cacheKey(), first.cacheKey());
        QCOMPARE(Pictures::icon(handlePicture).cacheKey(), Pictures::icon(handlePicture).cacheKey());
        QVERIFY(Pictures::pixmap(QStringLiteral(":/img/image/back1.png")).isNull());
        QVERIFY(Pictures::icon(QStringLiteral(":/img/image/back1.png")).isNull());
    }

    void handlePictureLooksAsTheStyleSheetDrewIt_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QSize>("size");
        QTest::newRow("bottom") << 0 << QSize(60, 240);
        QTest::newRow("middle") << 137 << QSize(60, 240);
        QTest::newRow("top, narrow") << 280 << QSize(34, 180);
    }

    void handlePictureLooksAsTheStyleSheetDrewIt()
    {
        QFETCH(int, value);
        QFETCH(QSize, size);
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
        byPicture.setPictureBorder(1);
        for (QToolButton *b : {static_cast<QToolButton *>(&bySheet), static_cast<QToolButton *>(&byPicture)}) {
            b->setCheckable(true);
            b->setChecked(checked);
            b->resize(size);
        }
        QCOMPARE(byPicture.picture(), picture);
        QCOMPARE(byPicture.pictureBorder(), 1);
        const QImage expected = shot(bySheet);
        QCOMPARE(shot(byPicture), expected);
        byPicture.setPictureBorder(0);  // over the border: another look
        QVERIFY(shot(byPicture) != expected);
    }
};

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"

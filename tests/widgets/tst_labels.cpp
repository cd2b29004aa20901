/*
 * Checks two labels that draw their text turned, by comparing pixels of the painted widget with a
 * background pixel taken from one of its corners. Expected places and sizes are worked out from
 * the label's own font metrics, so the tests do not depend on a particular font.
 */
#include "widgets/pd_label.h"
#include "widgets/pixelprobe.h"
#include "widgets/rotatedlabel.h"

#include <QFontMetrics>
#include <QtTest>

namespace {
bool anyDrawn(const QImage &image, const QRect &area, const QColor &background)
{
    // QRect's bottom() and right() are the last row and column inside it, hence <=. The area must
    // lie within the image: a pixel outside gives an invalid colour, which would count as drawn.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) != background)
                return true;
    return false;
}
} // namespace

class TestLabels : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { PixelProbe::useFusionStyle(); }

    // The text reads downwards from 10 pixels below the top, its baseline one
    // pixel from the left edge; the label's own text and alignment are not drawn.
    void pdLabelDrawsOnlyItsRotatedText()
    {
        PD_Label label;
        // Decoys: if this text or its alignment were used, it would mark areas that must stay
        // blank below.
        label.setText(QStringLiteral("WWWWWW"));
        label.setAlignment(Qt::AlignRight | Qt::AlignBottom);
        label.setRotatedText(QStringLiteral("20"));
        QVERIFY(PixelProbe::showAt(label, 40, 80));
        const QImage image = PixelProbe::picture(label);
        const QColor background = image.pixelColor(39, 0);
        const QFontMetrics metrics(label.font());
        const int along = metrics.horizontalAdvance(QStringLiteral("20"));
        // Turned, the text's advance runs down the image. With an advance of 14, ink is expected
        // in rows 10 to 23 and none from row 26 on.
        QVERIFY(anyDrawn(image, QRect(1, 10, metrics.ascent() + 1, along), background));
        QVERIFY(!anyDrawn(image, QRect(0, 0, 40, 9), background));
        QVERIFY(!anyDrawn(image, QRect(metrics.height() + 2, 0, 40 - metrics.height() - 2, 80), background));
        QVERIFY(!anyDrawn(image, QRect(0, 12 + along, 40, 80 - 12 - along), background));
    }

    void rotatedLabelKeepsItsParent()
    {
        QWidget container;
        RotatedLabel *label = new RotatedLabel(&container);
        QCOMPARE(label->parentWidget(), &container);
        // Holds only while RotatedLabel has no Q_OBJECT macro; to Qt's meta-object system it is a
        // plain QLabel.
        QCOMPARE(label->metaObject(), &QLabel::staticMetaObject);
    }

    void rotatedLabelFitsTheTurnedText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("caption") << QStringLiteral("Gain reduction");
    }

    void rotatedLabelFitsTheTurnedText()
    {
        QFETCH(QString, text);
        RotatedLabel label;
        label.setText(text);
        const QSize textSize = label.fontMetrics().size(Qt::TextSingleLine, text);
        // Width and height change places: a text of 80 x 15 needs a label of 19 x 84.
        const QSize fixed(textSize.height() + 4, textSize.width() + 4);
        QCOMPARE(label.minimumSize(), fixed);
        QCOMPARE(label.maximumSize(), fixed);
        QCOMPARE(label.text(), text);
    }

    void rotatedLabelDrawsUpright()
    {
        RotatedLabel label;
        label.setText(QStringLiteral("Gain reduction"));
        label.show();
        QVERIFY(QTest::qWaitForWindowExposed(&label));
        const QImage image = PixelProbe::picture(label);
        QVERIFY(image.height() > image.width());
        const QColor background = image.pixelColor(0, 0);
        // Ten rows, not one, so that a gap between letters does not pass for a blank label.
        QVERIFY(anyDrawn(image, QRect(0, image.height() / 2 - 5, image.width(), 10), background));

        RotatedLabel empty;
        empty.show();
        QVERIFY(QTest::qWaitForWindowExposed(&empty));
        const QImage blank = PixelProbe::picture(empty);
        QVERIFY(!anyDrawn(blank, blank.rect(), blank.pixelColor(0, 0)));
    }
};

QTEST_MAIN(TestLabels)
#include "tst_labels.moc"

#include "dsp/chartresponse.h"
#include "widgets/chartgrid.h"
#include "widgets/chartview.h"
#include "widgets/comp_view.h"
#include "widgets/compgrid.h"
#include "widgets/curvelabelcheck.h"
#include "widgets/dfirdrawview.h"
#include "widgets/dpeqdrawview.h"
#include "widgets/labelfit.h"
#include "widgets/peqviewpresets.h"
#include "widgets/pixelprobe.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QtTest>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>

// Axis labels of the curve views are measured with the font they are drawn
// in and kept inside the widget: the fonts of a Linux desktop are wider than
// the margins the views were laid out for.
namespace {

// White or grey text on the black background (the compressor's grid is green).
bool isLabelInk(QRgb c)
{
    const int r = qRed(c), g = qGreen(c), b = qBlue(c);
    return r > 100 && g > 100 && b > 100 && std::abs(r - g) < 40 && std::abs(g - b) < 40;
}

// The bounding box of the label ink inside a region of the picture.
QRect inkBox(const QImage &image, const QRect &region)
{
    QRect box;
    const QRect r = region & image.rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (isLabelInk(image.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}

// The ink of a text drawn on its own, away from every edge.
QSize inkSize(const QFont &font, const QString &text)
{
    const QFontMetricsF metrics(font);
    QImage image(int(metrics.horizontalAdvance(text)) + 40, int(metrics.height()) + 40, QImage::Format_ARGB32);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QPointF(20, 20 + metrics.ascent()), text);
    }
    return inkBox(image, image.rect()).size();
}

QFont pixelFont(int pixels)
{
    QFont font = QApplication::font();
    font.setPixelSize(pixels);
    return font;
}

// A view as its page shows it, with the grid it paints and the font it
// paints the grid's labels with.
struct ShownView
{
    std::unique_ptr<QWidget> widget;
    CurveGrid grid;
    QFont font;
};
using ViewMaker = std::function<ShownView(QSize, const QFont &)>;

ShownView equalizer(QSize size, const QFont &font, bool phase)
{
    auto *view = new DPeqDrawView;
    view->setFont(font);
    if (phase) {
        PeqViewPresets::applyParametric(*view);
        view->setPhaseMode(true);
    } else {
        PeqViewPresets::applyDynamic(*view);
    }
    ShownView shown{std::unique_ptr<QWidget>(view), {}, font};
    PixelProbe::showAt(*view, size.width(), size.height());
    shown.grid = view->backgroundGrid();
    return shown;
}

// The two set-ups in the application's font.
ShownView dynamicInAppFont(QSize size, const QFont &)
{
    return equalizer(size, QApplication::font(), false);
}

ShownView phaseInAppFont(QSize size, const QFont &)
{
    return equalizer(size, QApplication::font(), true);
}

ShownView fir(QSize size, const QFont &font)
{
    auto *view = new DFirDrawView;
    view->setFont(font);
    ShownView shown{std::unique_ptr<QWidget>(view), {}, font};
    PixelProbe::showAt(*view, size.width(), size.height());
    shown.grid = view->plotGeometry().grid();
    return shown;
}

ShownView chart(QSize size, const QFont &)
{
    auto *view = new Chartview;
    ShownView shown{std::unique_ptr<QWidget>(view), {}, QFont(QStringLiteral("Norasi"), 9)};
    PixelProbe::showAt(*view, size.width(), size.height());
    shown.grid = ChartGrid::build(view->geometry());
    return shown;
}

ShownView compressor(QSize size, const QFont &)
{
    auto *view = new COMP_VIEW;
    view->setParams(-20, 50, 127, 0, 0);
    ShownView shown{std::unique_ptr<QWidget>(view), {}, CompGrid::labelFont()};
    PixelProbe::showAt(*view, size.width(), size.height());
    CompTransferInput in;
    in.width = size.width();
    in.height = size.height();
    shown.grid = CompGrid::build(in);
    return shown;
}

} // namespace

Q_DECLARE_METATYPE(ViewMaker)

class TestCurveLabels : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { PixelProbe::useFusionStyle(); }

    void shrinkToFitShrinksJustEnough_data()
    {
        QTest::addColumn<QFont>("font");
        QTest::addColumn<qreal>("room");
        QTest::addColumn<bool>("shrunk");
        QFont points = QApplication::font();
        points.setPointSizeF(12);
        const qreal wide = QFontMetricsF(points).horizontalAdvance(QStringLiteral("-42dB"));
        QTest::newRow("fits, points") << points << wide + 1 << false;
        QTest::newRow("too wide, points") << points << wide * 0.7 << true;
        const QFont pixels = pixelFont(17);
        const qreal widePx = QFontMetricsF(pixels).horizontalAdvance(QStringLiteral("-42dB"));
        QTest::newRow("fits, pixels") << pixels << widePx << false;
        QTest::newRow("too wide, pixels") << pixels << widePx * 0.8 << true;
    }
    void shrinkToFitShrinksJustEnough()
    {
        QFETCH(QFont, font);
        QFETCH(qreal, room);
        QFETCH(bool, shrunk);
        const QString text = QStringLiteral("-42dB");
        const QFont fitted = LabelFit::shrinkToFit(font, {{QStringLiteral("0dB"), room}, {text, room}});
        QCOMPARE(fitted != font, shrunk);
        QVERIFY(QFontMetricsF(fitted).horizontalAdvance(text) <= room);
        if (!shrunk)
            return;
        // One step larger would not fit any more.
        QFont larger = fitted;
        if (font.pixelSize() > 0)
            larger.setPixelSize(fitted.pixelSize() + 1);
        else
            larger.setPointSizeF(fitted.pointSizeF() + 0.25);
        QVERIFY(QFontMetricsF(larger).horizontalAdvance(text) > room);
    }

    void shrinkToFitStopsAtTheSmallestSize()
    {
        for (const QFont &font : {pixelFont(16), QFont(QApplication::font().family(), 12)}) {
            const QFont fitted = LabelFit::shrinkToFit(font, {{QStringLiteral("-42dB"), 3.0}});
            QVERIFY2(QFontInfo(fitted).pixelSize() >= int(LabelFit::smallestPixelSize),
                     QByteArray::number(QFontInfo(fitted).pixelSize()).constData());
        }
        // A text without room is no reason to divide by zero.
        QCOMPARE(LabelFit::shrinkToFit(pixelFont(6), {{QStringLiteral("x"), 0.0}}).pixelSize(), 6);
        QCOMPARE(LabelFit::shrinkToFit(pixelFont(12), {{QString(), 0.0}}), pixelFont(12));
    }

    void keepInsideMovesTheLeastNeeded_data()
    {
        QTest::addColumn<QRectF>("box");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<QPointF>("moved"); // how far the box moves
        const QRectF area(2, 0, 196, 100);
        const int right = Qt::AlignRight | Qt::AlignVCenter;
        const int centred = Qt::AlignCenter;
        const QFont font = pixelFont(12);
        const QFontMetricsF m(font);
        const QString text = QStringLiteral("-42dB");
        const QRectF inside(10, 40, 60, 20);
        QTest::newRow("inside") << inside << right << QPointF(0, 0);
        // Right-aligned in a box starting left of the area: the text starts at its left edge.
        const QRectF leftOut(-20, 40, 30, 20);
        const qreal textLeft = LabelFit::textRect(m, leftOut, right, text).left();
        QTest::newRow("left of the area") << leftOut << right << QPointF(area.left() - textLeft, 0);
        const QRectF topOut(10, -10, 60, 20);
        const qreal textTop = LabelFit::textRect(m, topOut, right, text).top();
        QTest::newRow("above the area") << topOut << right << QPointF(0, area.top() - textTop);
        const QRectF rightOut(170, 40, 60, 20);
        const qreal textRight = LabelFit::textRect(m, rightOut, centred, text).right();
        QTest::newRow("right of the area") << rightOut << centred << QPointF(area.right() - textRight, 0);
        const QRectF bottomOut(10, 95, 60, 20);
        const qreal textBottom = LabelFit::textRect(m, bottomOut, centred, text).bottom();
        QTest::newRow("below the area") << bottomOut << centred << QPointF(0, area.bottom() - textBottom);
    }
    void keepInsideMovesTheLeastNeeded()
    {
        QFETCH(QRectF, box);
        QFETCH(int, alignment);
        QFETCH(QPointF, moved);
        const QFontMetricsF m(pixelFont(12));
        const QString text = QStringLiteral("-42dB");
        const QRectF area(2, 0, 196, 100);
        const QRectF placed = LabelFit::keepInside(m, box, alignment, text, area);
        QCOMPARE(placed.size(), box.size());
        QCOMPARE(placed.topLeft() - box.topLeft(), moved);
        QVERIFY(area.contains(LabelFit::textRect(m, placed, alignment, text)));
    }

    void textWiderThanTheAreaStartsAtItsLeft()
    {
        const QFontMetricsF m(pixelFont(12));
        const QString text = QStringLiteral("a text far wider than the area");
        const QRectF area(2, 0, 40, 100);
        const QRectF placed = LabelFit::keepInside(m, QRectF(10, 40, 200, 20), Qt::AlignRight, text, area);
        QCOMPARE(LabelFit::textRect(m, placed, Qt::AlignRight, text).left(), 2.0);
    }

    // The compressor's input-level labels, the first with its unit, never
    // run into each other, down to the width the dynamics page gives it.
    void compressorAxisLabelsDoNotOverlap_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("gallery") << QSize(301, 209);
        QTest::newRow("page") << QSize(230, 209);
        QTest::newRow("small") << QSize(200, 150);
    }
    void compressorAxisLabelsDoNotOverlap()
    {
        QFETCH(QSize, size);
        CompTransferInput in;
        in.width = size.width();
        in.height = size.height();
        const CurveGrid grid = CompGrid::build(in);
        const QFont font = grid.labelFont(CompGrid::labelFont());
        const QFontMetricsF metrics(font);
        QVector<QRectF> row;
        for (const CurveGrid::Label &label : grid.placedLabels(font)) {
            if (label.box.top() >= in.height - in.bottom - 0.5)
                row.append(LabelFit::textRect(metrics, label.box, label.alignment, label.text));
        }
        QCOMPARE(row.size(), 10);
        for (int i = 1; i < row.size(); ++i)
            QVERIFY2(row[i - 1].right() < row[i].left(), QByteArray::number(i).constData());
    }

    // Every label is drawn whole inside the widget and leaves its edge
    // columns free.
    void labelsAreWholeInsideTheWidget_data()
    {
        QTest::addColumn<ViewMaker>("make");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QFont>("font");
        const QFont app = QApplication::font();
        const ViewMaker phase = [](QSize s, const QFont &f) { return equalizer(s, f, true); };
        const ViewMaker dynamic = [](QSize s, const QFont &f) { return equalizer(s, f, false); };
        QTest::newRow("equalizer, phase") << phase << QSize(1200, 500) << app;
        QTest::newRow("equalizer, phase, large font") << phase << QSize(1200, 500) << pixelFont(24);
        QTest::newRow("equalizer, dynamic") << dynamic << QSize(900, 360) << app;
        QTest::newRow("equalizer, small") << dynamic << QSize(420, 200) << app;
        QTest::newRow("fir") << ViewMaker(fir) << QSize(850, 240) << app;
        QTest::newRow("fir, large font") << ViewMaker(fir) << QSize(850, 240) << pixelFont(24);
        QTest::newRow("chart") << ViewMaker(chart) << QSize(650, 365) << app;
        QTest::newRow("compressor") << ViewMaker(compressor) << QSize(301, 209) << app;
        QTest::newRow("compressor, small") << ViewMaker(compressor) << QSize(200, 150) << app;
    }
    void labelsAreWholeInsideTheWidget()
    {
        QFETCH(ViewMaker, make);
        QFETCH(QSize, size);
        QFETCH(QFont, font);
        const ShownView shown = make(size, font);
        const QImage image = PixelProbe::picture(*shown.widget);
        QCOMPARE(image.size(), size);
        QVERIFY(!shown.grid.labels.isEmpty());

        const QFont labelFont = shown.grid.labelFont(shown.font);
        QVERIFY(QFontInfo(labelFont).pixelSize() >= int(LabelFit::smallestPixelSize));
        const QFontMetricsF metrics(labelFont);
        const int edge = int(LabelFit::edgeMargin);
        for (const CurveGrid::Label &label : shown.grid.shownLabels(labelFont)) {
            const QRectF text = LabelFit::textRect(metrics, label.box, label.alignment, label.text);
            const QByteArray what = label.text.toUtf8() + " at " + QByteArray::number(text.left()) + ", "
                                    + QByteArray::number(text.top());
            // The edge columns nearer the label (a dot of the compressor's
            // curve may reach the other one).
            const int top = int(text.top()) - 1;
            const int height = int(text.height()) + 2;
            const int edgeColumn = text.center().x() < size.width() / 2 ? 0 : size.width() - edge;
            QVERIFY2(inkBox(image, QRect(edgeColumn, top, edge, height)).isNull(),
                     ("ink in the edge columns by " + what).constData());
            QVERIFY2(QRectF(image.rect()).contains(text), what.constData());
            // It fits its room (a level label does not reach into the plot).
            QVERIFY2(text.width() <= label.box.width(), what.constData());
            // All of its ink is there: nothing of it was cut at an edge.
            const QSize whole = inkSize(labelFont, label.text);
            const QRect ink = inkBox(image, text.toAlignedRect().adjusted(-1, -1, 1, 1));
            QVERIFY2(ink.width() >= whole.width() - 1 && ink.height() >= whole.height() - 1,
                     (what + ": ink " + QByteArray::number(ink.width()) + "x" + QByteArray::number(ink.height())
                      + ", whole " + QByteArray::number(whole.width()) + "x" + QByteArray::number(whole.height()))
                         .constData());
        }
    }

    // A plot too small for all of its labels shows those that fit, in their
    // places, never one text over another; a plot with the room shows them
    // all, but for a frequency label that would run into the lowest level
    // label in the corner.
    void labelsNeverPileUp_data()
    {
        QTest::addColumn<ViewMaker>("make");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("dropped");  // how many are left out, -1: some
        const ViewMaker dynamic(dynamicInAppFont);
        const ViewMaker phase(phaseInAppFont);
        QTest::newRow("equalizer, tall") << dynamic << QSize(700, 360) << 0;
        QTest::newRow("equalizer, the window's least") << dynamic << QSize(640, 140) << -1;
        QTest::newRow("equalizer, very short") << dynamic << QSize(640, 70) << -1;
        QTest::newRow("equalizer, narrow") << dynamic << QSize(260, 200) << -1;
        QTest::newRow("phase, short") << phase << QSize(640, 100) << -1;
        QTest::newRow("chart, tall") << ViewMaker(chart) << QSize(650, 365) << 1;  // "20" beside "-42"
        QTest::newRow("chart, the window's least") << ViewMaker(chart) << QSize(640, 140) << -1;
        QTest::newRow("chart, very short") << ViewMaker(chart) << QSize(640, 60) << -1;
        QTest::newRow("fir, short") << ViewMaker(fir) << QSize(640, 90) << -1;
        QTest::newRow("fir, narrow") << ViewMaker(fir) << QSize(200, 240) << -1;
        QTest::newRow("compressor, small") << ViewMaker(compressor) << QSize(120, 90) << -1;
    }
    void labelsNeverPileUp()
    {
        QFETCH(ViewMaker, make);
        QFETCH(QSize, size);
        QFETCH(int, dropped);
        const ShownView shown = make(size, QApplication::font());
        const QFont font = shown.grid.labelFont(shown.font);
        const QFontMetricsF metrics(font);
        const QVector<CurveGrid::Label> placed = shown.grid.placedLabels(font);
        const QVector<CurveGrid::Label> labels = shown.grid.shownLabels(font);
        QVERIFY(!labels.isEmpty());
        QVector<QRectF> texts;
        for (const CurveGrid::Label &label : labels)
            texts.append(LabelFit::textRect(metrics, label.box, label.alignment, label.text));
        for (int i = 0; i < texts.size(); ++i)
            for (int j = i + 1; j < texts.size(); ++j)
                QVERIFY2(!texts[i].intersects(texts[j]),
                         qPrintable(labels[i].text + QStringLiteral(" runs into ") + labels[j].text));
        if (dropped >= 0)
            QCOMPARE(placed.size() - labels.size(), dropped);
        else
            QVERIFY2(labels.size() < placed.size(), "the plot is meant to be too small for all of its labels");
        // Shown ones keep their place: a subset, in order.
        int at = 0;
        for (const CurveGrid::Label &label : labels) {
            while (at < placed.size() && (placed[at].text != label.text || placed[at].box != label.box))
                ++at;
            QVERIFY2(at < placed.size(), qPrintable(label.text));
        }
    }

    // A plot too small for all of its labels shows those of each axis at an
    // even step, 0 dB, 0 degrees and 1 kHz among them, the same on every
    // view; a view with the room shows them all.
    void thinnedLabelsKeepAnEvenStep_data()
    {
        QTest::addColumn<ViewMaker>("make");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("levelStep");  // the step of the left axis's labels, in dB
        const ViewMaker dynamic(dynamicInAppFont);
        const ViewMaker phase(phaseInAppFont);
        QTest::newRow("equalizer, tall") << dynamic << QSize(700, 360) << 6;
        QTest::newRow("equalizer, the window's least") << dynamic << QSize(640, 140) << 12;
        QTest::newRow("equalizer, short") << dynamic << QSize(640, 110) << -1;
        QTest::newRow("equalizer, narrow") << dynamic << QSize(260, 200) << -1;
        QTest::newRow("phase, the window's least") << phase << QSize(640, 140) << 12;
        QTest::newRow("phase, short") << phase << QSize(640, 110) << -1;
        QTest::newRow("chart, the window's least") << ViewMaker(chart) << QSize(640, 140) << -1;
        QTest::newRow("chart, short") << ViewMaker(chart) << QSize(640, 100) << -1;
        QTest::newRow("fir, the window's least") << ViewMaker(fir) << QSize(640, 140) << -1;
        QTest::newRow("fir, narrow") << ViewMaker(fir) << QSize(300, 240) << -1;
        QTest::newRow("compressor, small") << ViewMaker(compressor) << QSize(160, 120) << -1;
    }
    void thinnedLabelsKeepAnEvenStep()
    {
        QFETCH(ViewMaker, make);
        QFETCH(QSize, size);
        QFETCH(int, levelStep);
        const ShownView shown = make(size, QApplication::font());
        const QVector<CurveGrid::Label> labels = shown.grid.shownLabels(shown.grid.labelFont(shown.font));
        const bool compressor = dynamic_cast<const COMP_VIEW *>(shown.widget.get());
        for (const CurveGrid::Axis axis : {CurveGrid::Axis::left, CurveGrid::Axis::right, CurveGrid::Axis::bottom}) {
            const bool frequency = axis == CurveGrid::Axis::bottom && !compressor;
            QVector<int> values;
            for (const CurveGrid::Label &label : labels)
                if (label.axis == axis)
                    values.append(CurveLabelCheck::value(label, frequency));
            if (axis == CurveGrid::Axis::right && values.isEmpty())
                continue;
            const QString problem = CurveLabelCheck::uneven(values, QStringLiteral("axis %1").arg(int(axis)));
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
            if (axis == CurveGrid::Axis::left && levelStep > 0)
                QCOMPARE(values.at(0) - values.at(1), levelStep);
        }
    }

    // A plot too short for its level labels draws them apart: the picture
    // holds each shown label's ink whole and separate from the next one.
    void aShortPlotDrawsItsLevelLabelsApart()
    {
        const ShownView shown = equalizer(QSize(640, 110), QApplication::font(), false);
        const QImage image = PixelProbe::picture(*shown.widget);
        const QFont font = shown.grid.labelFont(shown.font);
        const QFontMetricsF metrics(font);
        QVector<QRect> levels;
        for (const CurveGrid::Label &label : shown.grid.shownLabels(font)) {
            if (!label.text.endsWith(QLatin1String("dB")))
                continue;
            levels.append(LabelFit::textRect(metrics, label.box, label.alignment, label.text).toAlignedRect());
        }
        QVERIFY(levels.size() >= 2);
        for (int i = 1; i < levels.size(); ++i) {
            // The rows between two labels hold no label ink.
            const int left = std::min(levels[i].left(), levels[i - 1].left());
            const int right = std::max(levels[i].right(), levels[i - 1].right());
            const QRect between(left, levels[i - 1].bottom() + 1, right - left + 1,
                                levels[i].top() - levels[i - 1].bottom() - 1);
            QVERIFY2(between.height() > 0, QByteArray::number(i).constData());
            QVERIFY2(inkBox(image, between.adjusted(0, 1, 0, -1)).isNull(), QByteArray::number(i).constData());
        }
    }

    // The widest level label of the default font is "-42dB"; it needs the
    // shrink, the frequency labels alone would not.
    void equalizerLevelLabelsGetTheShrink()
    {
        const ShownView shown = equalizer(QSize(1200, 500), pixelFont(17), true);
        const QFont labelFont = shown.grid.labelFont(shown.font);
        qreal room = 0;
        for (const CurveGrid::Label &label : shown.grid.labels)
            if (label.text == QStringLiteral("-42dB"))
                room = label.box.width();
        QVERIFY(QFontMetricsF(shown.font).horizontalAdvance(QStringLiteral("-42dB")) > room);
        QVERIFY(labelFont.pixelSize() < 17);
        QVERIFY(QFontMetricsF(labelFont).horizontalAdvance(QStringLiteral("-42dB")) <= room);
    }
};

QTEST_MAIN(TestCurveLabels)
#include "tst_curvelabels.moc"

/*
 * Checks the routing diagram from two sides: the layout functions by their numbers, and the widget
 * by the colour of chosen pixels in a picture of it. The usual order is to set the model code in
 * AllData, prepare the diagram with pageSetup, show it at a fixed size and then probe it, as the
 * probed coordinates hold for 900 x 240 alone. The model code is shared by the whole program, so
 * cleanup puts the initial one back after each test. A new code reaches the diagram through
 * onModelChanged or the next route change.
 */
#include "core/alldata.h"
#include "widgets/pdwidget.h"
#include "widgets/pixelprobe.h"
#include "widgets/routinglayout.h"

#include <QThread>
#include <QtTest>

#include <atomic>

// A 900 x 240 diagram: boxes of 100 x 20, inputs on y 20, outputs on y 220;
// lines run from y 30 to y 210.
namespace {
const QColor boxBlue(0, 134, 224);
const QColor red(255, 0, 0);
const QColor blue(0, 0, 255);
const QColor black(0, 0, 0);

// The second byte of a model code carries the number of outputs; the explicit length 1 keeps the
// first byte a single character before it is appended.
QByteArray model(int outputs)
{
    return QByteArray("\xA4", 1) + char(outputs);
}

// Gives the four inputs their box colour and the dots their size, 10 x 10. A diagram without this
// call fills its inputs black and draws no dots, which noDotsBeforeTheirSize relies on.
void pageSetup(PDWidget &diagram)
{
    for (int i = 0; i < 4; ++i)
        diagram.setLineColor(i, boxBlue);
    diagram.setSelected(10, 10);
}

// Reduces the centres to their x values, so that a failed comparison concerns one row of plain
// numbers; the y values are the same along a row and are checked apart.
QVector<int> xs(const QVector<QPoint> &points)
{
    QVector<int> result;
    for (const QPoint &p : points)
        result << p.x();
    return result;
}
} // namespace

class TestPDWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { PixelProbe::useFusionStyle(); }
    // Runs after each test, a failed one included, so no test inherits the model code of the one
    // before.
    void cleanup() { AllData::setModelCode(QByteArray(AllData::initialModelCode)); }

    // A model has half as many inputs as outputs: 8 give 4, 6 give 3 and 4 give 2. A count that
    // belongs to no model, here 5, gives two empty lists rather than a nearest match.
    void layout_data()
    {
        QTest::addColumn<int>("outputs");
        QTest::addColumn<QVector<int>>("inputX");
        QTest::addColumn<QVector<int>>("outputX");
        QTest::newRow("8 outputs") << 8 << QVector<int>{225, 375, 525, 675}
                                   << QVector<int>{69, 174, 280, 386, 492, 598, 704, 810};
        QTest::newRow("6 outputs") << 6 << QVector<int>{300, 480, 660} << QVector<int>{90, 228, 366, 505, 643, 782};
        QTest::newRow("4 outputs") << 4 << QVector<int>{300, 557} << QVector<int>{128, 328, 528, 728};
        QTest::newRow("5 outputs") << 5 << QVector<int>{} << QVector<int>{};
    }

    void layout()
    {
        QFETCH(int, outputs);
        QFETCH(QVector<int>, inputX);
        QFETCH(QVector<int>, outputX);
        const RoutingLayout layout = routingLayout(outputs, 900, 240);
        QCOMPARE(xs(layout.inputs), inputX);
        QCOMPARE(xs(layout.outputs), outputX);
        for (const QPoint &p : layout.inputs)
            QCOMPARE(p.y(), 20);
        for (const QPoint &p : layout.outputs)
            QCOMPARE(p.y(), 220);
    }

    // The rectangles are centred on their point with the odd half pixel to the right and below: a
    // box 100 wide at x 375 covers 326 to 425. The line starts 10 below the input's centre and
    // ends 10 above the output's, so y 20 and 220 become 30 and 210.
    void geometry()
    {
        QCOMPARE(routingBoxRect(QPoint(375, 20), 900, 240), QRect(326, 11, 100, 20));
        QCOMPARE(routingLine(QPoint(375, 20), QPoint(280, 220), 240), QLine(375, 30, 280, 210));
        QCOMPARE(routingDotRect(QPoint(375, 30), 10, 10), QRect(371, 26, 10, 10));
    }

    // Before a device has named its model the diagram shows every channel
    // and the stored routes, as with the largest model; a code of a model of
    // another size changes nothing; a known model lays out its own.
    void everyChannelUntilTheModelIsKnown()
    {
        PDWidget largest;
        AllData::setModelCode(model(8));
        pageSetup(largest);
        largest.addRoute(1, 2);
        QVERIFY(PixelProbe::showAt(largest, 900, 240));
        // The reference picture, taken with the largest model known; the diagram without a known
        // model must match it pixel for pixel.
        const QImage eight = PixelProbe::picture(largest);
        const QHash<int, QPoint> eightInputs = largest.inputBoxCentres();

        AllData::setModelCode(QByteArray(AllData::initialModelCode));
        PDWidget diagram;
        pageSetup(diagram);
        diagram.addRoute(1, 2);
        QVERIFY(PixelProbe::showAt(diagram, 900, 240));
        QVERIFY(diagram.hasPicture());
        QCOMPARE(diagram.inputBoxCentres(), eightInputs);
        QCOMPARE(PixelProbe::picture(diagram), eight);
        // Two pictures that both lacked the route would be equal too, so this makes sure that the
        // red line is in the one compared against.
        QVERIFY(PixelProbe::anyNear(eight, 327, 120, 1, red, 40));

        AllData::setModelCode(QByteArray("\xA4\x05", 2));  // no such model
        diagram.onModelChanged();
        QCOMPARE(PixelProbe::picture(diagram), eight);

        AllData::setModelCode(model(4));
        diagram.onModelChanged();
        // Four outputs bring two inputs, so input B with its route is still there, but the boxes
        // have moved.
        QCOMPARE(diagram.inputBoxCentres().size(), 2);
        QVERIFY(PixelProbe::picture(diagram) != eight);
    }

    // Input B to output 3: red, from the bottom of "IN B" to the top of "OUT 3".
    void routeLinesAndDots()
    {
        AllData::setModelCode(model(8));
        PDWidget diagram;
        pageSetup(diagram);
        QVERIFY(PixelProbe::showAt(diagram, 900, 240));
        // Probed before any route exists: were this spot reddish already, finding red there later
        // would prove nothing.
        const QColor background = PixelProbe::picture(diagram).pixelColor(327, 120);
        QVERIFY(!PixelProbe::near(background, red, 60));
        // Dots below every input box and above every output box.
        QVERIFY_PIXEL(PixelProbe::picture(diagram), 376, 34, black, 10);
        // Both probes lie in a dot but outside its box: the dot of input B covers y 26 to 35 and
        // its box ends at 30, while the dot of output 3 covers 206 to 215 and its box begins at
        // 211.
        QVERIFY_PIXEL(PixelProbe::picture(diagram), 281, 207, black, 10);

        diagram.addRoute(1, 2);
        // Adding the same route twice keeps one entry, so a single removeRoute further down is
        // enough to make the line vanish.
        diagram.addRoute(1, 2);
        QCOMPARE(diagram.routeList(1), QList<int>{2});
        QImage image = PixelProbe::picture(diagram);
        // The line from (375, 30) to (280, 210) is at x 327.5 halfway down, at y 120. At y 50 it
        // has gone a ninth of the way, to x 364.4, so the second probe fixes its slope as well.
        QVERIFY(PixelProbe::anyNear(image, 327, 120, 1, red, 40));
        QVERIFY(PixelProbe::anyNear(image, 364, 50, 1, red, 40));

        diagram.addRoute(0, 0);  // A to output 1, blue: (225, 30) to (69, 210)
        QVERIFY(PixelProbe::anyNear(PixelProbe::picture(diagram), 147, 120, 1, blue, 40));

        diagram.removeRoute(1, 2);
        image = PixelProbe::picture(diagram);
        // The absence of red is tested with a wider tolerance, 60 against 40, so a faint remainder
        // of the line would still be noticed. The blue route must outlive the removal of the
        // other.
        QVERIFY(!PixelProbe::anyNear(image, 327, 120, 1, red, 60));
        QVERIFY(PixelProbe::anyNear(image, 147, 120, 1, blue, 40));
        diagram.removeRoute(3, 7);  // absent: nothing changes
        QCOMPARE(PixelProbe::picture(diagram), image);
    }

    void clearRoutesKeepsBoxesAndDots()
    {
        AllData::setModelCode(model(8));
        PDWidget diagram;
        pageSetup(diagram);
        QVERIFY(PixelProbe::showAt(diagram, 900, 240));
        // Taken before the first route, with boxes and dots in place; clearing the routes must
        // lead back to exactly this picture.
        const QImage empty = PixelProbe::picture(diagram);
        diagram.addRoute(0, 0);
        diagram.addRoute(1, 2);
        diagram.addRoute(3, 7);
        QVERIFY(PixelProbe::picture(diagram) != empty);
        diagram.clearRoutes();
        QCOMPARE(PixelProbe::picture(diagram), empty);
        // Guards against both pictures being blank: (332, 14) lies in the left part of the box of
        // input B, which covers x 326 to 425 and y 11 to 30.
        QVERIFY_PIXEL(empty, 332, 14, boxBlue, 2);
    }

    void noDotsBeforeTheirSize()
    {
        // pageSetup is left out on purpose here, so neither a dot size nor an input colour has
        // been given.
        AllData::setModelCode(model(8));
        PDWidget diagram;
        QVERIFY(PixelProbe::showAt(diagram, 900, 240));
        QVERIFY(!PixelProbe::near(PixelProbe::picture(diagram).pixelColor(376, 34), black, 30));
        // Inputs without a colour of their own are filled black.
        QVERIFY_PIXEL(PixelProbe::picture(diagram), 332, 14, black, 2);
    }

    void boxColourShowsAtTheNextRedraw()
    {
        AllData::setModelCode(model(8));
        PDWidget diagram;
        pageSetup(diagram);
        QVERIFY(PixelProbe::showAt(diagram, 900, 240));
        // Setting the colour alone leaves the drawn picture as it is; adding a route, even one
        // from another input, redraws it and brings the new colour in.
        diagram.setBoxColor(1, QColor(200, 0, 200));
        QVERIFY_PIXEL(PixelProbe::picture(diagram), 332, 14, boxBlue, 2);
        diagram.addRoute(0, 1);
        QVERIFY_PIXEL(PixelProbe::picture(diagram), 332, 14, QColor(200, 0, 200), 2);
    }

    // A smaller model gets only its own boxes: "IN D" and "OUT 7", "OUT 8" go.
    void smallerModelLeavesNoStaleBoxes()
    {
        AllData::setModelCode(model(8));
        PDWidget diagram;
        pageSetup(diagram);
        QVERIFY(PixelProbe::showAt(diagram, 900, 240));
        QImage image = PixelProbe::picture(diagram);
        QVERIFY_PIXEL(image, 720, 14, boxBlue, 2);   // right part of "IN D"
        QVERIFY_PIXEL(image, 850, 226, boxBlue, 2);  // right part of "OUT 8"

        // With three inputs the last box sits at x 660 and covers 611 to 710, so 720 is free and
        // 616 is filled. The last of six outputs covers 733 to 832, which leaves 850 free.
        AllData::setModelCode(model(6));
        diagram.onModelChanged();
        QCOMPARE(diagram.inputBoxCentres().size(), 3);
        QCOMPARE(diagram.outputBoxCentres().size(), 6);
        image = PixelProbe::picture(diagram);
        QVERIFY(!PixelProbe::near(image.pixelColor(720, 14), boxBlue, 30));
        QVERIFY(!PixelProbe::near(image.pixelColor(850, 226), boxBlue, 30));
        QVERIFY_PIXEL(image, 616, 14, boxBlue, 2);  // left part of "IN C" at x 660
    }

    // A route change after a model change lays the boxes out anew as well.
    void routeChangeAfterModelChangeLaysOut()
    {
        AllData::setModelCode(model(8));
        PDWidget diagram;
        pageSetup(diagram);
        QVERIFY(PixelProbe::showAt(diagram, 900, 240));
        AllData::setModelCode(model(4));
        // onModelChanged is not called here: addRoute has to notice the new code by itself. Output
        // indexes count from 0, so 3 is output 4.
        diagram.addRoute(1, 3);
        QCOMPARE(diagram.inputBoxCentres().size(), 2);
        QCOMPARE(diagram.outputBoxCentres().value(3), QPoint(728, 220));
        // B (557, 30) to output 4 (728, 210).
        QVERIFY(PixelProbe::anyNear(PixelProbe::picture(diagram), 642, 120, 1, red, 40));
    }

    void routesSurviveResizes()
    {
        AllData::setModelCode(model(8));
        PDWidget diagram;
        pageSetup(diagram);
        // The route is added at half the size and checked at the full one, so its line must be
        // worked out anew from the stored route, not stretched or lost.
        QVERIFY(PixelProbe::showAt(diagram, 450, 120));
        diagram.addRoute(1, 2);
        diagram.resize(900, 240);
        QCoreApplication::processEvents();
        QVERIFY(PixelProbe::anyNear(PixelProbe::picture(diagram), 327, 120, 1, red, 40));
    }

    // The controller's thread writes the model code while the diagram reads it.
    void modelCodeIsReadUnderTheStateLock()
    {
        PDWidget diagram;
        pageSetup(diagram);
        QVERIFY(PixelProbe::showAt(diagram, 90, 24));
        std::atomic<bool> stop{false};
        std::atomic<int> writes{0};
        // The writer switches between 6 and 8 outputs until it is told to stop. Both flag and
        // counter are atomic because the two threads use them without a lock.
        QThread *writer = QThread::create([&stop, &writes] {
            for (int i = 0; !stop.load(); ++i) {
                AllData::setModelCode(model(i % 2 ? 8 : 6));
                ++writes;
            }
        });
        writer->start();
        // Waits for the first write, so that the loop below runs against a writer already at work.
        while (writes.load() == 0)
            QThread::yieldCurrentThread();
        // Goes on until both sides have done at least 2000 rounds, however the threads are
        // scheduled. The indexes reach input 3 and output 7, which the smaller model does not
        // have.
        for (int i = 0; i < 2000 || writes.load() < 2000; ++i) {
            diagram.onModelChanged();
            diagram.addRoute(i % 4, i % 8);
        }
        // The flag has to be set before the wait, or the writer would never end; the thread object
        // may be deleted only after it has.
        stop = true;
        writer->wait();
        delete writer;
        // Which model was read last is open, but inputs and outputs must belong to the same one: 3
        // with 6, or 4 with 8.
        const int inputs = diagram.inputBoxCentres().size();
        QVERIFY(inputs == 3 || inputs == 4);
        QCOMPARE(diagram.outputBoxCentres().size(), inputs == 4 ? 8 : 6);
    }

    void rightClickOpensNoMenu()
    {
        // Under this policy Qt only emits a signal on a right click and opens no menu by itself.
        PDWidget diagram;
        QCOMPARE(diagram.contextMenuPolicy(), Qt::CustomContextMenu);
    }
};

QTEST_MAIN(TestPDWidget)
#include "tst_pdwidget.moc"

// Page backgrounds, dialog backdrops, the waveform pictures of the signal
// generator and the pictures of the connect button.
#include "paintkit.h"
#include "picturecatalogue.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

#include <functional>

namespace {

// Channel pictures: a right triangle in the channel's colour in the top left
// corner of a transparent field. Drawn without antialiasing, so every pixel
// of the triangle has exactly the channel's colour.
void drawChannelCorner(QPainter &painter, const QColor &colour)
{
    // A blended edge would bring in colours between the channel's and the transparent field, and
    // twoColourImage() gives a null image as soon as it meets a third colour.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    // The corner points are pixels, not fractions of the picture, so the triangle stays 64 by 48
    // whatever the picture's size.
    painter.drawPolygon(QPolygon({QPoint(0, 0), QPoint(64, 0), QPoint(0, 48)}));
}

// The colour is a template argument because PictureRecipe::draw is a plain function pointer, which
// has no room for a bound value: drawBack<16, 151, 255> is a function of its own that fits it.
template <int R, int G, int B>
void drawBack(QPainter &painter, const QSize &)
{
    drawChannelCorner(painter, QColor(R, G, B));
}

// Takes `by` off on all four sides: 198 x 84 with 1.5 gives a rectangle at (1.5, 1.5), 195 wide
// and 81 high. A pen is centred on the outline it draws, so a frame stroked 2 wide needs an inset
// of at least 1 to stay inside the picture.
QRectF inset(const QSize &size, qreal by)
{
    return QRectF(by, by, size.width() - 2 * by, size.height() - 2 * by);
}

// Behind the graphic equalizer's faders: a grey rounded frame with the 0 dB
// line through its middle.
void drawFaderFrame(QPainter &painter, const QSize &size)
{
    const QRectF frame = inset(size, 1.5);
    painter.setPen(QPen(QColor(122, 128, 140), 2));
    painter.setBrush(QColor(0, 0, 0, 46));
    painter.drawRoundedRect(frame, 8, 8);
    const qreal mid = size.height() / 2.0;
    QPen quarter(QColor(255, 255, 255, 30), 1, Qt::DashLine);
    painter.setPen(quarter);
    // In a picture 84 high these lie at 21 and 63, either side of the solid line at 42.
    for (const qreal y : {size.height() * 0.25, size.height() * 0.75})
        painter.drawLine(QPointF(frame.left() + 10, y), QPointF(frame.right() - 10, y));
    painter.setPen(QPen(QColor(156, 162, 174), 1.5));
    painter.drawLine(QPointF(frame.left() + 6, mid), QPointF(frame.right() - 6, mid));
}

// A dark plot panel with a grid.
void drawPlotPanel(QPainter &painter, const QRectF &panel, int columns, int rows, qreal radius)
{
    QLinearGradient fill(panel.topLeft(), panel.bottomLeft());
    fill.setColorAt(0.0, QColor(32, 35, 44));
    fill.setColorAt(1.0, QColor(20, 22, 28));
    painter.setPen(QPen(QColor(74, 80, 94), 2));
    painter.setBrush(fill);
    painter.drawRoundedRect(panel, radius, radius);
    painter.setPen(QPen(QColor(255, 255, 255, 20), 1));
    // Starts at 1 and stops before `columns`, as the outline already marks both edges: 10 columns
    // take 9 lines.
    for (int i = 1; i < columns; ++i) {
        const qreal x = panel.left() + panel.width() * i / columns;
        painter.drawLine(QPointF(x, panel.top() + 2), QPointF(x, panel.bottom() - 2));
    }
    for (int i = 1; i < rows; ++i) {
        const qreal y = panel.top() + panel.height() * i / rows;
        // The middle line is brighter, and exists only for an even number of rows: with 6 the test
        // holds at i = 3, with 5 at no i.
        painter.setPen(QPen(QColor(255, 255, 255, i * 2 == rows ? 44 : 20), 1));
        painter.drawLine(QPointF(panel.left() + 2, y), QPointF(panel.right() - 2, y));
    }
}

void drawCurvePanel(QPainter &painter, const QSize &size)
{
    drawPlotPanel(painter, inset(size, 1), 10, 6, 10);
}

// A path through y = f(t) for t from 0 to 1 across `area`, f in [-1, 1].
QPainterPath tracePath(const QRectF &area, int steps, const std::function<qreal(qreal)> &f)
{
    QPainterPath path;
    for (int i = 0; i <= steps; ++i) {
        // The cast keeps the division real; between integers it would give 0 up to the last step.
        // `steps` has to be at least 1, since 0 would make t 0/0.
        const qreal t = qreal(i) / steps;
        // Painter coordinates grow downwards, so f is subtracted: in an area 36 high from y = 20,
        // f = 1 lands on 20, 0 on 38 and -1 on 56. Nothing is clamped, so a larger f leaves the
        // area.
        const QPointF point(area.left() + area.width() * t, area.center().y() - area.height() / 2 * f(t));
        if (i == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    return path;
}

// Dynamic equalizer: a bell with its dynamic range shaded.
void drawDynamicBell(QPainter &painter, const QSize &size)
{
    const QRectF frame = inset(size, 1.5);
    painter.setPen(QPen(QColor(122, 128, 140), 2));
    painter.setBrush(QColor(0, 0, 0, 46));
    painter.drawRoundedRect(frame, 8, 8);
    const QRectF area = frame.adjusted(10, 10, -10, -10);
    // Returns a function that keeps its own copy of `depth`, as the parameter is gone by the time
    // the curve is evaluated. The curve rests near -0.55 and peaks in the middle at depth - 0.55:
    // 0.95 for a depth of 1.5 and 0.15 for 0.7.
    auto bell = [](qreal depth) {
        return [depth](qreal t) { return depth * qExp(-qPow((t - 0.5) / 0.13, 2)) - 0.55; };
    };
    QPainterPath upper = tracePath(area, 80, bell(1.5));
    QPainterPath lower = tracePath(area, 80, bell(0.7));
    QPainterPath range = upper;
    // connectPath() adds a line from the end of the upper curve to the start of the lower one.
    // Reversed, the lower curve starts at the right too, so the outline runs round the band;
    // otherwise the joining line would cut back across it. `range` is a copy, which leaves `upper`
    // an open curve for its own stroke.
    range.connectPath(lower.toReversed());
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 199, 254, 50));
    painter.drawPath(range);
    // Filling closes an open path by a straight line, so the brush has to go before the two curves
    // are stroked.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0, 199, 254, 170), 1.5, Qt::DashLine));
    painter.drawPath(lower);
    painter.setPen(roundPen(Ink::cyan, 2.5));
    painter.drawPath(upper);
}

// Backdrops of the login dialog: navy shading with faint response curves.
void drawBackdrop(QPainter &painter, const QSize &size, int variant)
{
    const QRectF all(QPointF(0, 0), QSizeF(size));
    QLinearGradient fill(all.topLeft(), all.bottomRight());
    fill.setColorAt(0.0, QColor(52, 62, 102));
    fill.setColorAt(1.0, QColor(20, 24, 40));
    painter.fillRect(all, fill);
    // `variant` is 0 or 1 and moves the glow to 20 or 75 percent of the width; further down it
    // picks the noise seed and shifts the phases of the bars and curves.
    QRadialGradient glow(QPointF(size.width() * (variant ? 0.75 : 0.2), size.height() * 0.2), size.width() * 0.6);
    glow.setColorAt(0.0, QColor(0, 134, 224, 70));
    glow.setColorAt(1.0, QColor(0, 134, 224, 0));
    painter.fillRect(all, glow);
    // Meter bars along the bottom edge.
    NoiseSource noise(variant ? 41u : 7u);
    // Whole steps of 9 pixels: a width of 547 takes 60 bars, the last from 533 to 538, and the 7
    // pixels left over stay bare.
    const int bars = size.width() / 9;
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < bars; ++i) {
        // Swings between 0 and 1 about every 33 bars (2 pi / 0.19), so the bars rise and fall in
        // waves.
        const qreal envelope = 0.5 + 0.5 * qSin(i * 0.19 + variant);
        const qreal h = size.height() * (0.06 + 0.16 * envelope * (0.6 + 0.4 * noise.next()));
        painter.setBrush(QColor(120, 190, 255, 34));
        painter.drawRect(QRectF(i * 9 + 2, size.height() - h, 5, h));
    }
    // Three response curves sweeping across.
    const QRectF area = all.adjusted(0, size.height() * 0.15, 0, -size.height() * 0.3);
    const qreal shift = variant * 0.13;
    for (int k = 0; k < 3; ++k) {
        // Gives 0.5, 0.22 and -0.06: the third curve is upside down and nearly flat. Alpha (90,
        // 68, 46) and pen width (2.5, 2, 1.5) fall along with it.
        const qreal gain = 0.5 - 0.28 * k;
        auto curve = [=](qreal t) {
            // Runs 1, 1.3 or 1.6 cycles across, starting `shift` of a cycle in, and swells from
            // 0.4 of the gain at the left to all of it at the right.
            return gain * qSin(2 * M_PI * (t * (1.0 + 0.3 * k) + shift)) * (0.4 + 0.6 * t);
        };
        painter.setBrush(Qt::NoBrush);
        painter.setPen(roundPen(QColor(110, 196, 255, 90 - 22 * k), 2.5 - 0.5 * k));
        painter.drawPath(tracePath(area, 160, curve));
    }
}

// The variant is fixed in a wrapper because a recipe's draw pointer passes the painter and the
// size alone.
void drawLoginBackdrop(QPainter &painter, const QSize &size)
{
    drawBackdrop(painter, size, 0);
}

void drawLoginPicture(QPainter &painter, const QSize &size)
{
    drawBackdrop(painter, size, 1);
}

// A title-bar strip: dark shading with a blue line along the bottom.
void drawTitleStrip(QPainter &painter, const QSize &size)
{
    const QRectF all(QPointF(0, 0), QSizeF(size));
    QLinearGradient fill(all.topLeft(), all.topRight());
    fill.setColorAt(0.0, QColor(33, 33, 33));
    fill.setColorAt(1.0, QColor(45, 52, 83));
    painter.fillRect(all, fill);
    painter.fillRect(QRectF(0, size.height() - 2, size.width(), 2), Ink::accent);
    painter.fillRect(QRectF(0, 0, 4, size.height() - 2), Ink::accent);
}

// Waveforms of the signal generator on a small scope screen.
void drawScope(QPainter &painter, const QSize &size, const QColor &trace, qreal width, const QPainterPath &wave)
{
    drawPlotPanel(painter, inset(size, 3), 4, 4, 14);
    // drawPlotPanel() leaves its gradient as the brush, and drawPath() would fill the wave with
    // it.
    painter.setBrush(Qt::NoBrush);
    QColor halo = trace;
    halo.setAlpha(60);
    // The same path is stroked twice, wide and faint first, so that the trace lies on its glow: a
    // width of 4 gets a halo 10.4 wide.
    painter.setPen(roundPen(halo, width * 2.6));
    painter.drawPath(wave);
    painter.setPen(roundPen(trace, width));
    painter.drawPath(wave);
}

// Where a wave may run on the scope screen. The inset of 3 is that of the panel in drawScope(), so
// the two have to change together. For 184 x 186 the area starts at (19, 29.04) and is 146 wide
// and 127.92 high.
QRectF traceArea(const QSize &size)
{
    return inset(size, 3).adjusted(16, size.height() * 0.14, -16, -size.height() * 0.14);
}

void drawSine(QPainter &painter, const QSize &size)
{
    // Two full cycles, at 60 steps each; the 0.9 leaves the peaks room within the area.
    const QPainterPath wave = tracePath(traceArea(size), 120, [](qreal t) { return 0.9 * qSin(4 * M_PI * t); });
    drawScope(painter, size, Ink::cyan, 4, wave);
}

void drawWhiteNoise(QPainter &painter, const QSize &size)
{
    NoiseSource noise(1u);
    std::vector<qreal> samples(73);
    for (qreal &s : samples)
        s = 0.92 * noise.next();
    // One step fewer than samples makes tracePath() call at t = i / 72, so each of the 73 samples
    // is used once. The rounding matters: t * 72 can come out just below i, and truncating would
    // then repeat the sample before.
    const QPainterPath wave = tracePath(traceArea(size), int(samples.size()) - 1,
                                        [&](qreal t) { return samples[size_t(qRound(t * (samples.size() - 1)))]; });
    drawScope(painter, size, QColor(232, 234, 238), 2, wave);
}

void drawPinkNoise(QPainter &painter, const QSize &size)
{
    // Voss's method: rows of held random values, row k renewed every 2^k samples.
    NoiseSource noise(5u);
    const int rows = 5;
    qreal held[rows] = {};
    std::vector<qreal> samples(73);
    qreal peak = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        for (int k = 0; k < rows; ++k) {
            // At i = 0 this holds for all rows, so the zeros they start with never enter a sum. At
            // i = 4 rows 0, 1 and 2 are renewed while 3 and 4 keep their values; row 4 changes
            // every 16 samples.
            if (i % (size_t(1) << k) == 0)
                held[k] = noise.next();
        }
        qreal sum = 0;
        for (qreal h : held)
            sum += h;
        samples[i] = sum;
        peak = qMax(peak, qAbs(sum));
    }
    const QPainterPath wave = tracePath(traceArea(size), int(samples.size()) - 1, [&](qreal t) {
        // Dividing by the largest sum brings the highest swing to exactly 0.92, however the five
        // rows happened to add up. That is why the samples are all gathered before the path is
        // built.
        return 0.92 * samples[size_t(qRound(t * (samples.size() - 1)))] / peak;
    });
    drawScope(painter, size, QColor(255, 128, 180), 2.2, wave);
}

void drawSweep(QPainter &painter, const QSize &size)
{
    // A chirp from one to about eight cycles across the screen.
    const QPainterPath wave = tracePath(traceArea(size), 400, [](qreal t) {
        // The rate is the slope of the bracket, 0.8 + 7.2 t: it climbs from 0.8 to 8 cycles per
        // screen width, and 4.4 cycles are drawn in total. At the fast end the 400 steps still
        // leave 50 to a cycle.
        return 0.9 * qSin(2 * M_PI * (0.8 * t + 3.6 * t * t));
    });
    drawScope(painter, size, QColor(255, 196, 70), 3, wave);
}

// The connect button: a plug and a socket, apart or joined. Designed on the
// 198 x 46 disconnected picture and scaled to the others.
struct ConnectLook
{
    QColor body;
    QColor cable;
    // The lamp on the socket when joined, the spark in the gap when apart.
    QColor mark;
};

// Works in design coordinates, so fitDesign() has to be called first. From bodyLeft the plug takes
// up 46: 32 of body and 14 of prongs.
void drawPlug(QPainter &painter, qreal bodyLeft, const ConnectLook &look)
{
    painter.setPen(roundPen(look.cable, 6));
    painter.drawLine(QPointF(6, 23), QPointF(bodyLeft, 23));
    painter.setPen(Qt::NoPen);
    painter.setBrush(look.body);
    painter.drawRoundedRect(QRectF(bodyLeft, 10, 32, 26), 6, 6);
    painter.drawRect(QRectF(bodyLeft + 32, 15, 14, 4.5));
    painter.drawRect(QRectF(bodyLeft + 32, 27, 14, 4.5));
}

// Faces the plug: the body is 34 wide and its cable runs off to the right, ending as far from that
// edge (192 of 198) as the plug's begins from the left.
void drawSocket(QPainter &painter, qreal bodyLeft, const ConnectLook &look)
{
    painter.setPen(roundPen(look.cable, 6));
    painter.drawLine(QPointF(bodyLeft + 34, 23), QPointF(192, 23));
    painter.setPen(Qt::NoPen);
    painter.setBrush(look.body);
    painter.drawRoundedRect(QRectF(bodyLeft, 8, 34, 30), 7, 7);
}

void drawConnected(QPainter &painter, const QSize &size, const ConnectLook &look)
{
    fitDesign(painter, size, QSizeF(198, 46));
    // The prongs end at 56 + 46 = 102 and the socket begins at 100, so it has to be drawn second
    // to cover their tips and close the gap. The lamp then sits in the middle of its body, at 100
    // + 17.
    drawPlug(painter, 56, look);
    drawSocket(painter, 100, look);
    painter.setBrush(look.mark);
    painter.drawEllipse(QPointF(117, 23), 5, 5);
}

void drawDisconnected(QPainter &painter, const QSize &size)
{
    const ConnectLook look{QColor(62, 66, 74), QColor(82, 86, 94), QColor(204, 40, 36)};
    fitDesign(painter, size, QSizeF(198, 46));
    // The plug ends at 82 and the socket begins at 128; the spark is centred between them at 105.
    drawPlug(painter, 36, look);
    drawSocket(painter, 128, look);
    // The socket's empty slots face the plug.
    painter.setBrush(QColor(150, 154, 162));
    // Same heights as the prongs in drawPlug(), 15 and 27, so that they line up.
    painter.drawRoundedRect(QRectF(131, 15, 9, 4.5), 2, 2);
    painter.drawRoundedRect(QRectF(131, 27, 9, 4.5), 2, 2);
    // A spark in the gap.
    painter.setPen(roundPen(look.mark, 4));
    painter.drawLine(QPointF(105, 12), QPointF(99, 24));
    painter.drawLine(QPointF(99, 24), QPointF(111, 22));
    painter.drawLine(QPointF(111, 22), QPointF(105, 34));
}

void drawConnectedBlue(QPainter &painter, const QSize &size)
{
    drawConnected(painter, size, {Ink::light, QColor(200, 214, 240), Ink::go});
}

void drawConnectedPlain(QPainter &painter, const QSize &size)
{
    drawConnected(painter, size, {QColor(62, 66, 74), QColor(82, 86, 94), Ink::go});
}

// Signal generator switch pictures: a pill with a wave and a lamp.
void drawSignalPill(QPainter &painter, const QSize &size, bool on)
{
    fitDesign(painter, size, QSizeF(226, 76));
    const QRectF body(2, 2, 222, 72);
    QLinearGradient fill(body.topLeft(), body.bottomLeft());
    fill.setColorAt(0.0, on ? QColor(30, 160, 246) : QColor(106, 110, 118));
    fill.setColorAt(1.0, on ? QColor(0, 96, 180) : QColor(62, 65, 72));
    painter.setPen(QPen(on ? QColor(120, 200, 255) : QColor(128, 132, 140), 2));
    painter.setBrush(fill);
    // A radius of half the body's height, 72 / 2, turns the ends into half circles.
    painter.drawRoundedRect(body, 36, 36);
    // Centred on y = 38, level with the lamp, and at full swing it fills the rectangle from 20 to
    // 56.
    const QPainterPath wave = tracePath(QRectF(34, 20, 110, 36), 80, [](qreal t) { return qSin(4 * M_PI * t); });
    painter.setBrush(Qt::NoBrush);
    painter.setPen(roundPen(on ? Ink::light : QColor(168, 172, 180), 6));
    painter.drawPath(wave);
    const QPointF lamp(184, 38);
    if (on) {
        // The glow fades to nothing at 22, the radius of the circle filled with it, so it shows no
        // rim. It goes under the lamp, which covers its inner half.
        QRadialGradient halo(lamp, 22);
        halo.setColorAt(0.0, QColor(120, 255, 170, 200));
        halo.setColorAt(1.0, QColor(120, 255, 170, 0));
        painter.setPen(Qt::NoPen);
        painter.setBrush(halo);
        painter.drawEllipse(lamp, 22, 22);
    }
    painter.setPen(QPen(on ? QColor(20, 110, 60) : QColor(30, 32, 36), 2));
    painter.setBrush(on ? Ink::go.lighter(120) : QColor(44, 46, 52));
    painter.drawEllipse(lamp, 11, 11);
}

void drawSignalOn(QPainter &painter, const QSize &size)
{
    drawSignalPill(painter, size, true);
}

void drawSignalOff(QPainter &painter, const QSize &size)
{
    drawSignalPill(painter, size, false);
}

} // namespace

// The names are what findPictureRecipe() compares, letter for letter, so a name respelled here is
// no longer found under the old one. Entries without a format take the default, Png.
std::vector<PictureRecipe> panelPictures()
{
    // Shared by the channel pictures except back_A.png, which is one row taller.
    const QSize back(1245, 303);
    return {
        {"back_A.png", QSize(1245, 304), drawBack<16, 151, 255>, PictureFormat::TwoColourPng},
        {"back_B.png", back, drawBack<214, 48, 49>, PictureFormat::TwoColourPng},
        {"back_C.png", back, drawBack<68, 189, 50>, PictureFormat::TwoColourPng},
        {"back_D.png", back, drawBack<171, 50, 189>, PictureFormat::TwoColourPng},
        {"back_1.png", back, drawBack<229, 168, 75>, PictureFormat::TwoColourPng},
        {"back_2.png", back, drawBack<75, 136, 229>, PictureFormat::TwoColourPng},
        {"back_3.png", back, drawBack<200, 22, 29>, PictureFormat::TwoColourPng},
        {"back_4.png", back, drawBack<103, 192, 43>, PictureFormat::TwoColourPng},
        {"back_5.png", back, drawBack<166, 126, 183>, PictureFormat::TwoColourPng},
        {"back_6.png", back, drawBack<124, 91, 62>, PictureFormat::TwoColourPng},
        {"back_7.png", back, drawBack<84, 118, 137>, PictureFormat::TwoColourPng},
        {"back_8.png", back, drawBack<192, 57, 43>, PictureFormat::TwoColourPng},
        {"Peq.png", QSize(1161, 84), drawFaderFrame},
        {"PEQ_DEQ.png", QSize(595, 408), drawCurvePanel},
        {"Deq.png", QSize(198, 84), drawDynamicBell},
        {"uesr_back.png", QSize(547, 225), drawLoginBackdrop},
        {"login.png", QSize(707, 329), drawLoginPicture},
        {"title.png", QSize(294, 39), drawTitleStrip},
        {"sine.png", QSize(184, 186), drawSine},
        {"white.png", QSize(184, 183), drawWhiteNoise},
        {"pink.png", QSize(185, 183), drawPinkNoise},
        {"sweep.png", QSize(187, 189), drawSweep},
        {"diconnect.png", QSize(198, 46), drawDisconnected},
        {"connect.png", QSize(198, 46), drawConnectedPlain},
        {"connect_blue.png", QSize(2049, 507), drawConnectedBlue},
        {"signal_on.png", QSize(226, 76), drawSignalOn},
        {"signal_off.png", QSize(266, 89), drawSignalOff},
    };
}

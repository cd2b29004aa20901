// Icons of buttons and tabs, and the program's mark. Most are shown at 16 to
// 30 pixels, so they are bold light strokes, drawn in a design square and
// scaled to the picture's size.
#include "paintkit.h"
#include "picturecatalogue.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <iterator>

namespace {

const qreal stroke = 9.0; // icon stroke in design units of a 100-unit square

// The program's mark: equalizer bars rising and falling on a blue badge.
void drawMarkBars(QPainter &painter, const QRectF &area, const QColor &barTop, const QColor &barBottom)
{
    // Each height is a fraction of the area's height. The bar count follows from the array, so
    // another entry narrows the bars instead of running past the area.
    static const qreal heights[] = {0.34, 0.6, 0.86, 0.52, 0.74, 0.44, 0.26};
    const int count = int(std::size(heights));
    const qreal pitch = area.width() / count;
    const qreal width = pitch * 0.56;
    // The gradient spans the whole area, not a single bar, so equal heights share a colour across
    // bars and a short bar shows only the middle tones: the 0.26 bar covers the stretch from 0.37
    // to 0.63.
    QLinearGradient shade(area.topLeft(), area.bottomLeft());
    shade.setColorAt(0.0, barTop);
    shade.setColorAt(1.0, barBottom);
    painter.setPen(Qt::NoPen);
    painter.setBrush(shade);
    for (int i = 0; i < count; ++i) {
        const qreal h = area.height() * heights[i];
        // Half the spare pitch goes on either side of a bar. For an area 176 wide the pitch is
        // 25.14 and the bar 14.08, so the first starts 5.53 in. Bars are centred vertically and
        // grow both ways from the middle line.
        const QRectF bar(area.left() + pitch * i + (pitch - width) / 2, area.center().y() - h / 2, width, h);
        painter.drawRoundedRect(bar, width / 2, width / 2);
    }
}

void drawBadge(QPainter &painter, const QRectF &body, qreal radius)
{
    QLinearGradient fill(body.topLeft(), body.bottomRight());
    fill.setColorAt(0.0, QColor(0, 104, 196));
    fill.setColorAt(1.0, QColor(0, 178, 236));
    painter.setPen(QPen(QColor(150, 214, 255, 160), 1.0));
    painter.setBrush(fill);
    painter.drawRoundedRect(body, radius, radius);
}

void drawBrandLogo(QPainter &painter, const QSize &size)
{
    fitDesign(painter, size, QSizeF(72, 32));
    drawBadge(painter, QRectF(1, 1, 70, 30), 8);
    drawMarkBars(painter, QRectF(10, 5, 52, 22), QColor(255, 255, 255), QColor(208, 236, 255));
}

void drawLogoLabel(QPainter &painter, const QSize &size)
{
    fitDesign(painter, size, QSizeF(140, 100));
    drawBadge(painter, QRectF(8, 20, 124, 60), 14);
    drawMarkBars(painter, QRectF(24, 28, 92, 44), QColor(255, 255, 255), QColor(208, 236, 255));
}

// Program icon: the mark on a rounded navy square.
void drawProgramIcon(QPainter &painter, const QSize &size)
{
    fitDesign(painter, size, QSizeF(256, 256));
    const QRectF body(8, 8, 240, 240);
    QLinearGradient fill(body.topLeft(), body.bottomLeft());
    fill.setColorAt(0.0, QColor(58, 68, 110));
    fill.setColorAt(1.0, QColor(22, 26, 44));
    painter.setPen(QPen(QColor(110, 124, 180), 4));
    painter.setBrush(fill);
    painter.drawRoundedRect(body, 52, 52);
    drawMarkBars(painter, QRectF(40, 56, 176, 144), QColor(120, 220, 255), Ink::accent);
}

void drawGlobe(QPainter &painter, const QSize &size)
{
    fitDesign(painter, size, QSizeF(100, 100));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(roundPen(Ink::light, 7));
    painter.drawEllipse(QPointF(50, 50), 40, 40);
    painter.setPen(roundPen(Ink::light, 5.5));
    painter.drawEllipse(QPointF(50, 50), 17, 40);
    painter.drawLine(QPointF(10, 50), QPointF(90, 50));
    // Latitude lines bow like the parallels of a globe.
    for (const qreal y : {27.0, 73.0}) {
        // Half the chord of the radius-40 circle at this height, so the line ends on the outline:
        // at y = 27 it is sqrt(1600 - 529) = 32.7. A y more than 40 from the centre would give the
        // root of a negative number.
        const qreal half = qSqrt(40.0 * 40.0 - (y - 50) * (y - 50));
        QPainterPath parallel(QPointF(50 - half, y));
        // The control point lies 6 units nearer the equator and the curve gets halfway to it, so
        // the line at 27 dips to 30 in the middle and the one at 73 rises to 70.
        parallel.quadTo(QPointF(50, y + (y < 50 ? 6 : -6)), QPointF(50 + half, y));
        painter.drawPath(parallel);
    }
}

void drawSignalIcon(QPainter &painter, const QSize &size)
{
    fitDesign(painter, size, QSizeF(100, 100));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(roundPen(Ink::light, 7));
    painter.drawEllipse(QPointF(50, 50), 42, 42);
    QPainterPath wave;
    // One full sine period in 60 straight pieces, short enough to look curved. Painter y grows
    // downwards, so subtracting puts the crest first: i = 15 gives (36, 33) and i = 45 the trough
    // at (64, 67).
    for (int i = 0; i <= 60; ++i) {
        const qreal x = 22 + 56.0 * i / 60;
        const qreal y = 50 - 17 * qSin(2 * M_PI * i / 60.0);
        if (i == 0)
            wave.moveTo(x, y);
        else
            wave.lineTo(x, y);
    }
    painter.setPen(roundPen(Ink::light, stroke));
    painter.drawPath(wave);
}

// Gain tab: level bars rising to the right.
void drawGainIcon(QPainter &painter, const QSize &size)
{
    fitDesign(painter, size, QSizeF(100, 100));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Ink::light);
    // Bars stand on the line y = 88, so the top is 88 minus the height and the tallest reaches 12.
    // A bar of 14 in a step of 20 leaves gaps of 6, and the last ends at 86.
    const qreal heights[] = {22, 40, 58, 76};
    for (int i = 0; i < 4; ++i)
        painter.drawRoundedRect(QRectF(12 + i * 20, 88 - heights[i], 14, heights[i]), 3, 3);
}

// Delay tab: a stopwatch.
void drawDelayIcon(QPainter &painter, const QSize &size)
{
    fitDesign(painter, size, QSizeF(100, 100));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(roundPen(Ink::light, stroke));
    const QPointF centre(50, 57);
    painter.drawEllipse(centre, 33, 33);
    painter.drawLine(QPointF(40, 9), QPointF(60, 9));
    painter.drawLine(QPointF(50, 9), QPointF(50, 22));
    // The button starts about 42 units from the centre. Its round cap reaches back 4.5, just to
    // the outer edge of the ring at 33 + 4.5.
    painter.drawLine(QPointF(77, 25), QPointF(83, 19));
    painter.setPen(roundPen(Ink::light, 7));
    painter.drawLine(centre, QPointF(50, 36));
    painter.drawLine(centre, QPointF(65, 66));
}

// Matrix tab: a grid of routes with a few crosspoints set.
void drawMatrixIcon(QPainter &painter, const QSize &size)
{
    fitDesign(painter, size, QSizeF(100, 100));
    painter.setPen(roundPen(Ink::soft, 5));
    for (const qreal p : {22.0, 50.0, 78.0}) {
        painter.drawLine(QPointF(10, p), QPointF(90, p));
        painter.drawLine(QPointF(p, 10), QPointF(p, 90));
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(Ink::light);
    for (const QPointF &point : {QPointF(22, 22), QPointF(50, 50), QPointF(78, 78), QPointF(78, 22)})
        painter.drawEllipse(point, 11, 11);
}

// Dynamics tab: a compressor's transfer curve with its knee.
void drawCompIcon(QPainter &painter, const QSize &size)
{
    fitDesign(painter, size, QSizeF(190, 100));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(roundPen(Ink::soft, 11));
    painter.drawLine(QPointF(16, 12), QPointF(16, 86));
    painter.drawLine(QPointF(16, 86), QPointF(176, 86));
    QPainterPath curve(QPointF(30, 76));
    curve.lineTo(QPointF(88, 38));
    // The control point lies almost on the extension of both straight parts, so the knee joins
    // them without a visible corner. The slope falls from 38 over 58 below the knee to 8 over 60
    // above it.
    curve.quadTo(QPointF(100, 30), QPointF(116, 28));
    curve.lineTo(QPointF(176, 20));
    painter.setPen(roundPen(Ink::light, 16));
    painter.drawPath(curve);
}

// Store and recall: an arrow into or out of a tray.
void drawTrayArrow(QPainter &painter, const QSize &size, bool into)
{
    fitDesign(painter, size, QSizeF(100, 110));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(roundPen(Ink::light, stroke));
    QPainterPath tray(QPointF(12, 70));
    tray.lineTo(12, 96);
    tray.lineTo(88, 96);
    tray.lineTo(88, 70);
    painter.drawPath(tray);
    QPainterPath head;
    // The head's tip is the shaft's end in both cases, so the round caps and joins merge. Storing
    // stops at 72, well short of the tray's floor at 96; recalling starts inside the tray at 76
    // and leaves it.
    if (into) {
        painter.drawLine(QPointF(50, 12), QPointF(50, 72));
        head.moveTo(28, 50);
        head.lineTo(50, 72);
        head.lineTo(72, 50);
    } else {
        painter.drawLine(QPointF(50, 76), QPointF(50, 14));
        head.moveTo(28, 36);
        head.lineTo(50, 14);
        head.lineTo(72, 36);
    }
    painter.drawPath(head);
}

void drawSaveIcon(QPainter &painter, const QSize &size)
{
    drawTrayArrow(painter, size, true);
}

void drawLoadIcon(QPainter &painter, const QSize &size)
{
    drawTrayArrow(painter, size, false);
}

// Phase invert: a disc, its left half grey and its right half white.
void drawPhaseIcon(QPainter &painter, const QSize &size)
{
    fitDesign(painter, size, QSizeF(100, 100));
    const QRectF disc(12, 12, 76, 76);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(150, 154, 162));
    // Pie angles count in sixteenths of a degree, anticlockwise from three o'clock: 90 to 270
    // sweeps over nine o'clock and fills the left half, -90 to 90 the right.
    painter.drawPie(disc, 90 * 16, 180 * 16);
    painter.setBrush(QColor(248, 248, 248));
    painter.drawPie(disc, -90 * 16, 180 * 16);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(56, 58, 64), 3));
    painter.drawEllipse(disc);
}

// Mute: a loudspeaker outline and a cross.
void drawMuteIcon(QPainter &painter, const QSize &size)
{
    fitDesign(painter, size, QSizeF(120, 100));
    const QColor grey(206, 209, 215);
    QPainterPath speaker(QPointF(12, 38));
    speaker.lineTo(32, 38);
    speaker.lineTo(58, 16);
    speaker.lineTo(58, 84);
    speaker.lineTo(32, 62);
    speaker.lineTo(12, 62);
    speaker.closeSubpath();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(roundPen(grey, 7));
    painter.drawPath(speaker);
    painter.setPen(roundPen(grey, 8));
    painter.drawLine(QPointF(74, 36), QPointF(104, 64));
    painter.drawLine(QPointF(104, 36), QPointF(74, 64));
}

// A key lying on its side, in brass.
void drawKey(QPainter &painter, const QSize &size)
{
    fitDesign(painter, size, QSizeF(100, 78));
    const QColor brass(232, 192, 96);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(roundPen(brass, 9));
    painter.drawEllipse(QPointF(27, 39), 17, 17);
    // The shaft starts at 44, the right edge of the ring (27 + 17), and the two teeth hang from
    // it.
    painter.drawLine(QPointF(44, 39), QPointF(92, 39));
    painter.drawLine(QPointF(78, 39), QPointF(78, 56));
    painter.drawLine(QPointF(90, 39), QPointF(90, 51));
}

void drawLock(QPainter &painter, const QSize &size)
{
    fitDesign(painter, size, QSizeF(100, 126));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(roundPen(Ink::light, 11));
    QPainterPath shackle(QPointF(29, 60));
    shackle.lineTo(29, 40);
    // Starting at the left (180 degrees), a negative sweep runs clockwise over the top to the
    // right side. The legs end at y = 60, below the body's upper edge at 56, so the body hides
    // their round caps.
    shackle.arcTo(QRectF(29, 14, 42, 50), 180, -180);
    shackle.lineTo(71, 60);
    painter.drawPath(shackle);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Ink::light);
    painter.drawRoundedRect(QRectF(12, 56, 76, 62), 10, 10);
    // The keyhole is cut out of the body.
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    // Clearing makes the covered pixels transparent whatever the brush's colour, but a brush has
    // to be set for the shapes to cover anything. Circle and slot overlap from 82 to 88 and form
    // one opening.
    painter.drawEllipse(QPointF(50, 80), 8, 8);
    painter.drawRoundedRect(QRectF(46, 82, 8, 20), 3, 3);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// Works in the caller's 100-unit design and so takes no size; fitDesign has to run first. The
// circle with its outline spans 4 to 96, the same stretch as the gradient.
void drawRoundBadge(QPainter &painter, const QColor &colour)
{
    QLinearGradient fill(QPointF(50, 4), QPointF(50, 96));
    fill.setColorAt(0.0, colour.lighter(125));
    fill.setColorAt(1.0, colour.darker(125));
    painter.setPen(QPen(colour.darker(160), 2));
    painter.setBrush(fill);
    painter.drawEllipse(QPointF(50, 50), 45, 45);
}

void drawYes(QPainter &painter, const QSize &size)
{
    fitDesign(painter, size, QSizeF(100, 100));
    drawRoundBadge(painter, Ink::go);
    // The badge leaves its gradient brush in the painter, and drawing the tick's path with it
    // would fill the corner between the two strokes. drawNo draws single lines, which take no
    // brush, and needs no such reset.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(roundPen(Qt::white, 11));
    QPainterPath tick(QPointF(28, 52));
    tick.lineTo(44, 68);
    tick.lineTo(73, 35);
    painter.drawPath(tick);
}

void drawNo(QPainter &painter, const QSize &size)
{
    fitDesign(painter, size, QSizeF(100, 100));
    drawRoundBadge(painter, Ink::stop);
    painter.setPen(roundPen(Qt::white, 11));
    painter.drawLine(QPointF(34, 34), QPointF(66, 66));
    painter.drawLine(QPointF(66, 34), QPointF(34, 66));
}

// Title-bar buttons of the dialogs, shown at about 20 px on dark grey.
void drawClose(QPainter &painter, const QSize &size)
{
    fitDesign(painter, size, QSizeF(100, 100));
    painter.setPen(roundPen(Ink::light, 10));
    painter.drawLine(QPointF(26, 26), QPointF(74, 74));
    painter.drawLine(QPointF(74, 26), QPointF(26, 74));
}

void drawMinimise(QPainter &painter, const QSize &size)
{
    fitDesign(painter, size, QSizeF(100, 100));
    painter.setPen(roundPen(Ink::light, 10));
    painter.drawLine(QPointF(24, 62), QPointF(76, 62));
}

// Delay: an hourglass with the sand run mostly through.
void drawHourglass(QPainter &painter, const QSize &size)
{
    fitDesign(painter, size, QSizeF(76, 108));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Ink::accentLight);
    QPainterPath sand(QPointF(38, 70));
    sand.lineTo(55, 92);
    sand.lineTo(21, 92);
    sand.closeSubpath();
    painter.drawPath(sand);
    painter.drawPolygon(QPolygonF({QPointF(30, 34), QPointF(46, 34), QPointF(38, 44)}));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(roundPen(Ink::light, 6));
    QPainterPath glass(QPointF(18, 12));
    glass.lineTo(58, 12);
    // The walls curve in to x = 40 and x = 36 at y = 54. That gap of 4 is narrower than the 6-unit
    // stroke, so the neck is painted solid.
    glass.quadTo(58, 40, 40, 54);
    glass.quadTo(58, 68, 58, 96);
    glass.lineTo(18, 96);
    glass.quadTo(18, 68, 36, 54);
    glass.quadTo(18, 40, 18, 12);
    painter.drawPath(glass);
    painter.setPen(roundPen(Ink::light, 8));
    painter.drawLine(QPointF(10, 8), QPointF(66, 8));
    painter.drawLine(QPointF(10, 100), QPointF(66, 100));
}

// A spreadsheet page on an opaque tile (the picture has no alpha channel).
void drawSheetTile(QPainter &painter, const QSize &size)
{
    // The fill comes before fitDesign because it is measured in the picture's pixels; afterwards
    // the rectangle would be moved and scaled with the design.
    painter.fillRect(QRect(QPoint(0, 0), size), QColor(38, 38, 38));
    fitDesign(painter, size, QSizeF(100, 100));
    QPainterPath page(QPointF(22, 12));
    page.lineTo(64, 12);
    page.lineTo(78, 26);
    page.lineTo(78, 88);
    page.lineTo(22, 88);
    page.closeSubpath();
    painter.setPen(QPen(QColor(160, 164, 170), 1.5));
    painter.setBrush(QColor(236, 238, 240));
    painter.drawPath(page);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(46, 160, 90));
    painter.drawRect(QRectF(28, 30, 44, 10));
    painter.setPen(QPen(QColor(140, 146, 152), 1.5));
    // Row lines fall at 30, 42, 54, 66 and 78, so the last meets the lower end of the column
    // lines. The green header, 10 high, fills most of the first row.
    for (int row = 0; row <= 4; ++row)
        painter.drawLine(QPointF(28, 30 + row * 12), QPointF(72, 30 + row * 12));
    for (const qreal x : {28.0, 43.0, 57.0, 72.0})
        painter.drawLine(QPointF(x, 30), QPointF(x, 78));
    painter.setPen(QPen(QColor(160, 164, 170), 1.5));
    painter.setBrush(QColor(206, 210, 214));
    painter.drawPolygon(QPolygonF({QPointF(64, 12), QPointF(64, 26), QPointF(78, 26)}));
}

} // namespace

// main gives an entry's size both to the image and to the draw function, so a new size rescales
// the icon without touching its drawing. drawKey serves two entries this way, at scales 0.74 and
// about 1.65. The optional last field selects how the picture is written.
std::vector<PictureRecipe> iconPictures()
{
    return {
        {"BRAND LOGO.png", QSize(72, 32), drawBrandLogo},
        {"labellog.png", QSize(140, 100), drawLogoLabel},
        {"logo128.ico", QSize(256, 256), drawProgramIcon, PictureFormat::WindowsIcon},
        {"IP.png", QSize(128, 127), drawGlobe},
        {"signal.png", QSize(134, 135), drawSignalIcon},
        {"Btn_Gain.png", QSize(245, 246), drawGainIcon},
        {"Btn_Delay.png", QSize(245, 245), drawDelayIcon},
        {"Btn_Matrix.png", QSize(245, 245), drawMatrixIcon},
        {"Btn_Comp.png", QSize(185, 96), drawCompIcon},
        {"Save.png", QSize(225, 248), drawSaveIcon},
        {"Load.png", QSize(225, 247), drawLoadIcon},
        {"phaser.png", QSize(245, 245), drawPhaseIcon},
        {"mute.png", QSize(221, 186), drawMuteIcon},
        {"user_key.png", QSize(74, 58), drawKey},
        {"Key.png", QSize(166, 129), drawKey},
        {"Lock.png", QSize(132, 166), drawLock},
        {"Yes.png", QSize(141, 141), drawYes},
        {"NO.png", QSize(121, 121), drawNo},
        {"Btn_Close.png", QSize(200, 200), drawClose},
        {"Btn_Min.png", QSize(200, 200), drawMinimise},
        {"Delay.png", QSize(38, 54), drawHourglass},
        {"csvc.png", QSize(100, 100), drawSheetTile, PictureFormat::OpaquePng},
    };
}

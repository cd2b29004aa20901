/*
 * Computes the scale lines as plain data and paints nothing itself. Rows start at y = 10 and are
 * spread over height - 20 pixels; each row gives one line left of the groove and one right of it.
 */
#include "widgets/sliderscale.h"

SliderScale sliderScale(QSlider::TickPosition ticks, int width, int height, int grooveLeft, int grooveRight)
{
    SliderScale scale;
    const int w = width - 1;
    const int h = height - 1;
    const int leftEnd = grooveLeft - 3;
    const int rightStart = grooveRight + 4;
    if (ticks == QSlider::TicksBothSides) {
        scale.colour = QColor(100, 100, 100);
        // With height 180, s is 20: the first group gives y 10, 20 and 30, the second 30, 40 and
        // 50, so neighbouring groups share a row.
        const float s = (h - 19) * 0.125f;
        for (int i = 0; i < 8; ++i) {
            for (int j = 0; j < 3; ++j) {
                const int y = int(10 + i * s + j * s / 2);
                scale.lines << QLine(1, y, leftEnd, y) << QLine(rightStart, y, w, y);
            }
        }
    } else if (ticks == QSlider::NoTicks) {
        scale.colour = QColor(150, 150, 150);
        const float s = (h - 19) * 0.25f;
        const float t = s / 3;
        for (int i = 0; i < 4; ++i) {
            const float b = 10 + i * s;
            for (const float y : {b, b + t})
                scale.lines << QLine(4, int(y), leftEnd, int(y)) << QLine(rightStart, int(y), w - 3, int(y));
            const int y = int(b + 2 * t);
            scale.lines << QLine(1, y, leftEnd, y) << QLine(rightStart, y, w, y);
        }
    }
    return scale;
}

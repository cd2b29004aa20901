/*
 * Works out the routing diagram's geometry from the widget's size alone, without keeping state.
 * routingLayout() gives the box centres; the other functions derive boxes, connection dots and
 * lines from those centres and need the same w and h to fit together.
 */
#include "widgets/routinglayout.h"

RoutingLayout routingLayout(int outputCount, int w, int h)
{
    RoutingLayout layout;
    int inputCount = 0;
    switch (outputCount) {
    case 8:
        inputCount = 4;
        break;
    case 6:
        inputCount = 3;
        break;
    case 4:
        inputCount = 2;
        break;
    default:
        // Both rows are still empty here, so isEmpty() tells the caller that there is nothing to
        // draw.
        return layout;
    }
    const int inputY = h / 12;
    const int outputY = 11 * h / 12;
    for (int i = 0; i < inputCount; ++i) {
        int x = 0;
        // For w = 600 and 8 outputs the inputs stand at x = 150, 250, 350 and 450. Multiplying
        // before dividing keeps the steps from adding up rounding errors.
        if (outputCount == 8)
            x = i * w / 6 + w / 4;
        else if (outputCount == 6)
            x = i * w / 5 + w / 3;
        else
            x = int(i * w / 3.5 + w / 3);
        layout.inputs.append(QPoint(x, inputY));
    }
    for (int o = 0; o < outputCount; ++o) {
        int x = 0;
        // With the same 600 pixels the outputs run from x = 46 to 540.
        if (outputCount == 8)
            x = int(o * w / 8.5 + w / 13);
        else if (outputCount == 6)
            x = int(o * w / 6.5 + w / 10);
        else
            x = int(o * w / 4.5 + w / 7);
        layout.outputs.append(QPoint(x, outputY));
    }
    return layout;
}

QRect routingBoxRect(const QPoint &anchor, int w, int h)
{
    const int boxWidth = w / 9;
    const int boxHeight = h / 12;
    // A box 66 wide around x = 150 covers 118 to 183: an even size reaches one pixel further right
    // and down.
    return QRect(anchor.x() - (boxWidth - 1) / 2, anchor.y() - (boxHeight - 1) / 2, boxWidth, boxHeight);
}

QPoint routingInputDot(const QPoint &input, int h)
{
    // Half a box height below the centre: for h = 240 a centre at y = 20 gives 30, the last row of
    // its box.
    return QPoint(input.x(), input.y() + h / 24);
}

QPoint routingOutputDot(const QPoint &output, int h)
{
    return QPoint(output.x(), output.y() - h / 24);
}

QLine routingLine(const QPoint &input, const QPoint &output, int h)
{
    return QLine(routingInputDot(input, h), routingOutputDot(output, h));
}

QRect routingDotRect(const QPoint &centre, int dotWidth, int dotHeight)
{
    return QRect(centre.x() - (dotWidth - 1) / 2, centre.y() - (dotHeight - 1) / 2, dotWidth, dotHeight);
}

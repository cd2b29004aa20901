/*
 * Draws the routing diagram into an off-screen pixmap, so that a paint event only copies it. A
 * layout turns the model code and the widget's size into box anchors and labels, then redraws the
 * pixmap from them and from the stored routes. Route edits change the hash first and then decide
 * between a new layout and a mere redraw of the current one. The colour and dot setters only store
 * their values, so a caller sets them before the change that triggers the next redraw.
 */
#include "widgets/pdwidget.h"

#include "core/alldata.h"
#include "widgets/routinglayout.h"

#include <QPainter>
#include <QResizeEvent>
#include <algorithm>

namespace {

const QColor boxBlue(0, 134, 224);

QColor routeColour(int input)
{
    switch (input) {
    case 0:
        return QColor(0, 0, 255);
    case 1:
        return QColor(255, 0, 0);
    case 2:
        return QColor(0, 255, 0);
    case 3:
        return QColor(255, 0, 255);
    default:
        return QColor(Qt::black);
    }
}

// The outputs to lay out: the identified model's; before a device has named
// itself every channel's (a project opened without a device shows its routes).
int modelOutputs(const QByteArray &modelCode)
{
    // A code that gives no output count falls back to the full channel count. A count the layout
    // has no form for becomes 0, which layoutFor() takes as a refusal.
    const int outputs = AllData::outputsOfModelCode(modelCode).value_or(ModelLimits::outputs);
    return outputs == 8 || outputs == 6 || outputs == 4 ? outputs : 0;
}

} // namespace

PDWidget::PDWidget(QWidget *parent) : QWidget(parent)
{
    setContextMenuPolicy(Qt::CustomContextMenu);
    for (QColor &colour : outputBoxColors)
        colour = boxBlue;
}

PDWidget::~PDWidget() = default;

void PDWidget::addRoute(int input, int output)
{
    // The subscript creates an empty list for an input without routes. A pair already present is
    // not added twice, so one removal is enough and one line is drawn.
    QList<int> &outputs = routes[input];
    if (!outputs.contains(output))
        outputs.append(output);
    routesChanged();
}

void PDWidget::removeRoute(int input, int output)
{
    const auto it = routes.find(input);
    // The input may keep an empty list, which routeList() reports just like a missing one.
    if (it != routes.end())
        it->removeAll(output);
    routesChanged();
}

void PDWidget::clearRoutes()
{
    routes.clear();
    routesChanged();
}

void PDWidget::setLineColor(int input, QColor colour)
{
    inputBoxColors.insert(input, colour);
}

void PDWidget::setSelected(int width, int height)
{
    dotWidth = width;
    dotHeight = height;
}

void PDWidget::onModelChanged()
{
    // layoutFor() has already redrawn the pixmap on success; only the repaint of the widget is
    // left to ask for.
    if (layoutFor(AllData::modelCodeCopy()))
        update();
}

void PDWidget::paintEvent(QPaintEvent *)
{
    if (!cache)
        return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, *cache);
}

void PDWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // No update() is needed here, since Qt sends a paint event after a resize.
    layoutFor(AllData::modelCodeCopy());
}

void PDWidget::routesChanged()
{
    // A model that changed since the last layout gets its own boxes first.
    const QByteArray model = AllData::modelCodeCopy();
    // A successful layout has redrawn everything, routes included. If the new code is refused,
    // control falls through and the routes are redrawn on the boxes of the last accepted layout.
    if (!(cache && model == m_layoutModel) && layoutFor(model)) {
        update();
        return;
    }
    redrawCache();
    update();
}

bool PDWidget::layoutFor(const QByteArray &modelCode)
{
    const int outputs = modelOutputs(modelCode);
    if (outputs == 0)
        return false;
    const int w = width();
    const int h = height();
    // A widget without area gives a null pixmap. The anchors are still computed then, but
    // redrawCache() draws nothing until a resize brings a usable one.
    cache = std::make_unique<QPixmap>(w, h);

    // Only the current model's boxes: a smaller model leaves no stale ones.
    const RoutingLayout layout = routingLayout(outputs, w, h);
    inputAnchors.clear();
    outputAnchors.clear();
    inputLabels.clear();
    outputLabels.clear();
    static const char *const inputNames[] = {"IN A", "IN B", "IN C", "IN D"};
    // inputNames has four entries, so the layout must not return more than four inputs.
    for (int i = 0; i < layout.inputs.size(); ++i) {
        inputAnchors.insert(i, layout.inputs.at(i));
        inputLabels.insert(i, QString::fromLatin1(inputNames[i]));
    }
    for (int o = 0; o < layout.outputs.size(); ++o) {
        outputAnchors.insert(o, layout.outputs.at(o));
        // Outputs count from 0 in the routes and from 1 on screen: output 0 reads "OUT 1".
        outputLabels.insert(o, QStringLiteral("OUT %1").arg(o + 1));
    }
    // routesChanged() compares against this code to tell whether the anchors still fit the model.
    m_layoutModel = modelCode;
    redrawCache();
    return true;
}

void PDWidget::redrawCache()
{
    if (!cache || cache->isNull())
        return;
    const int w = cache->width();
    const int h = cache->height();
    // Wipes the previous drawing and lets the widget's background show between the boxes.
    cache->fill(Qt::transparent);
    QPainter painter(cache.get());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QFont font;
    font.setFamily(QStringLiteral("Norasi"));

    auto drawBox = [&](const QPoint &anchor, const QColor &fill, const QString &label) {
        const QRect box = routingBoxRect(anchor, w, h);
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(QBrush(fill, Qt::SolidPattern));
        painter.drawRoundedRect(box, 5, 5, Qt::AbsoluteSize);
        painter.setPen(Qt::white);
        painter.setFont(font);
        painter.drawText(box, Qt::AlignCenter, label);
    };
    for (auto it = inputAnchors.cbegin(); it != inputAnchors.cend(); ++it)
        drawBox(it.value(), inputBoxColors.value(it.key(), QColor(Qt::black)), inputLabels.value(it.key()));
    for (auto it = outputAnchors.cbegin(); it != outputAnchors.cend(); ++it) {
        const int o = it.key();
        // The colour array holds eight entries; the range test keeps other keys from reading
        // outside it.
        const QColor fill = o >= 0 && o < 8 ? outputBoxColors[o] : boxBlue;
        drawBox(it.value(), fill, outputLabels.value(o));
    }

    // Inputs in their order, so that where two routes cross the same one
    // lies on top in every run (a hash's order changes with its seed).
    QList<int> inputs = inputAnchors.keys();
    std::sort(inputs.begin(), inputs.end());
    for (int input : qAsConst(inputs)) {
        const auto route = routes.constFind(input);
        if (route == routes.cend())
            continue;
        painter.setPen(QPen(routeColour(input), 1.5, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        for (int output : *route) {
            // Routes outlive a change of model. With four outputs laid out, a route to output 6
            // finds no anchor and is skipped, but it shows again once a layout has that output.
            const auto target = outputAnchors.constFind(output);
            if (target != outputAnchors.cend())
                painter.drawLine(routingLine(inputAnchors.value(input), target.value(), h));
        }
    }

    // The dots come last so that they cover the line ends. Both sizes start at -1, so none appear
    // before setSelected() is called.
    if (dotWidth <= 0 || dotHeight <= 0)
        return;
    painter.setPen(QPen(Qt::white, 1.5, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(QBrush(Qt::black, Qt::SolidPattern));
    for (const QPoint &anchor : qAsConst(inputAnchors))
        painter.drawEllipse(routingDotRect(routingInputDot(anchor, h), dotWidth, dotHeight));
    for (const QPoint &anchor : qAsConst(outputAnchors))
        painter.drawEllipse(routingDotRect(routingOutputDot(anchor, h), dotWidth, dotHeight));
}

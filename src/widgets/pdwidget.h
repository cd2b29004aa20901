#pragma once

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QString>
#include <QWidget>

#include <memory>

// The routing diagram under the crosspoints of the matrix page: input boxes
// along the top, output boxes along the bottom, a line from every input to
// each output it feeds, and a dot at both ends of every possible line. The
// number of boxes follows the identified device model (AllData::modelCode,
// read under the state lock); until a device has named its model the diagram
// shows every channel, as the pages do, and a code of another size of model
// changes nothing.
// The widget keeps its own copy of the routes; the page keeps it in step.
class PDWidget : public QWidget
{
    Q_OBJECT

public:
    explicit PDWidget(QWidget *parent = nullptr);
    ~PDWidget() override;

    void addRoute(int input, int output);
    void removeRoute(int input, int output);
    void clearRoutes();
    // Fill colour of an input's box; shows from the next redraw (resize or route change).
    void setLineColor(int input, QColor colour);
    // Size of the connection dots; shows from the next redraw. No dots while
    // either side is 0 or less.
    void setSelected(int width, int height);
    // The same two setters under the names the matrix page uses.
    void setBoxColor(int input, QColor colour) { setLineColor(input, colour); }
    void setDotSize(int width, int height) { setSelected(width, height); }

    QList<int> routeList(int input) const { return routes.value(input); }
    QHash<int, QPoint> inputBoxCentres() const { return inputAnchors; }
    QHash<int, QPoint> outputBoxCentres() const { return outputAnchors; }
    bool hasPicture() const { return cache != nullptr; }

public slots:
    // Lays the boxes out anew for the current model, without waiting for a
    // resize; the page calls it when the device has identified its model.
    // A code of a model of another size changes nothing.
    void onModelChanged();

signals:
    // Declared for the matrix page; the diagram itself emits none of them.
    void sigDataChange(QList<int> inputs, QList<int> outputs);
    void sigRouteChange();
    void sigClear();
    void addRouteLine(int input, int output);
    void delRouteLines(int input);
    void delRouteLine(int input, int output);
    void routeRemoveAllLine();
    void setRouteAllLine();
    void setRouteSocietyLine();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Lays out for `modelCode` and redraws; false (and nothing changed) when
    // the code names a model of another size.
    bool layoutFor(const QByteArray &modelCode);
    void routesChanged();
    void redrawCache();

    int dotWidth = -1;
    int dotHeight = -1;
    QHash<int, QPoint> inputAnchors;
    QHash<int, QPoint> outputAnchors;
    QHash<int, QColor> inputBoxColors;
    QHash<int, QList<int>> routes;
    QHash<int, QString> inputLabels;
    QHash<int, QString> outputLabels;
    std::unique_ptr<QPixmap> cache;
    QColor outputBoxColors[8];
    QByteArray m_layoutModel;  // the model code of the current layout
};

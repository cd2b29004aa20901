#pragma once

// Helpers shared by the dynamics page's tests: the page's controls by name,
// the messages it emits, and reference drawings to compare its curves with.

#include "core/alldata.h"
#include "core/messagectl.h"
#include "pages/dynamics/comp_gate_view.h"
#include "widgets/comp_view.h"
#include "widgets/dlevelbar.h"
#include "widgets/gate_view.h"

#include <QAbstractButton>
#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSlider>
#include <QtTest>

namespace DynamicsPage {

inline QSlider *slider(Comp_Gate_View &page, const QString &row)
{
    return page.findChild<QSlider *>(QStringLiteral("horizontalSlider_") + row);
}

inline QLineEdit *field(Comp_Gate_View &page, const QString &row)
{
    return page.findChild<QLineEdit *>(QStringLiteral("lineEdit_") + row);
}

inline QAbstractButton *inputButton(Comp_Gate_View &page, int input)
{
    return page.findChild<QAbstractButton *>(QStringLiteral("toolButton_InCH_%1").arg(input + 1));
}

inline QAbstractButton *outputButton(Comp_Gate_View &page, int output)
{
    return page.findChild<QAbstractButton *>(QStringLiteral("toolButton_OutCH_%1").arg(output + 1));
}

inline QAbstractButton *modeButton(Comp_Gate_View &page, int mode)
{
    static const char *const names[] = {"toolButton_hard", "toolButton_medium", "toolButton_soft"};
    return page.findChild<QAbstractButton *>(QLatin1String(names[mode]));
}

// The one of `count` channel strips named `prefix`1.. framed as the shown
// channel; -1 when none or more than one is.
inline int framedStrip(Comp_Gate_View &page, const char *prefix, int count)
{
    int framed = -1;
    for (int k = 0; k < count; ++k) {
        const QWidget *strip = page.findChild<QWidget *>(QLatin1String(prefix) + QString::number(k + 1));
        if (!strip)
            qFatal("no %s%d", prefix, k + 1);
        if (!strip->styleSheet().contains(QLatin1String("2px solid")))
            continue;
        if (framed >= 0)
            return -1;
        framed = k;
    }
    return framed;
}
inline int litInput(Comp_Gate_View &page) { return framedStrip(page, "widget_InCH_", 4); }
inline int litOutput(Comp_Gate_View &page) { return framedStrip(page, "widget_OutCH_", 8); }

inline void click(QAbstractButton *button)
{
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
}

inline void setModel(int outputs)
{
    AllData::setModelCode(QByteArray(1, char(0xA4)) + QByteArray(1, char(outputs)));
}

// The messages the page emitted, after checking what every one must carry.
struct Sent
{
    int command;
    TypeNumCH channel;
    int value;
    friend bool operator==(const Sent &a, const Sent &b)
    {
        return a.command == b.command && a.channel == b.channel && a.value == b.value;
    }
};

inline char *toString(const Sent &s)
{
    return QTest::toString(QStringLiteral("{%1, {%2, %3}, %4}")
                               .arg(s.command)
                               .arg(s.channel.type)
                               .arg(s.channel.number)
                               .arg(s.value));
}

inline QList<Sent> sentBy(const QSignalSpy &spy)
{
    QList<Sent> out;
    for (const QList<QVariant> &args : spy) {
        const MessageCtl msg = args.at(1).value<MessageCtl>();
        if (args.at(0).toString() != QLatin1String("UI_COMP_GATE") || msg.channel2 != TypeNumCH{0, 0}
            || !msg.channelList.isEmpty())
            return {Sent{-1, {}, -1}};  // a malformed message fails every comparison
        out.append(Sent{msg.command, msg.channel, msg.value});
    }
    return out;
}

inline QImage picture(QWidget *widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A transfer curve of the page's size fed with the values the page should have given.
inline QImage referenceCurve(QSize size, int thresholdCode, int ratioCode, int knee, int gainCode)
{
    COMP_VIEW view;
    view.setParams(thresholdCode - 135, ratioCode, 127, knee, gainCode - 80);
    view.resize(size);
    view.setAttribute(Qt::WA_DontShowOnScreen);
    view.show();
    return picture(&view);
}

// The gate scale of the page's size with the levels (codes) of the first
// inputs, as many as given: the points of those inputs only.
inline QImage referenceGate(QSize size, const QList<int> &levelCodes)
{
    static const QColor colours[] = {QColor(0, 0, 255), QColor(255, 0, 0), QColor(0, 255, 0), QColor(255, 0, 255)};
    Gate_View view;
    view.setRange(0, -135);
    view.setScaleStep(15, 1);
    for (int k = 0; k < levelCodes.size() && k < 4; ++k)
        view.setPoint(k, float(levelCodes.value(k) - 135), colours[k]);
    view.resize(size);
    view.setAttribute(Qt::WA_DontShowOnScreen);
    view.show();
    return picture(&view);
}

inline QWidget *curveOf(Comp_Gate_View &page)
{
    return page.findChild<COMP_VIEW *>(QStringLiteral("widget_comp_view"));
}

inline QWidget *gateOf(Comp_Gate_View &page)
{
    return page.findChild<Gate_View *>(QStringLiteral("widget_gate_view"));
}

inline DLevelBar *meterOf(Comp_Gate_View &page)
{
    return page.findChild<DLevelBar *>(QStringLiteral("widget_level_GR"));
}

// The gain-reduction strip's colours: lit orange, unlit grey.
inline QColor stripLit() { return QColor(239, 130, 0); }
inline QColor stripUnlit() { return QColor(89, 87, 87); }

inline bool isColour(const QColor &a, const QColor &b)
{
    return qAbs(a.red() - b.red()) <= 2 && qAbs(a.green() - b.green()) <= 2 && qAbs(a.blue() - b.blue()) <= 2;
}

// The strip's column in a picture of the meter: the one with the most strip
// pixels, and how many it has; x is -1 when no column has any.
struct StripColumn
{
    int x = -1;
    int pixels = 0;
};

inline StripColumn stripColumn(const QImage &image)
{
    StripColumn best;
    for (int x = 0; x < image.width(); ++x) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            const QColor c = image.pixelColor(x, y);
            count += isColour(c, stripLit()) || isColour(c, stripUnlit());
        }
        if (count > best.pixels)
            best = StripColumn{x, count};
    }
    return best;
}

// How much of the gain-reduction strip is lit, 0 to 1: the strip hangs from
// the top.
inline double meterFill(DLevelBar *meter)
{
    const QImage image = picture(meter);
    const StripColumn strip = stripColumn(image);
    if (strip.x < 0 || strip.pixels == 0)
        return -1;
    int litRows = 0;
    for (int y = 0; y < image.height(); ++y)
        litRows += isColour(image.pixelColor(strip.x, y), stripLit());
    return double(litRows) / strip.pixels;
}

} // namespace DynamicsPage

Q_DECLARE_METATYPE(DynamicsPage::Sent)

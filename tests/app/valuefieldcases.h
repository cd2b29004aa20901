#pragma once

// Every page, strip and dialog with value fields, as its own window: how to
// make and load it as the main window would, and the field to type into.
// What a commit could write, and spies on what the widget could send.

#include "core/alldata.h"
#include "dialogs/ipaddrview.h"
#include "dialogs/settingview.h"
#include "dialogs/signalgenview.h"
#include "pages/delay/delay_view.h"
#include "pages/delay/slider_delay_input.h"
#include "pages/delay/slider_delay_output.h"
#include "pages/dynamics/comp_gate_view.h"
#include "pages/eq/deqview.h"
#include "pages/eq/equalizerview.h"
#include "pages/eq/geqview.h"
#include "pages/eq/peqview.h"
#include "pages/fir/firview.h"
#include "pages/gain/gain_view.h"
#include "pages/gain/slider_gain_input.h"
#include "pages/gain/slider_gain_output.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QMetaMethod>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QtTest>

#include <functional>
#include <memory>
#include <vector>

namespace ValueFieldCases {
constexpr TypeNumCH inputA{0, 0};
constexpr TypeNumCH output1{1, 0};

struct Case
{
    const char *name;
    std::function<QWidget *()> make;  // built and loaded as the main window would
    const char *field;                // object name of the field to type into
    const char *typed = "1234";       // typed into it, leaving it the focus
    bool valueField = true;           // commits when its edit ends (not an address octet)
};

template <typename Page>
std::function<QWidget *()> shown(const std::function<void(Page &)> &load = {})
{
    return [load]() -> QWidget * {
        auto *page = new Page;
        if (load)
            load(*page);
        return page;
    };
}

inline const std::vector<Case> &cases()
{
    static const std::vector<Case> all = {
        {"parametric EQ", shown<PeqView>([](PeqView &p) { p.setChannel(inputA); }), "lineEdit_Freq_1"},
        {"parametric EQ gain", shown<PeqView>([](PeqView &p) { p.setChannel(output1); }), "lineEdit_Gain_3"},
        {"graphic EQ", shown<GeqView>([](GeqView &p) { p.setChannel(inputA); }), "lineEdit"},
        {"dynamic EQ frequency", shown<DeqView>([](DeqView &p) { p.setChannel(inputA); }), "lineEdit_Freq"},
        {"dynamic EQ Q", shown<DeqView>([](DeqView &p) { p.setChannel(inputA); }), "doubleSpinBox_Q"},
        {"EQ curve panel", shown<EqualizerView>([](EqualizerView &p) {
             p.setEqMode(2);
             p.setChannel(inputA);
         }),
         "lineEdit_HF"},
        {"FIR", shown<FirView>([](FirView &p) {
             p.setChannel(output1);
             p.findChild<QAbstractButton *>(QStringLiteral("toolButton_Low"))->click();
         }),
         "lineEdit_Atten"},
        {"gain page", shown<Gain_View>([](Gain_View &p) { p.refreshAll(); }), "lineEdit_gain"},
        {"delay page", shown<Delay_View>([](Delay_View &p) { p.refreshAll(); }), "lineEdit_delay_ms"},
        {"dynamics page", shown<Comp_Gate_View>([](Comp_Gate_View &p) { p.refreshAll(); }), "lineEdit_comp_attck"},
        {"gain input strip", shown<Slider_Gain_Input>(), "lineEdit_gain"},
        {"gain output strip", shown<Slider_Gain_Output>(), "lineEdit_gain"},
        {"delay input strip", shown<Slider_Delay_Input>(), "lineEdit_delay_m"},
        {"delay output strip", shown<Slider_Delay_Output>(), "lineEdit_delay_ft"},
        {"settings dialog", shown<SettingView>(), "lineEdit_device"},
        // A complete octet would pass the focus on to the next field.
        {"IP address", shown<IpAddrView>([](IpAddrView &p) { p.setIP(QStringLiteral("192.168.1.100")); }),
         "lineEdit2", "25", false},
        {"signal generator level", shown<SignalGenView>([](SignalGenView &p) { p.refresh(); }), "lineEdit_level"},
        {"signal generator frequency", shown<SignalGenView>([](SignalGenView &p) { p.refresh(); }), "spinBox_F"},
    };
    return all;
}

// Everything a commit could write.
inline QByteArray modelState()
{
    AllData::Guard guard;
    QByteArray state;
    for (const ChannelRecord &r : AllData::channels)
        state += QByteArray(reinterpret_cast<const char *>(&r), int(offsetof(ChannelRecord, name)));
    state += char(AllData::deviceId);
    state += char(AllData::generatorLevel);
    state += QByteArray::number(AllData::generatorFrequency);
    return state;
}

// A spy on every signal the widget's own class declares.
inline std::vector<std::unique_ptr<QSignalSpy>> spiesOn(QWidget *widget)
{
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    const QMetaObject *meta = widget->metaObject();
    for (int i = QWidget::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() == QMetaMethod::Signal)
            spies.push_back(std::make_unique<QSignalSpy>(widget, method));
    }
    return spies;
}

// Makes the field visible: its stack pages current, hidden parents shown.
inline void reveal(QWidget *field)
{
    for (QWidget *w = field; w && !w->isWindow(); w = w->parentWidget()) {
        if (auto *stack = qobject_cast<QStackedWidget *>(w->parentWidget()))
            stack->setCurrentWidget(w);
        if (w->isHidden())
            w->show();
    }
}

inline void typeInto(QWidget *field, const char *text)
{
    field->setFocus(Qt::MouseFocusReason);
    if (auto *edit = qobject_cast<QLineEdit *>(field))
        edit->selectAll();
    else if (auto *box = qobject_cast<QAbstractSpinBox *>(field))
        box->selectAll();
    QTest::keyClicks(field, QLatin1String(text));
}


} // namespace ValueFieldCases

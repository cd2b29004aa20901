#pragma once

#include <QColor>
#include <QProxyStyle>

// The application's style, but check boxes are drawn with a tick and a box of
// their own colours, whatever the widget's palette. A style sheet sets a
// check box's text colour for its caption and its tick alike (and a widget
// under a style sheet loses a palette of its own when it is polished), so a
// white caption on a dark panel would get a white tick on a white box.
class CheckBoxTickStyle : public QProxyStyle
{
public:
    CheckBoxTickStyle(const QColor &tick, const QColor &box, QObject *parent);

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;

private:
    QColor m_tick;
    QColor m_box;
};

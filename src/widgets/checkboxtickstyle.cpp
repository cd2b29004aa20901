/*
 * Recolours check box indicators by handing the base style an altered copy of the drawing option;
 * other elements pass through untouched.
 */
#include "widgets/checkboxtickstyle.h"

#include <QApplication>
#include <QStyleFactory>
#include <QStyleOptionButton>

namespace {

// A style of the application's kind for the proxy to own.
QStyle *applicationStyleCopy()
{
    // QProxyStyle takes ownership of its base style, so it gets a new instance; passing the
    // application's own style would take that away from the application. An unknown name yields
    // null, hence Fusion.
    QStyle *style = QStyleFactory::create(QApplication::style()->objectName());
    return style ? style : QStyleFactory::create(QStringLiteral("Fusion"));
}

} // namespace

CheckBoxTickStyle::CheckBoxTickStyle(const QColor &tick, const QColor &box, QObject *parent)
    : QProxyStyle(applicationStyleCopy())
    , m_tick(tick)
    , m_box(box)
{
    // The QProxyStyle constructor used here takes no parent.
    setParent(parent);
}

void CheckBoxTickStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                      const QWidget *widget) const
{
    const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
    if (element != PE_IndicatorCheckBox || !button) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // The caller's option is const and keeps its palette.
    QStyleOptionButton coloured(*button);
    coloured.palette.setColor(QPalette::Text, m_tick);  // the tick
    coloured.palette.setColor(QPalette::Base, m_box);
    QProxyStyle::drawPrimitive(element, &coloured, painter, widget);
}

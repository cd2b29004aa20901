#include "app/appfonts.h"

#include <QApplication>

namespace AppFonts {

QStringList uiFamilies()
{
    // Not looked up: the font matching takes the first one installed, and
    // the others for the characters it lacks.
    return {QStringLiteral("Noto Sans"), QStringLiteral("Noto Sans CJK SC"), QStringLiteral("DejaVu Sans")};
}

QFont uiFont(int pointSize)
{
    QFont font = QApplication::font();
    const QStringList families = uiFamilies();
    font.setFamily(families.first());
    font.setFamilies(families);
    font.setPointSize(pointSize);
    return font;
}

void applyToApplication()
{
    QApplication::setFont(uiFont());
}

}

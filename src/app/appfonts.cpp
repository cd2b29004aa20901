#include "app/appfonts.h"

#include <QApplication>
#include <QFontDatabase>

namespace AppFonts {

QStringList uiFamilies()
{
    static const QStringList preferred = {
        QStringLiteral("Noto Sans"),
        QStringLiteral("Noto Sans CJK SC"),
        QStringLiteral("DejaVu Sans"),
    };
    const QStringList installed = QFontDatabase().families();
    QStringList families;
    for (const QString &family : preferred) {
        if (installed.contains(family, Qt::CaseInsensitive))
            families << family;
    }
    return families;
}

QFont uiFont(int pointSize)
{
    QFont font = QApplication::font();
    const QStringList families = uiFamilies();
    if (!families.isEmpty()) {
        font.setFamily(families.first());
        font.setFamilies(families);
    }
    font.setPointSize(pointSize);
    return font;
}

void applyToApplication()
{
    QApplication::setFont(uiFont());
}

}

#pragma once

#include <QFont>
#include <QStringList>

// The program's fonts on this system. The names the forms and the code were
// drawn with ("Microsoft YaHei", its Chinese name) are Windows fonts; here
// the installed families closest to them are used instead: Noto Sans for the
// Latin texts with Noto Sans CJK SC for the Chinese ones, DejaVu Sans where
// Noto is missing.
namespace AppFonts {

// The families of the user-interface font, in fallback order.
QStringList uiFamilies();
// The user-interface font at the given point size (9 points: the size of the
// Windows interface font the layouts were made for).
QFont uiFont(int pointSize = 9);
// Makes uiFont() the application's font.
void applyToApplication();

}

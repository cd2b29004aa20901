#pragma once

#include <QString>

class QLineEdit;

// Makes a value field at least wide enough to show `widest` (its longest text)
// in its current font, keeping a larger minimum width that the form gives it.
// Call again after a font change.
void fitFieldWidth(QLineEdit *field, const QString &widest, int formMinimum = 0);

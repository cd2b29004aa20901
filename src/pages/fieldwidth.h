#pragma once

#include <QString>

class QLabel;
class QLineEdit;

// Makes a value field at least wide enough to show `widest` (its longest text)
// in its current font, keeping a larger minimum width that the form gives it.
// Call again after a font change.
void fitFieldWidth(QLineEdit *field, const QString &widest, int formMinimum = 0);

// Makes a word-wrapped caption at least as wide as its longest run of text
// without a space, so that a caption in a script that has no spaces (Chinese)
// is not broken inside a word; never wider than `formMaximum`.
void fitCaptionWidth(QLabel *caption, int formMinimum, int formMaximum);

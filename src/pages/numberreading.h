#pragma once

#include <QString>

#include <optional>

// Reads a typed number in the C locale's notation: optional sign, digits with
// a point as the decimal separator, optional exponent, blanks around ignored.
// A comma counts as a decimal point, since many users type one. Anything else
// ("abc", "1.2.3", "inf", "nan", an empty text) is no number. A number too
// large for a double reads as an infinity of its sign, one too small as 0, so
// callers clamping the result still get the nearest end of their range.
std::optional<double> readTypedNumber(const QString &text);

#pragma once

#include <QString>

#include <optional>

// The one reader of every number a user types into a page or dialog. The
// notation is the C locale's: optional sign, digits with a point as the
// decimal separator, optional exponent ("1e3"), blanks around ignored. A
// comma counts as a decimal point, since many users type one. The field's own
// unit may follow, in any case and with or without a blank ("1000Hz",
// "5 ms"). Anything else ("2k", "abc", "1.2.3", "inf", "nan", another unit, an
// empty text) is no number: the caller changes nothing. A number too large
// for a double reads as an infinity of its sign, one too small as 0, so
// callers clamping the result still get the nearest end of their range.
std::optional<double> readTypedNumber(const QString &text, const QString &unit = QString());

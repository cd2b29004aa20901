#pragma once

#include <QString>

#include <optional>

// The device id as typed in the settings dialog and as shown there.
namespace DeviceIdText {

// The id a typed text stands for: a number (readTypedNumber) cut toward zero
// and clamped to 0 to 255 ("300" gives 255, "-4" gives 0, "12,9" gives 12).
// Nothing when the text is not a number: the field then shows the stored id
// again and nothing is sent.
std::optional<int> parse(const QString &text);

// Three digits with leading zeros: 7 gives "007".
QString format(int id);

}  // namespace DeviceIdText

#pragma once

class QScrollArea;

// The dark scroll bars of the gain and delay pages.
namespace ScrollBarStyle {
const char *sheet();
// Gives the sheet to the area's horizontal and then its vertical scroll bar.
void apply(QScrollArea *area);
}

#pragma once

class QWidget;

// Qt scrolls a scroll area to the control Tab reaches only when the focus
// was inside that area before; entered from outside (a page's bands from the
// buttons above them, the body of a short window from its title bar), the
// area stays where it was and the focus may lie out of sight.
namespace ScrollIntoView {

// Scrolls every scroll area around `control`, the innermost first, so that
// the whole control shows (its left and top end first where it is larger
// than an area).
void reveal(QWidget *control);

}  // namespace ScrollIntoView

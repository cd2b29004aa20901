#pragma once

class QScrollArea;

// The pages' scroll areas scroll their strips and bands sideways; their
// height is the content's. An area asks for the height of its content and
// of its horizontal scroll bar, so that a page, and the stack holding it,
// is never shorter than what it shows: nothing of it is cut off below, and
// a vertical scroll bar never covers a row (the main window scrolls its
// whole body when it is shorter than its pages need).
namespace ScrollRoom {

// The area's least height follows its content's from now on (a language
// change or a model change that lays the content out anew).
void keepContentHeight(QScrollArea *area);

} // namespace ScrollRoom

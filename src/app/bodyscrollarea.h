#pragma once

#include <QScrollArea>

class BodyWheelFilter;

// The main window's body below its title bar: the equalizer area above the
// function area. While the window is at least as tall as they need (every
// curve readable, every page its full height) they stretch with it as the
// form lays them out; in a shorter window they keep that height and scroll
// up and down, so that no control is ever cut off. The area asks for their
// full width and room for its vertical bar beside them; they scroll
// sideways only in a window whose minimum was fixed in the other language,
// when this one needs a few pixels more. A wheel gesture that scrolls them
// goes on scrolling them until it ends (BodyWheelFilter), past the
// controls that come under the pointer.
class BodyScrollArea : public QScrollArea
{
public:
    // The body's height the window keeps at its least: the height the two
    // areas had at the window's minimum before they could scroll, so that
    // the window keeps its least height (515).
    static constexpr int leastHeight = 476;

    explicit BodyScrollArea(QWidget *parent);

    // The widget the two areas are built in, the area's own from the start:
    // taken while it is empty, nothing of it is measured before the pages
    // and the window's look are in place (the body's layouts would keep
    // what they learnt), and the areas need not be moved into it.
    QWidget *body() const { return m_body; }

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    // The body's layout changed (a page built, a language change): the
    // window's layout asks again for what the area needs.
    bool eventFilter(QObject *watched, QEvent *event) override;
    // A wheel event that reached the body scrolls it, and a gesture that
    // scrolled it is the body's from then on.
    void wheelEvent(QWheelEvent *event) override;

private:
    QWidget *m_body;
    BodyWheelFilter *m_wheel;
};

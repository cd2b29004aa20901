#pragma once

#include <QLabel>

// A caption that wraps its words and asks for the height of its lines at
// its least width as its least height, the same at every width. A label
// that wraps has a height for its width, and Qt takes the height a layout
// prefers at a width as the least it may have there: every layout holding
// the caption would ask for more height than it needs, up to the window's
// body, which would scroll although it had the room.
class WrappedCaption : public QLabel
{
public:
    explicit WrappedCaption(QWidget *parent = nullptr);

    bool hasHeightForWidth() const override { return false; }
    QSize minimumSizeHint() const override;
};

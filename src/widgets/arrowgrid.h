#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QAbstractButton;
class QWidget;

// The arrow keys within a grid of buttons (a routing matrix, a row of band or
// channel buttons): an arrow moves the focus to the nearest button shown and
// enabled in its direction, in the same row or column (GridStep), scrolled
// into view, and does nothing at the grid's edge. It only moves the focus;
// Space then presses what has it. Every button keeps the focus policy it had
// when the grid was made, so each one that takes Tab stays a Tab stop of its
// own, also in a QButtonGroup, where Qt would otherwise leave only the
// checkable button that last had the focus in the Tab chain. The mouse is
// left alone.
class ArrowGrid : public QObject
{
    Q_OBJECT

public:
    // The grid of these buttons, owned by parent.
    ArrowGrid(const QList<QAbstractButton *> &cells, QObject *parent);

    // Where the arrow key would move the focus from this cell; null at the
    // grid's edge or for another key.
    QAbstractButton *cellAfter(QAbstractButton *from, int key) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Cell
    {
        QPointer<QAbstractButton> button;
        Qt::FocusPolicy policy;
    };

    void onFocusChanged(QWidget *old, QWidget *now);

    QList<Cell> m_cells;
};

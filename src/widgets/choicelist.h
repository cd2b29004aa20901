#pragma once

#include <QListWidget>

// A list whose rows are chosen with the keyboard as with the mouse: a key
// that selects another row (an arrow, Home, End, a page key, a typed
// letter), and Space on the row it leaves selected, report that row as the
// list's itemClicked reports a row clicked (a click, too, chooses the
// selected row again). A key that selects nothing new, a held Space, a row
// selected by code and whatever the mouse does report nothing here: the
// mouse's click is the list's own signal, and a press dragged to another
// row chooses nothing, as before.
class ChoiceList : public QListWidget
{
    Q_OBJECT

public:
    explicit ChoiceList(QWidget *parent = nullptr);

signals:
    void sigChosenByKey(QListWidgetItem *item);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The current row when the list shows it chosen (selected), else null.
    QListWidgetItem *chosenItem() const;
};

#pragma once

#include "core/messagectl.h"
#include "pages/matrix/matrixcells.h"

#include <QWidget>

class QButtonGroup;
class QEvent;

namespace Ui {
class Matrix_View;
}

// The routing-matrix page: 4 x 8 on/off crosspoints beside the routing
// diagram. A click toggles one route, RESET clears all 32; each change is
// written into the inputs' matrix bytes first and then reported as
// "UI_MATRIX". refresh() adapts the grid to the identified model, if any, and
// reloads every crosspoint from the records, sending nothing.
class Matrix_View : public QWidget
{
    Q_OBJECT

public:
    explicit Matrix_View(QWidget *parent = nullptr);
    ~Matrix_View() override;

    void refresh();

    // The page's copy of one crosspoint (false for ids outside 0 to 31).
    bool isCellOn(int id) const { return MatrixCells::isCell(id) && cellOn[id] != 0; }

signals:
    // Declared for the page's users; never emitted.
    void sigButtonChangeNum(int num, bool state);
    void sigDataChange(QString key, MessageCtl msg);

public slots:
    void onNum_ButtonObj(int num);
    void on_pushButton_reset_clicked();

protected:
    void changeEvent(QEvent *event) override;

private:
    void initButtonGroup();
    void initMatrix();
    void alignWithGrid();
    void setInputRows(int rows);
    void setOutputColumns(int outputs);
    void applyModel(int outputCount);
    void setButtonChecked(int id, bool state);
    void setCell(int id, bool on);
    void writeCrosspoint(int id, bool on);
    void sendMatrix(int command, TypeNumCH channel, TypeNumCH channel2, int value);
    void retranslate();

    Ui::Matrix_View *ui;
    QButtonGroup *buttonGroup = nullptr;
    quint8 cellOn[MatrixCells::count] = {};
};

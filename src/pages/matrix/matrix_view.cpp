#include "pages/matrix/matrix_view.h"

#include "core/alldata.h"
#include "core/recordaccess.h"
#include "pages/pageslogging.h"
#include "ui_matrix_view.h"
#include "widgets/arrowgrid.h"
#include "widgets/borderpicturebutton.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QEvent>

#include <array>

namespace {

const QColor inputBoxColour(0, 134, 224);

// A crosspoint's pictures, off and on, stretched over the button with their
// edge pixel on its 1-pixel border (the grid's button rule keeps the border
// transparent and names no picture).
const QString cellOffPicture = QStringLiteral(":/img/image/fork.png");
const QString cellOnPicture = QStringLiteral(":/img/image/circle.png");
constexpr int cellBorder = 1;

// Cell containers by cell id (row A outputs 1 to 8, then B, C, D).
constexpr int cellContainers[MatrixCells::count] = {
    2,  5,  6,  7,  8,  9,  10, 24,
    3,  11, 12, 14, 15, 16, 17, 25,
    4,  13, 18, 19, 20, 21, 22, 26,
    27, 28, 29, 30, 31, 32, 33, 34,
};

// The crosspoints the page shows: the identified model's, all 32 before one.
bool inModel(int id, std::optional<int> outputCount)
{
    return !outputCount || !MatrixCells::knownModel(*outputCount) || MatrixCells::cellShown(id, *outputCount);
}

void clearStoredCrosspoints(std::optional<int> outputCount)
{
    RecordAccess::editTable([outputCount](RecordAccess::Table &records) {
        for (int id = 0; id < MatrixCells::count; ++id)
            if (inModel(id, outputCount))
                records[MatrixCells::inputOf(id)].matrix[MatrixCells::outputOf(id)] = 0;
    });
}

} // namespace

Matrix_View::Matrix_View(QWidget *parent) : QWidget(parent), ui(new Ui::Matrix_View)
{
    ui->setupUi(this);
    alignWithGrid();
    initButtonGroup();
    initMatrix();
    refresh();
}

Matrix_View::~Matrix_View()
{
    delete ui;
}

void Matrix_View::initButtonGroup()
{
    buttonGroup = new QButtonGroup(this);
    buttonGroup->setExclusive(false);
    for (int id = 0; id < MatrixCells::count; ++id) {
        auto *button = findChild<BorderPictureButton *>(MatrixCells::buttonName(id));
        Q_ASSERT(button);
        button->setPicture(cellOffPicture);
        button->setCheckedPicture(cellOnPicture);
        button->setPictureBorder(cellBorder);
        buttonGroup->addButton(button, id);
    }
    connect(buttonGroup, &QButtonGroup::idClicked, this, &Matrix_View::onNum_ButtonObj);
    // Each crosspoint a Tab stop of its own, row by row; the arrows move along
    // the rows and columns.
    new ArrowGrid(buttonGroup->buttons(), this);
}

// The page shows the routes the state model holds (refresh): a page built
// after a device dump or a project open shows those, so it clears nothing.
void Matrix_View::initMatrix()
{
    for (quint8 &on : cellOn)
        on = 0;
    for (int input = 0; input < MatrixCells::inputs; ++input)
        ui->widget_view->setBoxColor(input, inputBoxColour);
    ui->widget_view->setDotSize(10, 10);
}

void Matrix_View::refresh()
{
    const std::optional<int> outputCount = AllData::identifiedOutputCount();
    qCDebug(lcMatrixPage) << __FILE__ << __LINE__ << outputCount.value_or(-1);
    // Without a device every cell stays and shows the records' routes.
    if (outputCount && MatrixCells::knownModel(*outputCount))
        applyModel(*outputCount);
    ui->widget_view->onModelChanged();

    std::array<quint8, MatrixCells::count> stored{};
    RecordAccess::readTable([&stored](const RecordAccess::Table &records) {
        for (int id = 0; id < MatrixCells::count; ++id)
            stored[size_t(id)] = records[MatrixCells::inputOf(id)].matrix[MatrixCells::outputOf(id)];
    });
    // The device may report any non-zero value for a route.
    for (int id = 0; id < MatrixCells::count; ++id)
        setCell(id, stored[size_t(id)] != 0);
}

// The names beside and above the grid stay in line with its rows and
// columns. Each input's name sits at the bottom of its row, where the
// crosspoint buttons sit in theirs (their wire runs down to them from above).
void Matrix_View::alignWithGrid()
{
    for (QLayout *row : {ui->horizontalLayout_inA, ui->horizontalLayout_inB, ui->horizontalLayout_inC,
                         ui->horizontalLayout_inD})
        ui->verticalLayout->setAlignment(row, Qt::AlignBottom);
    setInputRows(MatrixCells::inputs);
    setOutputColumns(MatrixCells::outputs);
}

// The grid places output j in column outputColumns[j] (outputs 5 to 7 and,
// in rows B and C, output 8 spanning one more); only those columns share the
// width, so the shown outputs spread evenly under their captions.
void Matrix_View::setOutputColumns(int outputs)
{
    static constexpr int outputColumns[MatrixCells::outputs] = {0, 1, 2, 3, 4, 6, 8, 11};
    for (int column = 0; column < ui->gridLayout->columnCount(); ++column)
        ui->gridLayout->setColumnStretch(column, 0);
    for (int output = 0; output < outputs; ++output)
        ui->gridLayout->setColumnStretch(outputColumns[output], 1);
}

// The name column splits its height as the grid does: the caption row as
// high as the output captions (one seventh), then one equal share per input
// row shown. Rows whose labels are hidden take no share.
void Matrix_View::setInputRows(int rows)
{
    ui->verticalLayout->setStretch(0, rows);
    for (int row = 1; row <= MatrixCells::inputs; ++row)
        ui->verticalLayout->setStretch(row, row <= rows ? 6 : 0);
}

void Matrix_View::applyModel(int outputCount)
{
    setInputRows(outputCount / 2);
    setOutputColumns(outputCount);
    for (int id = 0; id < MatrixCells::count; ++id) {
        QWidget *cell = findChild<QWidget *>(QStringLiteral("widget_push_%1").arg(cellContainers[id]));
        cell->setVisible(MatrixCells::cellShown(id, outputCount));
    }
    const QStringList hidden = MatrixCells::hiddenLabels(outputCount);
    for (const QString &name : MatrixCells::modelLabels())
        findChild<QWidget *>(name)->setVisible(!hidden.contains(name));
}

void Matrix_View::onNum_ButtonObj(int num)
{
    if (!MatrixCells::isCell(num))
        return;
    const int input = MatrixCells::inputOf(num);
    const int output = MatrixCells::outputOf(num);
    // The click has flipped the button already; the page's own copy decides.
    const bool on = cellOn[num] == 0;
    cellOn[num] = on ? 1 : 0;
    setButtonChecked(num, on);
    if (on)
        ui->widget_view->addRoute(input, output);
    else
        ui->widget_view->removeRoute(input, output);
    matrixRouteDrawn[num] = on;
    writeCrosspoint(num, on);
    sendMatrix(CMD_MATRIX, channelToTypeNum(input), channelToTypeNum(ChannelIndex::firstOutput + output), -1);
}

void Matrix_View::on_pushButton_reset_clicked()
{
    // A route to or from a channel the model lacks is shown nowhere: it stays.
    const std::optional<int> outputCount = AllData::identifiedOutputCount();
    for (int id = 0; id < MatrixCells::count; ++id) {
        if (!inModel(id, outputCount))
            continue;
        cellOn[id] = 0;
        setButtonChecked(id, false);
        ui->widget_view->removeRoute(MatrixCells::inputOf(id), MatrixCells::outputOf(id));
        matrixRouteDrawn[id] = false;
    }
    clearStoredCrosspoints(outputCount);
    sendMatrix(CMD_MATRIX_RESET, channelToTypeNum(0), channelToTypeNum(ChannelIndex::firstOutput), -1);
}

void Matrix_View::setButtonChecked(int id, bool state)
{
    if (QAbstractButton *button = MatrixCells::isCell(id) ? buttonGroup->button(id) : nullptr)
        button->setChecked(state);
}

void Matrix_View::setCell(int id, bool on)
{
    qCDebug(lcMatrixPage) << __FILE__ << __LINE__ << id;
    setButtonChecked(id, on);
    cellOn[id] = on ? 1 : 0;
    if (on) {
        ui->widget_view->addRoute(MatrixCells::inputOf(id), MatrixCells::outputOf(id));
        matrixRouteDrawn[id] = true;
    } else if (matrixRouteDrawn[id]) {
        ui->widget_view->removeRoute(MatrixCells::inputOf(id), MatrixCells::outputOf(id));
        matrixRouteDrawn[id] = false;
    }
}

void Matrix_View::writeCrosspoint(int id, bool on)
{
    RecordAccess::edit(MatrixCells::inputOf(id),
                       [id, on](ChannelRecord &input) { input.matrix[MatrixCells::outputOf(id)] = on ? 1 : 0; });
}

void Matrix_View::sendMatrix(int command, TypeNumCH channel, TypeNumCH channel2, int value)
{
    MessageCtl msg;
    msg.command = quint16(command);
    msg.channel = channel;
    msg.value = value;
    msg.channel2 = channel2;
    emit sigDataChange(QStringLiteral("UI_MATRIX"), msg);
}

// Captions set in code are translated in the context "QLabel".
void Matrix_View::retranslate()
{
    ui->label_ch->setText(QCoreApplication::translate("QLabel", "CH"));
    ui->label_inA->setText(QCoreApplication::translate("QLabel", "IN A"));
    ui->label_inB->setText(QCoreApplication::translate("QLabel", "IN B"));
    ui->label_inC->setText(QCoreApplication::translate("QLabel", "IN C"));
    ui->label_inD->setText(QCoreApplication::translate("QLabel", "IN D"));
    ui->label_out1->setText(QCoreApplication::translate("QLabel", "OUT 1"));
    ui->label_out2->setText(QCoreApplication::translate("QLabel", "OUT 2"));
    ui->label_out3->setText(QCoreApplication::translate("QLabel", "OUT 3"));
    ui->label_out4->setText(QCoreApplication::translate("QLabel", "OUT 4"));
    ui->label_out5->setText(QCoreApplication::translate("QLabel", "OUT 5"));
    ui->label_out6->setText(QCoreApplication::translate("QLabel", "OUT 6"));
    ui->label_out7->setText(QCoreApplication::translate("QLabel", "OUT 7"));
    ui->label_out8->setText(QCoreApplication::translate("QLabel", "OUT 8"));
    ui->pushButton_reset->setText(QCoreApplication::translate("QLabel", "RESET"));
}

void Matrix_View::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

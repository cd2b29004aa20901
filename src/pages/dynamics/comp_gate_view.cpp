/*
 * Runs the dynamics page in two directions: an edit goes from a slider or typed field into the
 * selected channel's record and then out as a message, and a refresh goes from the records back to
 * the controls. A table of rows ties each slider and field to its parameter and text functions, so
 * the same few methods serve them all. While the flag refreshing is set, a slider move redraws its
 * curve but stores and sends nothing. Gate rows work on selectedInput and compressor rows on
 * selectedOutput, so a selection has to change before its half is refreshed.
 */
#include "pages/dynamics/comp_gate_view.h"

#include "core/alldata.h"
#include "core/globalaccess.h"
#include "core/recordaccess.h"
#include "pages/dynamics/dynamicstexts.h"
#include "core/modelchannels.h"
#include "pages/scrollroom.h"
#include "widgets/arrowgrid.h"
#include "widgets/controlrange.h"
#include "widgets/fieldcommit.h"
#include "widgets/shownvalue.h"
#include "ui_comp_gate_view.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QEvent>
#include <QScopedValueRollback>

namespace {

const QString messageKey = QStringLiteral("UI_COMP_GATE");

// These counts drive the loops over the button and frame arrays, so they must not exceed the
// arrays' sizes in the class, 4 for inputs and 8 for outputs.
constexpr int inputCount = 4;
constexpr int outputCount = ModelLimits::outputs;

// The gate points of the inputs and the colours that also mark their buttons.
const QColor inputColors[inputCount] = {QColor(0, 0, 255), QColor(255, 0, 0), QColor(0, 255, 0),
                                        QColor(255, 0, 255)};
const char *const inputButtonColors[inputCount] = {"rgba(0, 0, 254, 255)", "rgba(254, 0, 0, 255)",
                                                   "rgba(0, 254, 0, 255)", "rgba(255, 0, 255, 255)"};
const char *const outputButtonColor = "rgba(2, 80, 149, 255)";

// The idle channel button: black below, `colour` above.
QString channelButtonStyle(const char *colour)
{
    // Both %1 marks take the colour, as arg() replaces each occurrence of its number. The y axis
    // runs downward and the ends are padded: black reaches to about 0.753 of the height (0.727 +
    // 0.346369 * 0.074) and the colour fills from about 0.756 to the edge.
    return QStringLiteral("border-radius: 3px;background-color:qlineargradient(spread:pad, x1:0, y1:0.727, x2:0, "
                          "y2:0.801, stop:0 rgba(0, 0, 0, 255), stop:0.346369 rgba(0, 0, 0, 255), "
                          "stop:0.396648 %1, stop:1 %1);")
        .arg(QLatin1String(colour));
}

// An unselected button has the same gradient with grey in place of its channel's colour.
QString idleChannelStyle()
{
    return channelButtonStyle("rgba(63,63,63, 255)");
}

QString selectionFrameStyle(const QWidget *frame)
{
    // The selector names this one frame; a bare border rule would also be inherited by any child
    // widgets.
    return QStringLiteral("#%1{border:2px solid rgb(255, 255, 255);border-radius:3px;}").arg(frame->objectName());
}

// The inputs or the outputs of the identified model; none before a device
// has named itself or for a model of another size.
std::optional<int> modelChannelCount(bool inputSide)
{
    // The output count is what identifies a model, so the number of inputs is looked up from it as
    // well.
    const std::optional<int> identified = AllData::identifiedOutputCount();
    return identified ? ModelChannels::channelCount(*identified, inputSide) : std::nullopt;
}

const QString modeButtonIdle = QStringLiteral("border:1px solid black;background-color:rgba(20, 20, 20, 150);");
const QString modeButtonLit = QStringLiteral("border:1px solid black;background-color:rgb(20, 20, 230);");

} // namespace

// The order of the steps matters: setupUi creates the controls, initControls gathers them into the
// arrays and the row table, and the connections, the first views and both refreshes read those.
Comp_Gate_View::Comp_Gate_View(QWidget *parent) : QWidget(parent), ui(new Ui::Comp_Gate_View)
{
    channelAddress = TypeNumCH{0, 0};
    ui->setupUi(this);
    initControls();
    for (const RowControls &row : m_rows)
        row.field->setReadOnly(true);
    initConnections();
    initViews();
    {
        // The stored values move the sliders here, and without the flag each move would be written
        // back and sent as an edit. The rollback restores the flag at the end of the block.
        QScopedValueRollback<bool> loading(refreshing, true);
        refreshGate();
        refreshCompressor();
    }
    initGainReductionMeter();
    // The label sizes itself to its text: take the style sheet's font first.
    ui->label->ensurePolished();
    ui->label->setText(QStringLiteral("Gain Reduction (db)"));
    // Once the page's texts and parts are in place: measured before, the
    // forms' own captions would load the fonts of a language not shown.
    ScrollRoom::keepContentHeight(ui->scrollArea);
    watchValueFields(this);
}

Comp_Gate_View::~Comp_Gate_View()
{
    // This runs while ui and the members still exist. The fields themselves are children and are
    // deleted later by the QWidget destructor, when this object is no longer a Comp_Gate_View.
    dropUnfinishedEdits(this);
    delete ui;
}

void Comp_Gate_View::initControls()
{
    // A position in these arrays is the channel's number on its own side, counted from 0. The
    // button groups use it as id, and the reset and highlight methods as index, so frames and
    // buttons must keep the same order.
    m_inputFrames = {ui->widget_InCH_1, ui->widget_InCH_2, ui->widget_InCH_3, ui->widget_InCH_4};
    m_inputButtons = {ui->toolButton_InCH_1, ui->toolButton_InCH_2, ui->toolButton_InCH_3, ui->toolButton_InCH_4};
    m_outputFrames = {ui->widget_OutCH_1, ui->widget_OutCH_2, ui->widget_OutCH_3, ui->widget_OutCH_4,
                      ui->widget_OutCH_5, ui->widget_OutCH_6, ui->widget_OutCH_7, ui->widget_OutCH_8};
    m_outputButtons = {ui->toolButton_OutCH_1, ui->toolButton_OutCH_2, ui->toolButton_OutCH_3,
                       ui->toolButton_OutCH_4, ui->toolButton_OutCH_5, ui->toolButton_OutCH_6,
                       ui->toolButton_OutCH_7, ui->toolButton_OutCH_8};
    // The position is the mode code that is stored in the record: 0 hard, 1 medium, 2 soft.
    m_modeButtons = {ui->toolButton_hard, ui->toolButton_medium, ui->toolButton_soft};

    using namespace DynamicsTexts;
    namespace P = DynamicsParams;
    // Each row lists slider, field, parameter, the function from code to text and the one from
    // text to code. The last two must belong together, or a typed value would come back as a
    // different one.
    m_rows[GateLevel] = {ui->horizontalSlider_gate_level, ui->lineEdit_gate_level, P::gateLevel, thresholdText,
                         parseThreshold};
    m_rows[GateAttack] = {ui->horizontalSlider_gate_attck, ui->lineEdit_gate_attck, P::gateAttack, attackText,
                          parseAttack};
    m_rows[GateHold] = {ui->horizontalSlider_gate_hold, ui->lineEdit_gate_hold, P::gateHold, attackText,
                        parseAttack};
    m_rows[GateRelease] = {ui->horizontalSlider_gate_release, ui->lineEdit_gate_release, P::gateRelease,
                           releaseText, parseRelease};
    m_rows[CompThreshold] = {ui->horizontalSlider_comp_level, ui->lineEdit_comp_level, P::compThreshold,
                             thresholdText, parseThreshold};
    // Without a parser a typed ratio is never taken over: commitField puts the stored ratio's text
    // back.
    m_rows[CompRatio] = {ui->horizontalSlider_comp_ratio, ui->lineEdit_comp_ratio, P::compRatio,
                         AllData::ratioText, nullptr};
    m_rows[CompAttack] = {ui->horizontalSlider_comp_attck, ui->lineEdit_comp_attck, P::compAttack, attackText,
                          parseAttack};
    m_rows[CompRelease] = {ui->horizontalSlider_comp_release, ui->lineEdit_comp_release, P::compRelease,
                           releaseText, parseRelease};
    // The controls' names do not match the rows here: those named comp_threshold set the output
    // gain, while those named comp_level set the threshold. The slots and captions further down
    // keep to the same pairing.
    m_rows[CompGain] = {ui->horizontalSlider_comp_threshold, ui->lineEdit_comp_threshold, P::compGain, gainText,
                        parseGain};
    // The sliders take the same range that shownByte applies to stored codes, so a slider can
    // stand at each code that is shown.
    for (const RowControls &row : m_rows)
        applyRange(row.slider, row.param.range);
}

void Comp_Gate_View::initConnections()
{
    // Ids count from 0 within each group, so a slot receives an input or output index and not a
    // record number. channelOf makes the conversion.
    auto *inputs = new QButtonGroup(this);
    for (int k = 0; k < inputCount; ++k)
        inputs->addButton(m_inputButtons[k], k);
    connect(inputs, &QButtonGroup::idClicked, this, &Comp_Gate_View::onInCH_ButtonObj);
    new ArrowGrid({m_inputButtons.begin(), m_inputButtons.end()}, this);

    auto *outputs = new QButtonGroup(this);
    for (int k = 0; k < outputCount; ++k)
        outputs->addButton(m_outputButtons[k], k);
    connect(outputs, &QButtonGroup::idClicked, this, &Comp_Gate_View::onOutCH_ButtonObj);
    new ArrowGrid({m_outputButtons.begin(), m_outputButtons.end()}, this);

    // The ids 0 to 2 are the mode codes themselves and can be stored as they arrive.
    auto *modes = new QButtonGroup(this);
    for (int k = 0; k < 3; ++k)
        modes->addButton(m_modeButtons[k], k);
    connect(modes, &QButtonGroup::idClicked, this, &Comp_Gate_View::onCompModeButtonObj);
    new ArrowGrid({m_modeButtons.begin(), m_modeButtons.end()}, this);
    buttonGroup = modes;
}

void Comp_Gate_View::initViews()
{
    selectedInput = 0;
    selectedOutput = 0;
    refreshing = false;
    ui->widget_comp_view->setParams(-50, 0, 127, 0, 0);
    // Levels are drawn as code - 135, so code 0 lies at -135 and code 135 at 0, the two ends of
    // this range.
    ui->widget_gate_view->setRange(0, -135);
    ui->widget_gate_view->setScaleStep(15, 1);
    // Each point waits at the lower end until refreshGate gives it the stored level.
    for (int k = 0; k < inputCount; ++k)
        ui->widget_gate_view->setPoint(k, -135.0f, inputColors[k]);
    // This only sets a starting look; the refresh that follows in the constructor shows the stored
    // mode.
    setCompMode(0);
}

void Comp_Gate_View::initGainReductionMeter()
{
    DLevelBar *meter = ui->widget_level_GR;
    meter->setScaleVisible(true);
    // The three lists run in step: mark k stands at 10 * k and carries that number as its label.
    meter->setScale({0, 10, 20, 30, 40, 50, 60, 70}, {0, 10, 20, 30, 40, 50, 60, 70},
                    {QStringLiteral("0"), QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("30"),
                     QStringLiteral("40"), QStringLiteral("50"), QStringLiteral("60"), QStringLiteral("70")});
    meter->setScaleWidth(10);
    meter->setZones(0, 0);
    meter->setAlpha(255);
    meter->setSegmentHeight(2);
    meter->setSegmentSpace(0);
    meter->setLevels(-100, 0);
    meter->setDirection(3);
}

// ---- sending -------------------------------------------------------------------

void Comp_Gate_View::sendData(quint16 command, TypeNumCH address, int parameter)
{
    // The value field carries the parameter's number, not its new setting. The setting is found in
    // the record, so it must be stored before this is called.
    MessageCtl msg;
    msg.command = command;
    msg.channel = address;
    msg.value = parameter;
    msg.channel2 = TypeNumCH{0, 0};
    emit sigDataChange(messageKey, msg);
}

int Comp_Gate_View::channelOf(const DynamicsParam &param) const
{
    // Input records come first in the table, so an input's index is its record number, while an
    // output's index is moved up by firstOutput. Output 1 has index 0 and thus the record
    // firstOutput.
    return param.gate ? selectedInput : selectedOutput + ChannelIndex::firstOutput;
}

quint8 &Comp_Gate_View::byteOf(ChannelRecord &record, const DynamicsParam &param)
{
    // The result refers into the record itself, so it may be used only while that record is at
    // hand, as inside the edit callback of storeByte.
    return param.gate ? record.gate[param.field] : record.comp[param.field];
}

quint8 Comp_Gate_View::byteOf(const ChannelRecord &record, const DynamicsParam &param)
{
    return param.gate ? record.gate[param.field] : record.comp[param.field];
}

int Comp_Gate_View::shownByte(const ChannelRecord &record, const DynamicsParam &param)
{
    // A stored byte can lie outside the slider's range. Holding it here gives slider, text and
    // curve the same code, where the slider alone would have limited it.
    return ShownValue::of(param.range, byteOf(record, param));
}

int Comp_Gate_View::shownCode(const DynamicsParam &param) const
{
    return RecordAccess::readRecord(channelOf(param),
                                    [&param](const ChannelRecord &record) { return shownByte(record, param); });
}

void Comp_Gate_View::storeByte(const DynamicsParam &param, int value) const
{
    // The cast keeps the low eight bits, so 300 would be stored as 44. Callers pass slider values,
    // clamped codes or mode ids.
    RecordAccess::edit(channelOf(param),
                       [&param, value](ChannelRecord &record) { byteOf(record, param) = quint8(value); });
}

void Comp_Gate_View::sendParameter(const DynamicsParam &param)
{
    // The address is worked out anew for each send, because the selection may have moved since the
    // last one. The byte must already be stored.
    channelAddress = channelToTypeNum(channelOf(param));
    sendData(quint16(param.command), channelAddress, param.parameter);
}

QList<TypeNumCH> Comp_Gate_View::selectedInputGroup() const
{
    // The byte comes from the device: a number without a list names no group.
    return GlobalAccess::linkGroupOf(selectedInput).members;
}

// ---- sliders -------------------------------------------------------------------

void Comp_Gate_View::updateCurve(Row row, int value)
{
    // The views take levels, the rows hold codes. Thresholds subtract 135, so code 100 is drawn at
    // -35; the gain subtracts 80, so code 68 is drawn at -12 and code 80 at 0. The ratio goes in
    // as its code. Attack, hold and release have no part in the drawing and fall to the default.
    switch (row) {
    case GateLevel:
        ui->widget_gate_view->setPointValue(selectedInput, float(value - 135));
        break;
    case CompThreshold: ui->widget_comp_view->setLevel(value - 135); break;
    case CompRatio: ui->widget_comp_view->setRatio(value); break;
    // The view's setThreshold receives the output gain here; the compressor's threshold goes to
    // setLevel.
    case CompGain: ui->widget_comp_view->setThreshold(value - 80); break;
    default: break;
    }
}

void Comp_Gate_View::onSliderValue(Row row, int value)
{
    // The drawing follows in both cases, since a refresh relies on it too. Only a move made
    // outside a refresh counts as an edit and goes on to be stored and sent.
    updateCurve(row, value);
    if (!refreshing)
        applyValue(row, value);
}

void Comp_Gate_View::applyValue(Row row, int value)
{
    // This does not look at refreshing, so a caller decides whether the value is an edit. It
    // leaves the selected channel's curve alone as well: both callers run updateCurve first.
    const RowControls &controls = m_rows[row];
    controls.field->setText(controls.text(value));
    storeByte(controls.param, value);
    channelAddress = channelToTypeNum(channelOf(controls.param));
    if (row == GateLevel) {
        // The controller copies the gate onto the other members; their points follow here.
        for (const TypeNumCH &member : selectedInputGroup()) {
            const int channel = typeNumToChannel(member);
            // A member that converts to a number outside the four inputs has no point in the gate
            // view and is passed over.
            if (channel >= 0 && channel < inputCount)
                ui->widget_gate_view->setPointValue(channel, float(value - 135));
        }
    }
    sendData(quint16(controls.param.command), channelAddress, controls.param.parameter);
}

// No connect call names these slots. The generated setupUi ties them to their controls by the
// pattern on, object name, signal, so renaming a control or a slot on one side only breaks the
// link without a compile error.
void Comp_Gate_View::on_horizontalSlider_gate_level_valueChanged(int value)
{
    onSliderValue(GateLevel, value);
}

void Comp_Gate_View::on_horizontalSlider_gate_attck_valueChanged(int value)
{
    onSliderValue(GateAttack, value);
}

void Comp_Gate_View::on_horizontalSlider_gate_hold_valueChanged(int value)
{
    onSliderValue(GateHold, value);
}

void Comp_Gate_View::on_horizontalSlider_gate_release_valueChanged(int value)
{
    onSliderValue(GateRelease, value);
}

void Comp_Gate_View::on_horizontalSlider_comp_level_valueChanged(int value)
{
    onSliderValue(CompThreshold, value);
}

void Comp_Gate_View::on_horizontalSlider_comp_ratio_valueChanged(int value)
{
    onSliderValue(CompRatio, value);
}

void Comp_Gate_View::on_horizontalSlider_comp_attck_valueChanged(int value)
{
    onSliderValue(CompAttack, value);
}

void Comp_Gate_View::on_horizontalSlider_comp_release_valueChanged(int value)
{
    onSliderValue(CompRelease, value);
}

void Comp_Gate_View::on_horizontalSlider_comp_threshold_valueChanged(int value)
{
    onSliderValue(CompGain, value);
}

// ---- value fields --------------------------------------------------------------

// A typed value: parsed, held to the slider's range, then applied as a slider
// move would, once. A field left without typing, a text that is no number and
// a value the record already holds send nothing; the field shows the stored
// value again.
void Comp_Gate_View::commitField(Row row)
{
    const RowControls &controls = m_rows[row];
    finishFieldEdit(controls.field, m_committing, [this, row, &controls](const QString &text) {
        // A row without a parser and a text that cannot be read both end as no value, which the
        // next lines turn into the stored code.
        const std::optional<int> parsed = controls.parse ? controls.parse(text) : std::nullopt;
        const int shown = shownCode(controls.param);
        // A number beyond the range is taken as the nearest limit, not refused. If the record
        // already shows that limit, the edit counts as unchanged.
        const int code = parsed ? controls.param.clamp(*parsed) : shown;
        // The comparison uses the shown code, not the raw byte: typing what the field already
        // shows is no edit, even if the stored byte lies outside the range.
        if (code == shown) {
            controls.field->setText(controls.text(shown));
            return;
        }
        {
            // The slider follows and draws without a send of its own.
            QScopedValueRollback<bool> loading(refreshing, true);
            controls.slider->setValue(code);
        }
        // The slider emits nothing if it already stood at this code, so the curve is drawn here
        // regardless.
        updateCurve(row, code);
        // The direct call stores and sends exactly once, whether or not the slider moved.
        applyValue(row, code);
    });
}

void Comp_Gate_View::on_lineEdit_gate_level_editingFinished()
{
    commitField(GateLevel);
}

void Comp_Gate_View::on_lineEdit_gate_attck_editingFinished()
{
    commitField(GateAttack);
}

void Comp_Gate_View::on_lineEdit_gate_hold_editingFinished()
{
    commitField(GateHold);
}

void Comp_Gate_View::on_lineEdit_gate_release_editingFinished()
{
    commitField(GateRelease);
}

void Comp_Gate_View::on_lineEdit_comp_level_editingFinished()
{
    commitField(CompThreshold);
}

void Comp_Gate_View::on_lineEdit_comp_ratio_editingFinished()
{
    commitField(CompRatio);
}

void Comp_Gate_View::on_lineEdit_comp_attck_editingFinished()
{
    commitField(CompAttack);
}

void Comp_Gate_View::on_lineEdit_comp_release_editingFinished()
{
    commitField(CompRelease);
}

void Comp_Gate_View::on_lineEdit_comp_threshold_editingFinished()
{
    commitField(CompGain);
}

// ---- knee mode -----------------------------------------------------------------

// The mode lit already is no edit: sent again, the controller would copy the
// whole compressor onto every member of a linked output's group.
void Comp_Gate_View::onCompModeButtonObj(int num)
{
    if (shownCode(DynamicsParams::compMode) == num)
        return;
    // The mode has no slider row, so it takes its own path here, in the same order as applyValue:
    // store first, then send.
    storeByte(DynamicsParams::compMode, num);
    setCompMode(num);
    sendParameter(DynamicsParams::compMode);
}

void Comp_Gate_View::setCompMode(int mode)
{
    for (QAbstractButton *button : m_modeButtons)
        button->setStyleSheet(modeButtonIdle);
    // A negative radius marks a mode without a knee: no button is lit and the curve keeps its last
    // one. This is also the only check before the index below, so kneeRadius must be negative for
    // each mode outside 0 to 2.
    const int knee = DynamicsParams::kneeRadius(mode);
    if (knee < 0)
        return;
    ui->widget_comp_view->setKnee(knee);
    m_modeButtons[size_t(mode)]->setStyleSheet(modeButtonLit);
}

// ---- channel selection ---------------------------------------------------------

// Selecting only shows the channel's values: loading them must not write them
// back or send them, which for a linked channel would copy its whole block
// onto every member.
void Comp_Gate_View::onInCH_ButtonObj(int num)
{
    if (num < 0 || num >= inputCount)
        return;
    // The whole row is reset, so the previously lit button need not be known.
    resetInputButtons();
    // The selection has to change before the refresh, which finds the records to load through it.
    // In the other order the old input's values would be loaded under the new button.
    selectedInput = num;
    {
        QScopedValueRollback<bool> loading(refreshing, true);
        refreshGate();
    }
    highlightInputButton(num);
}

void Comp_Gate_View::onOutCH_ButtonObj(int num)
{
    if (num < 0 || num >= outputCount)
        return;
    resetOutputButtons();
    // As with the inputs, the new selection must be in place before the refresh. The gate half is
    // not touched.
    selectedOutput = num;
    {
        QScopedValueRollback<bool> loading(refreshing, true);
        refreshCompressor();
    }
    highlightOutputButton(num);
}

void Comp_Gate_View::resetInputButtons()
{
    for (QWidget *frame : m_inputFrames)
        frame->setStyleSheet(QString());
    for (QAbstractButton *button : m_inputButtons)
        button->setStyleSheet(idleChannelStyle());
}

// This lights one button and leaves the others as they are, so whoever moves the selection resets
// the row first.
void Comp_Gate_View::highlightInputButton(int input)
{
    if (input < 0 || input >= inputCount)
        return;
    QWidget *frame = m_inputFrames[size_t(input)];
    frame->setStyleSheet(selectionFrameStyle(frame));
    m_inputButtons[size_t(input)]->setStyleSheet(channelButtonStyle(inputButtonColors[input]));
}

void Comp_Gate_View::resetOutputButtons()
{
    for (QWidget *frame : m_outputFrames)
        frame->setStyleSheet(QString());
    for (QAbstractButton *button : m_outputButtons)
        button->setStyleSheet(idleChannelStyle());
}

void Comp_Gate_View::highlightOutputButton(int output)
{
    if (output < 0 || output >= outputCount)
        return;
    QWidget *frame = m_outputFrames[size_t(output)];
    frame->setStyleSheet(selectionFrameStyle(frame));
    m_outputButtons[size_t(output)]->setStyleSheet(channelButtonStyle(outputButtonColor));
}

// ---- loading -------------------------------------------------------------------

void Comp_Gate_View::refreshAll()
{
    // One flag covers both halves. The rollback restores the earlier value and not simply false,
    // so a call made while it is already set does not clear it too soon.
    QScopedValueRollback<bool> loading(refreshing, true);
    refreshGate();
    refreshCompressor();
}

// Callers must have set refreshing, as each setValue below would otherwise be stored and sent as
// an edit.
void Comp_Gate_View::refreshGate()
{
    // Without a device the page shows every input; an identified model the
    // inputs it has, and a selected input it lacks gives way to input A.
    if (const std::optional<int> inputs = modelChannelCount(true)) {
        // Only the buttons go: the frames keep the row's layout.
        for (int k = 2; k < inputCount; ++k)
            m_inputButtons[size_t(k)]->setVisible(k < *inputs);
        // With two inputs the points 0 and 1 stay and 2 and 3 are hidden. The button loop above
        // starts at 2, so the first two buttons are never hidden.
        for (int k = 0; k < inputCount; ++k)
            ui->widget_gate_view->setPointVisible(k, k < *inputs);
        // With input index 3 selected and a model of two inputs, the selection becomes 0. The old
        // button is reset here, and the end of the method lights the new one.
        if (selectedInput >= *inputs) {
            resetInputButtons();
            selectedInput = 0;
        }
    }

    // Each point, slider and field shows its code held to the slider's range.
    int levels[inputCount];
    // The gate rows stand first in the enum, so their numbers 0 to 3 serve directly as indexes. A
    // row inserted before them or among them changes this size and the loops below.
    int shown[GateRelease + 1];
    // One call copies out all the values, so the points and the rows come from the same reading of
    // the table. The widgets are set only after it returns.
    RecordAccess::readTable([&](const RecordAccess::Table &records) {
        for (int k = 0; k < inputCount; ++k)
            levels[k] = shownByte(records[k], DynamicsParams::gateLevel);
        for (int row = GateLevel; row <= GateRelease; ++row)
            shown[row] = shownByte(records[channelOf(m_rows[row].param)], m_rows[row].param);
    });
    // The view compares all inputs, so each point is placed and not just the selected one.
    for (int k = 0; k < inputCount; ++k)
        ui->widget_gate_view->setPointValue(k, float(levels[k] - 135));
    for (int row = GateLevel; row <= GateRelease; ++row)
        m_rows[row].slider->setValue(shown[row]);
    // A slider that kept its position drew nothing: the curve shows it all the same.
    updateCurve(GateLevel, shown[GateLevel]);
    // The fields need their own pass: during a refresh the slider slots stop after the curve and
    // set no text.
    for (int row = GateLevel; row <= GateRelease; ++row)
        m_rows[row].field->setText(m_rows[row].text(shown[row]));
    // The constructor and refreshAll have no highlight of their own, and the selection may have
    // fallen back to 0 above.
    highlightInputButton(selectedInput);
}

// The same condition holds as for the gate: refreshing must be set, or loading would send the
// sliders' values.
void Comp_Gate_View::refreshCompressor()
{
    // As the gate: a selected output the model lacks gives way to output 1.
    if (const std::optional<int> outputs = modelChannelCount(false)) {
        // Outputs 1 to 4 are never hidden. A model with four hides indexes 4 to 7, one with eight
        // shows them all.
        for (int k = 4; k < outputCount; ++k)
            m_outputButtons[size_t(k)]->setVisible(k < *outputs);
        if (selectedOutput >= *outputs) {
            resetOutputButtons();
            selectedOutput = 0;
        }
    }

    // The array is indexed by row number, so the gate's entries 0 to 3 stay unset. Only
    // CompThreshold to CompGain, 4 to 8, are filled and read.
    int shown[RowCount];
    int mode = 0;
    RecordAccess::readRecord(selectedOutput + ChannelIndex::firstOutput, [&](const ChannelRecord &output) {
        for (int row = CompThreshold; row <= CompGain; ++row)
            shown[row] = shownByte(output, m_rows[row].param);
        mode = shownByte(output, DynamicsParams::compMode);
    });
    for (int row = CompThreshold; row <= CompGain; ++row)
        m_rows[row].slider->setValue(shown[row]);
    // A slider that kept its position drew nothing (the output gain's minimum,
    // -12 dB, would have kept the curve at 0 dB): the curve shows them all.
    for (Row row : {CompThreshold, CompRatio, CompGain})
        updateCurve(row, shown[row]);
    for (int row = CompThreshold; row <= CompGain; ++row)
        m_rows[row].field->setText(m_rows[row].text(shown[row]));
    // Showing the mode neither stores nor sends it, so this needs no flag; only a click on a mode
    // button does both.
    setCompMode(mode);
    highlightOutputButton(selectedOutput);
}

// ---- meter and captions --------------------------------------------------------

void Comp_Gate_View::updateGainReduction()
{
    // The meter value is read afresh at each call and nothing on the page calls this by itself.
    // After a change of output, the bar keeps the old reading until the next call.
    const qint32 reduction =
        RecordAccess::read(selectedOutput + ChannelIndex::firstOutput, &ChannelRecord::compMeter);
    ui->widget_level_GR->setLevels(double(reduction), 0);
}

void Comp_Gate_View::changeEvent(QEvent *event)
{
    // Qt delivers this event when a translator is installed or removed. The base class still
    // receives it, like all other events.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void Comp_Gate_View::retranslate()
{
    // The English texts are lookup keys and have to match the translation catalogue letter for
    // letter, together with the context QLabel. A key changed only here would appear untranslated.
    ui->label_gate_title->setText(QCoreApplication::translate("QLabel", "Nosie Gate"));
    ui->groupBox_gate->setTitle(QCoreApplication::translate("QLabel", "Gate"));
    ui->label_gate_level->setText(QCoreApplication::translate("QLabel", "Level"));
    ui->label_gate_attck->setText(QCoreApplication::translate("QLabel", "Attck"));
    ui->label_gate_hold->setText(QCoreApplication::translate("QLabel", "Hold"));
    ui->label_gate_release->setText(QCoreApplication::translate("QLabel", "Release"));
    ui->label_InCH->setText(QCoreApplication::translate("QLabel", "CH:"));
    ui->label_comp_title->setText(QCoreApplication::translate("QLabel", "Compressor/Limiter"));
    ui->label_OutCH->setText(QCoreApplication::translate("QLabel", "CH:"));
    ui->groupBox_comp->setTitle(QCoreApplication::translate("QLabel", "Compressor/Limiter"));
    ui->label_comp_mode->setText(QCoreApplication::translate("QLabel", "Compressor/Limiter mode"));
    ui->toolButton_hard->setText(QCoreApplication::translate("QLabel", "Hard"));
    ui->toolButton_medium->setText(QCoreApplication::translate("QLabel", "Medium"));
    ui->toolButton_soft->setText(QCoreApplication::translate("QLabel", "Soft"));
    ui->label_comp_ratio->setText(QCoreApplication::translate("QLabel", "Ratio"));
    ui->label_comp_attck->setText(QCoreApplication::translate("QLabel", "Attck"));
    ui->label_comp_release->setText(QCoreApplication::translate("QLabel", "Release"));
    // These two are chosen by language, not translated.
    const bool chinese = AllData::languageIndex == 0;
    // Language index 0 gives the Chinese words, any other index the English ones. The captions
    // follow what the rows do: the level row is the threshold and the threshold row is the output
    // gain.
    ui->label_comp_level->setText(chinese ? QStringLiteral("阈值") : QStringLiteral("Threshold"));
    ui->label_comp_threshold->setText(chinese ? QStringLiteral("增益") : QStringLiteral("Level"));
}

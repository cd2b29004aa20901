/*
 * Edits the device's test-signal generator through the shared state model. A change made by the
 * user is first written to the model and then announced by a message whose value field is -1, so
 * the model must hold the new value before the signal goes out. refresh() runs the other way, from
 * model to controls, with the loading flag raised so that the change slots neither write nor send.
 * The level has two controls, a slider and a text field, and each updates the other without a
 * second message. Window dragging and native events go to the frame helper.
 */
#include "dialogs/signalgenview.h"

#include "ui_signalgenview.h"

#include "core/alldata.h"
#include "core/commandids.h"
#include "core/globalaccess.h"
#include "dialogs/generatorrules.h"
#include "widgets/checkboxtickstyle.h"
#include "widgets/controlrange.h"
#include "widgets/dialogkeys.h"
#include "widgets/fieldcommit.h"
#include "widgets/framehelper.h"
#include "widgets/shownvalue.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QListView>

namespace {

const TypeNumCH generatorChannel{ChannelIndex::typeGenerator, 0};
// Fills channel2 in messages that concern the generator alone; an output edit puts
// generatorChannel there instead.
const TypeNumCH noChannel{0xFF, 0};

// Scoped to the panel, so that the on/off button on it does not show it too.
const char *const typePictures[] = {
    "#widget_type { image: url(:/img/image/sine.png); }",
    "#widget_type { image: url(:/img/image/white.png); }",
    "#widget_type { image: url(:/img/image/pink.png); }",
    "#widget_type { image: url(:/img/image/sweep.png); }",
};
// Counted from the picture table, so it also bounds the combo index; a new type needs a picture
// and a higher range maximum together, or the assertion below stops the build.
constexpr int typeCount = int(sizeof typePictures / sizeof typePictures[0]);
static_assert(typeCount == ControlRanges::generatorType.max + 1, "one picture a type");

// The output boxes' tick: the panel's blue on the white box (the style
// sheet's white caption colour would be the tick's too).
const QColor tickColour(49, 67, 150);
const QColor boxColour(255, 255, 255);

// Sets a flag for a scope and puts back what it was.
struct FlagScope
{
    // A reference to the caller's flag, which must outlive the scope. Restoring the saved value,
    // not plain false, keeps an outer scope's setting when scopes nest.
    bool &flag;
    bool saved;
    FlagScope(bool &f, bool value) : flag(f), saved(f) { flag = value; }
    ~FlagScope() { flag = saved; }
};

struct GeneratorState
{
    GeneratorRules::Routing routing{};
    quint8 mute = 0;
    int type = 0;
    int frequency = 0;
    int sweepTime = 0;
    int level = 0;
};

// Calls the model once and copies from that one result, so refresh() does not mix values from
// before and after a change made between two reads.
GeneratorState readGenerator()
{
    const GlobalAccess::Generator g = GlobalAccess::generator();
    GeneratorState s;
    s.routing = GeneratorRules::routingSnapshot(g.routing);
    s.mute = g.mute;
    s.type = g.type;
    s.frequency = g.frequency;
    s.sweepTime = g.sweepTime;
    s.level = g.level;
    return s;
}

// The level the slider and the field show.
int shownLevel(int stored)
{
    return ShownValue::of(ControlRanges::generatorLevel, stored);
}

// Reads the model afresh on each call, so the level field is compared with the present level and
// not with the one loaded at the last refresh.
int storedLevel()
{
    return GlobalAccess::generator().level;
}

} // namespace

// setupUi() comes first: it creates the widgets that the later steps range, style and watch, and
// it connects the on_..._ slots by object name. Renaming a widget or such a slot on one side only
// breaks the connection without a build error.
SignalGenView::SignalGenView(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::SignalGenView)
{
    ui->setupUi(this);
    applyRange(ui->spinBox_F, ControlRanges::generatorFrequency);
    applyRange(ui->spinBox_time, ControlRanges::sweepTime);
    applyRange(ui->horizontalSlider_level, ControlRanges::generatorLevel);
    Q_ASSERT(ui->comboBox->count() == typeCount);
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);
    setAttribute(Qt::WA_ShowModal);
    frame = new FrameHelper(this);
    // The drop-down's hover colour needs a plain list view.
    ui->comboBox->setView(new QListView(ui->comboBox));
    // QWidget::setStyle() takes no ownership, so the dialog is the style's parent and one instance
    // serves all the boxes, "All" included.
    auto *tickStyle = new CheckBoxTickStyle(tickColour, boxColour, this);
    for (QCheckBox *box : findChildren<QCheckBox *>())
        box->setStyle(tickStyle);
    new DialogKeys(this, ui->toolButton_close);
    watchValueFields(this);
    refresh();
}

// The body runs before the ui pointer and the child widgets are destroyed, so the fields still
// exist for this call.
SignalGenView::~SignalGenView()
{
    dropUnfinishedEdits(this);
}

QString SignalGenView::levelText(int code)
{
    return GeneratorRules::levelText(code);
}

std::optional<int> SignalGenView::parseLevel(const QString &text)
{
    return GeneratorRules::parseLevel(text);
}

// Indexes count from 0 while the box names count from 1: output 4 gives checkBox_Out_5. There is
// no range check, so callers must stay within 0 to ModelLimits::outputs - 1.
QCheckBox *SignalGenView::outputBox(int output) const
{
    QCheckBox *const boxes[ModelLimits::outputs] = {
        ui->checkBox_Out_1, ui->checkBox_Out_2, ui->checkBox_Out_3, ui->checkBox_Out_4,
        ui->checkBox_Out_5, ui->checkBox_Out_6, ui->checkBox_Out_7, ui->checkBox_Out_8,
    };
    return boxes[output];
}

void SignalGenView::refresh()
{
    // The flag falls again however the refresh ends, also before a device
    // has identified itself, so that the controls then act as usual.
    FlagScope scope(loading, true);
    const std::optional<int> identified = AllData::identifiedOutputCount();
    if (!identified)
        return;  // no device yet: the controls keep what they show
    // Only the upper half of the boxes is ever hidden or shown. With 4 outputs, indexes 4 to 7
    // fail the test and "Output 5" to "Output 8" disappear. Without a count the visibility stays
    // as it was.
    if (const std::optional<int> outputs = GeneratorRules::visibleOutputs(identified)) {
        for (int i = ModelLimits::outputs / 2; i < ModelLimits::outputs; ++i)
            outputBox(i)->setVisible(i < *outputs);
    }

    const GeneratorState s = readGenerator();
    for (int i = 0; i < ModelLimits::outputs; ++i)
        routingSnapshot[i] = s.routing[size_t(i)];
    const GeneratorRules::SwitchFace face = GeneratorRules::refreshedSwitch(s.mute);
    ui->toolButton_sw->setText(face.text);
    switchChecked = face.checked;

    // "All" starts unticked after each refresh, even if every output is fed; it acts as a command
    // and does not sum up the boxes.
    ui->checkBox_all->setChecked(false);
    for (int i = 0; i < ModelLimits::outputs; ++i)
        outputBox(i)->setChecked(routingSnapshot[i] == 1);
    // The dialog's copy holds the routing as the boxes show it; the model
    // keeps what the device reported.
    for (int i = 0; i < ModelLimits::outputs; ++i)
        outputState[i] = routingSnapshot[i];

    // A type outside the table shows the nearest entry: 7 becomes index 3. The model keeps 7,
    // because the slot returns before its write while loading is set.
    ui->comboBox->setCurrentIndex(qBound(0, s.type, typeCount - 1));
    ui->spinBox_F->setValue(s.frequency);
    ui->spinBox_time->setValue(s.sweepTime);
    ui->horizontalSlider_level->setValue(shownLevel(s.level));
    // The slider's slot is silent during loading, so the field is filled here. setText() also
    // clears the modified mark, which drops a typed level that was not yet committed.
    ui->lineEdit_level->setText(levelText(shownLevel(s.level)));
    // setChecked() does not emit clicked(), so the switch slot does not run here.
    ui->toolButton_sw->setChecked(switchChecked);
}

int SignalGenView::outputsOfAll()
{
    return GeneratorRules::visibleOutputs(AllData::identifiedOutputCount()).value_or(ModelLimits::outputs);
}

// Each box whose tick really changes runs onOutputChanged(), which writes and sends unless loading
// is set; boxes already in the wanted state do nothing.
void SignalGenView::setAllOutputs(bool ticked)
{
    for (int i = 0; i < outputsOfAll(); ++i)
        outputBox(i)->setChecked(ticked);
}

// The callers pass -1 as value, so a message names what changed and not the new setting.
void SignalGenView::sendSignal(quint16 command, TypeNumCH channel, TypeNumCH channel2, int value)
{
    MessageCtl msg;
    msg.command = command;
    msg.channel = channel;
    msg.value = value;
    msg.channel2 = channel2;
    emit sigDataChange(QStringLiteral("UI_SIGNAL"), msg);
}

void SignalGenView::sendGeneratorEdit(quint16 command)
{
    sendSignal(command, generatorChannel, noChannel, -1);
}

void SignalGenView::on_comboBox_currentIndexChanged(int index)
{
    // The picture is set before the loading test because refresh() relies on this slot to show it.
    if (index >= 0 && index < typeCount)
        ui->widget_type->setStyleSheet(QLatin1String(typePictures[index]));
    // Qt reports index -1 when a combo box has no current entry; that must not reach the model as
    // a type.
    if (loading || index < 0 || index >= typeCount)
        return;
    GlobalAccess::writeGenerator(&GlobalAccess::Generator::type, index);
    sendGeneratorEdit(CMD_GEN_TYPE);
}

// Setting the field's text does not emit editingFinished, so the two level controls cannot call
// each other in a loop.
void SignalGenView::on_horizontalSlider_level_valueChanged(int value)
{
    if (loading)
        return;
    ui->lineEdit_level->setText(levelText(value));
    GlobalAccess::writeGenerator(&GlobalAccess::Generator::level, value);
    sendGeneratorEdit(CMD_GEN_LEVEL);
}

void SignalGenView::on_lineEdit_level_editingFinished()
{
    // Qt emits editingFinished again when the focus leaves during the
    // commit, and when the field is left untouched: only a typed change
    // commits, once.
    if (committingLevel || !ui->lineEdit_level->isModified())
        return;
    // Cleared before anything else, so leaving the field later without typing does not commit the
    // same text again.
    ui->lineEdit_level->setModified(false);
    FlagScope commit(committingLevel, true);

    const std::optional<int> code = parseLevel(ui->lineEdit_level->text());
    if (!code || !ShownValue::changes(ControlRanges::generatorLevel, storedLevel(), *code)) {
        // No number, or the level shown: the stored level stays, and the
        // field shows it again.
        ui->lineEdit_level->setText(levelText(shownLevel(storedLevel())));
        return;
    }
    {
        // Without this scope the slider's slot would write and send too, giving two messages for
        // one typed level. The scope ends before the model write and the single send below.
        FlagScope quiet(loading, true);  // the slider follows without sending
        ui->horizontalSlider_level->setValue(*code);
    }
    // Losing the focus makes Qt emit editingFinished from within this call; committingLevel is
    // still true then, so the nested call returns at once.
    ui->lineEdit_level->clearFocus();
    ui->lineEdit_level->setText(levelText(*code));
    GlobalAccess::writeGenerator(&GlobalAccess::Generator::level, *code);
    sendGeneratorEdit(CMD_GEN_LEVEL);
}

void SignalGenView::on_toolButton_sw_clicked(bool checked)
{
    // Ticked means off.
    ui->toolButton_sw->setText(GeneratorRules::clickedSwitchText(checked));
    // Connected to clicked(), which Qt emits for user action and not for setChecked(), so no
    // loading test is needed.
    GlobalAccess::writeGenerator(&GlobalAccess::Generator::mute,
                                 checked ? GeneratorRules::muteOff : GeneratorRules::muteOn);
    sendGeneratorEdit(CMD_GEN_SWITCH);
}

void SignalGenView::on_spinBox_F_valueChanged(int value)
{
    if (loading)
        return;
    GlobalAccess::writeGenerator(&GlobalAccess::Generator::frequency, value);
    sendGeneratorEdit(CMD_GEN_FREQ);
}

void SignalGenView::on_spinBox_time_valueChanged(int value)
{
    if (loading)
        return;
    GlobalAccess::writeGenerator(&GlobalAccess::Generator::sweepTime, value);
    sendGeneratorEdit(CMD_GEN_TIME);
}

void SignalGenView::onOutputChanged(int output, int state)
{
    if (loading)
        return;
    // A partly checked state would count as not fed.
    const quint8 fed = state == Qt::Checked ? 1 : 0;
    outputState[output] = fed;
    // Unticking one output takes the tick off "All". As setChecked() emits no clicked(), the other
    // outputs keep their ticks. Ticking the last output does not tick "All".
    if (!fed)
        ui->checkBox_all->setChecked(false);
    // Changes one element in place, so the routing of the other outputs survives.
    GlobalAccess::editGenerator(
        [output, fed](GlobalAccess::Generator &g) { g.routing[size_t(output)] = fed; });
    sendSignal(CMD_GEN_OUTPUTS, TypeNumCH{ChannelIndex::typeOutput, quint8(output)}, generatorChannel, -1);
}

void SignalGenView::on_checkBox_Out_1_stateChanged(int state) { onOutputChanged(0, state); }
void SignalGenView::on_checkBox_Out_2_stateChanged(int state) { onOutputChanged(1, state); }
void SignalGenView::on_checkBox_Out_3_stateChanged(int state) { onOutputChanged(2, state); }
void SignalGenView::on_checkBox_Out_4_stateChanged(int state) { onOutputChanged(3, state); }
void SignalGenView::on_checkBox_Out_5_stateChanged(int state) { onOutputChanged(4, state); }
void SignalGenView::on_checkBox_Out_6_stateChanged(int state) { onOutputChanged(5, state); }
void SignalGenView::on_checkBox_Out_7_stateChanged(int state) { onOutputChanged(6, state); }
void SignalGenView::on_checkBox_Out_8_stateChanged(int state) { onOutputChanged(7, state); }

void SignalGenView::on_checkBox_all_clicked(bool checked)
{
    // The outputs the model shows: one it lacks is fed as it was.
    const int outputs = outputsOfAll();
    // The box slots run here, as loading is not set. With 4 outputs of which 2 are ticked, ticking
    // "All" sends 2 messages from the boxes and then the one below, which names output 0.
    setAllOutputs(checked);
    const quint8 fed = checked ? 1 : 0;
    for (int i = 0; i < outputs; ++i)
        outputState[i] = fed;
    GlobalAccess::editGenerator([fed, outputs](GlobalAccess::Generator &g) {
        for (int i = 0; i < outputs; ++i)
            g.routing[size_t(i)] = fed;
    });
    sendSignal(CMD_GEN_OUTPUTS, TypeNumCH{ChannelIndex::typeOutput, 0}, generatorChannel, -1);
}

void SignalGenView::on_toolButton_close_clicked()
{
    close();
}

// Edits take effect as they are made, so closing this way takes none of them back.
void SignalGenView::on_pushButton_cancel_clicked()
{
    close();
}

void SignalGenView::mousePressEvent(QMouseEvent *event)
{
    frame->mousePress(event);
}

void SignalGenView::mouseReleaseEvent(QMouseEvent *event)
{
    frame->mouseRelease(event);
}

void SignalGenView::mouseMoveEvent(QMouseEvent *event)
{
    frame->mouseMove(event);
}

bool SignalGenView::nativeEvent(const QByteArray &eventType, void *message, long *result)
{
    // An empty result means the helper has no opinion and Qt decides; a contained false is still
    // an answer and is returned as such.
    if (const std::optional<bool> handled = frame->nativeEvent(eventType, message, result))
        return *handled;
    return QWidget::nativeEvent(eventType, message, result);
}

// Sets captions only, no control values, so a language change writes nothing to the model and
// sends nothing.
void SignalGenView::retranslateCaptions()
{
    ui->label_title->setText(QCoreApplication::translate("QLabel", "Signal Generator"));
    ui->label_type->setText(QCoreApplication::translate("QLabel", "Signal Type"));
    ui->label_F->setText(QCoreApplication::translate("QLabel", "Frequency(Hz):"));
    ui->label_time->setText(QCoreApplication::translate("QLabel", "Sweep Time:"));
    ui->label_level->setText(QCoreApplication::translate("QLabel", "Output Level:"));
    ui->label_CH->setText(QCoreApplication::translate("QLabel", "Analog Output Channel:"));
    ui->checkBox_all->setText(QCoreApplication::translate("QLabel", "All"));
    ui->checkBox_Out_1->setText(QCoreApplication::translate("QLabel", "Output 1"));
    ui->checkBox_Out_2->setText(QCoreApplication::translate("QLabel", "Output 2"));
    ui->checkBox_Out_3->setText(QCoreApplication::translate("QLabel", "Output 3"));
    ui->checkBox_Out_4->setText(QCoreApplication::translate("QLabel", "Output 4"));
    ui->checkBox_Out_5->setText(QCoreApplication::translate("QLabel", "Output 5"));
    ui->checkBox_Out_6->setText(QCoreApplication::translate("QLabel", "Output 6"));
    ui->checkBox_Out_7->setText(QCoreApplication::translate("QLabel", "Output 7"));
    ui->checkBox_Out_8->setText(QCoreApplication::translate("QLabel", "Output 8"));
    ui->pushButton_cancel->setText(QCoreApplication::translate("QLabel", "Cancel"));
}

void SignalGenView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateCaptions();
    QWidget::changeEvent(event);
}

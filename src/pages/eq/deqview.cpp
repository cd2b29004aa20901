/*
 * Shows one band of one channel's dynamic equalizer and writes edits back to the channel's record.
 * A load goes from the record to the widgets through loadSelectedBand; an edit goes from a
 * widget's slot into the record and then out through sendEdit. Both use m_channel and m_selected
 * to find their entry, so these must be set before a load. m_ready is false while code fills the
 * widgets, so that the change signals this raises are not taken for user edits. m_committing keeps
 * the commit of a typed field from starting again while one is still running.
 */
#include "pages/eq/deqview.h"

#include "core/alldata.h"
#include "core/recordaccess.h"
#include "pages/contentsform.h"
#include "pages/eq/deqcommands.h"
#include "pages/eq/eqchannelstyle.h"
#include "pages/eq/eqlinkbuttons.h"
#include "pages/eq/eqshown.h"
#include "pages/eq/eqvaluecodes.h"
#include "pages/eq/linkrules.h"
#include "pages/eq/typedvalues.h"
#include "pages/pageslogging.h"
#include "pages/scrollroom.h"
#include "widgets/arrowgrid.h"
#include "widgets/controlrange.h"
#include "widgets/fieldcommit.h"
#include "widgets/pictures.h"
#include "widgets/switchbutton.h"

#include "ui_deqbands.h"
#include "ui_deqview.h"

#include <QButtonGroup>
#include <QEvent>
#include <QLineEdit>
#include <QScrollBar>

#include <cmath>
#include <iterator>

namespace {

const QString messageKey = QStringLiteral("UI_DEQ");
// Goes out with CMD_LINK, with -1 as value, in place of the shown channel and its band.
constexpr TypeNumCH linkChannel{0xFF, 0};

// The mode entries of the box; the record stores the entry + 1.
const char *const modeNames[4] = {QT_TRANSLATE_NOOP("QLabel", "Cut Above"), QT_TRANSLATE_NOOP("QLabel", "Cut Below"),
                                  QT_TRANSLATE_NOOP("QLabel", "Boost Above"),
                                  QT_TRANSLATE_NOOP("QLabel", "Boost Below")};
// The minimum is pinned to 1 because On_ComboBox_Mode_CurrentIndex adds a literal 1 to the entry,
// while loadSelectedBand subtracts deqMode.min. A mode added to the range without a name here
// stops the build.
static_assert(std::size(modeNames) == ControlRanges::deqMode.max - ControlRanges::deqMode.min + 1
                  && ControlRanges::deqMode.min == 1,
              "one entry a mode");

// What the page shows of one band.
struct BandState
{
    EqShown::Dynamics dynamics;
    EqShown::Band band;
};

// Both halves are taken in one access to the record and returned by value, so the widgets are
// filled after the access has ended.
BandState readBand(int channel, int band)
{
    return RecordAccess::readRecord(channel, [band](const ChannelRecord &r) {
        return BandState{EqShown::dynamics(r.deqDynamics[band]), EqShown::dynamic(r.deq, band)};
    });
}

} // namespace

DeqView::DeqView(QWidget *parent) : QWidget(parent), ui(new Ui::DeqView), m_bands(new Ui::DeqBands)
{
    ui->setupUi(this);
    m_bandArea = ContentsForm::place(m_bands, ui->scrollAreaWidgetContents, ui->verticalLayout_Contents);
    // The ranges are set before the sliders are connected: a new range can move a slider's value,
    // and that signal should reach no slot.
    applyRange(m_bands->Thresh_Slider, ControlRanges::deqThreshold);
    applyRange(m_bands->spinBox_ratio, ControlRanges::deqRatio);
    applyRange(m_bands->Attack_Slider, ControlRanges::deqTime);
    applyRange(m_bands->Release_Slider, ControlRanges::deqTime);
    applyRange(m_bands->MaxEffect_Slider, ControlRanges::deqGain);
    // The ratio, attack and release fields only show what their sliders
    // hold: they take no focus, and no text dropped or pasted into them.
    for (QLineEdit *shown : {m_bands->lineEdit_Ratio, m_bands->lineEdit_Attack, m_bands->lineEdit_Release})
        shown->setReadOnly(true);
    connect(m_bands->Thresh_Slider, &QSlider::valueChanged, this, &DeqView::onThresholdSliderMoved);
    connect(m_bands->spinBox_ratio, &QSlider::valueChanged, this, &DeqView::onRatioSliderMoved);
    connect(m_bands->Attack_Slider, &QSlider::valueChanged, this, &DeqView::onAttackSliderMoved);
    connect(m_bands->Release_Slider, &QSlider::valueChanged, this, &DeqView::onReleaseSliderMoved);
    connect(m_bands->doubleSpinBox_Q, qOverload<double>(&QDoubleSpinBox::valueChanged), this, &DeqView::onQStepped);
    ui->scrollArea->horizontalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    for (QScrollBar *bar : {ui->scrollArea->horizontalScrollBar(), ui->scrollArea->verticalScrollBar()})
        bar->setStyleSheet(EqChannelStyle::scrollBarSheet());
    m_typeNames = QStringList{QStringLiteral("DEQ"), QStringLiteral("LSEQ"), QStringLiteral("HSEQ")};
    Q_ASSERT(m_typeNames.size() == ControlRanges::deqBandType.max + 1);
    m_ready = true;
    m_channel = TypeNumCH{0, 0};
    // Filled before the box's signal is connected below. The first item added to an empty box
    // moves the current index from -1 to 0, which would count as a change of type now that m_ready
    // is true.
    m_bands->comboBox_Type->addItems(m_typeNames);
    // "." as the decimal point whatever the system's language.
    m_bands->doubleSpinBox_Q->setLocale(QLocale(QLocale::Chinese, QLocale::China));
    // One commit per typed value; the arrows still step one by one. A typed
    // Q beyond the box's range ends at its nearest end; a text that is no
    // number leaves the Q as it was.
    m_bands->doubleSpinBox_Q->setKeyboardTracking(false);
    m_bands->doubleSpinBox_Q->setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);

    // The position in this list is the band number. It also serves as the id in m_bandGroup, so
    // idClicked hands onDeq_ButtonObj the band directly.
    m_bandButtons = {m_bands->ToolBtn_DEQ1, m_bands->ToolBtn_DEQ2, m_bands->ToolBtn_DEQ3, m_bands->ToolBtn_DEQ4, m_bands->ToolBtn_DEQ5};
    // One picture for the five, read ready-scaled (a form's icon decodes its file per button).
    for (QToolButton *button : m_bandButtons)
        button->setIcon(Pictures::icon(QStringLiteral(":/img/image/blue.png")));
    m_bandFrames = {m_bands->Widget_DEQ1, m_bands->Widget_DEQ2, m_bands->Widget_DEQ3, m_bands->Widget_DEQ4, m_bands->Widget_DEQ5};
    m_bandGroup = new QButtonGroup(this);
    for (int k = 0; k < bandCount; ++k)
        m_bandGroup->addButton(m_bandButtons[k], k);
    connect(m_bandGroup, &QButtonGroup::idClicked, this, &DeqView::onDeq_ButtonObj);
    new ArrowGrid({m_bandButtons.begin(), m_bandButtons.end()}, this);

    connect(m_bands->doubleSpinBox_Q, &QAbstractSpinBox::editingFinished, this, &DeqView::On_Q_Editing);
    connect(m_bands->lineEdit_Freq, &QLineEdit::editingFinished, this, &DeqView::On_Freq_Editing);
    connect(m_bands->MaxEffect_Slider, &QSlider::valueChanged, this, &DeqView::On_Gain_ValueChange);
    connect(m_bands->lineEdit_Max, &QLineEdit::editingFinished, this, &DeqView::On_Gain_Editing);
    connect(m_bands->comboBox_Mode, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &DeqView::On_ComboBox_Mode_CurrentIndex);
    connect(m_bands->comboBox_Type, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &DeqView::On_ComboBox_Type_CurrentIndex);
    connect(m_bands->widget_sw, &SwitchButton::checkedChanged, this, &DeqView::On_ByPass_Clicked);
    connect(this, &DeqView::sigBypassChange, m_bands->widget_sw, &SwitchButton::ChangeBypass);

    m_linkButtons = {m_bands->ToolBtn_A, m_bands->ToolBtn_B, m_bands->ToolBtn_C, m_bands->ToolBtn_D};
    m_linkGroup = new QButtonGroup(this);
    // Several link buttons can be checked at once, one for each member of a group.
    m_linkGroup->setExclusive(false);
    for (int k = 0; k < linkButtonCount; ++k)
        m_linkGroup->addButton(m_linkButtons[k], k);
    connect(m_linkGroup, &QButtonGroup::idClicked, this, &DeqView::onCH_ButtonObj);
    new ArrowGrid({m_linkButtons.begin(), m_linkButtons.end()}, this);

    m_selected = 0;
    m_shownBefore = false;
    // The captions in the window's language before the page is first laid
    // out: the forms' Chinese ones would load the CJK font for nothing.
    translateCaptions();
    ScrollRoom::keepContentHeight(ui->scrollArea);
    watchValueFields(this);
}

DeqView::~DeqView()
{
    // Has to come before the deletes, because the slots of the value fields reach their widgets
    // through m_bands. The form objects hold only pointers; the widgets are children of the page
    // and go later, with the QWidget base.
    dropUnfinishedEdits(this);
    delete m_bands;
    delete ui;
}

QPushButton *DeqView::linkButton(int id) const
{
    // QVector::value gives a null pointer for an id outside 0 to 3, where operator[] would assert
    // or read out of bounds.
    return m_linkButtons.value(id);
}

QToolButton *DeqView::bandButton(int band) const
{
    return m_bandButtons.value(band);
}

// Gives the index of the channel's record, or -1 when the channel maps to a negative index, to the
// generator or to anything after it. The slots treat -1 as nothing to show or edit.
int DeqView::recordIndex() const
{
    const int index = typeNumToChannel(m_channel);
    return index >= 0 && index < ChannelIndex::generator ? index : -1;
}

void DeqView::retranslate()
{
    const int i = recordIndex();
    if (i >= 0)
        emit sigBypassChange(readBand(i, m_selected).band.bypass);
    translateCaptions();
}

// The literals are lookup keys in the "QLabel" context, so changing one loses its translation and
// the key itself is shown. setItemText only renames entries that exist, so the form has to supply
// the four modes; renaming leaves the current entry as it is.
void DeqView::translateCaptions()
{
    m_bands->label_Mode->setText(QCoreApplication::translate("QLabel", "启动模式"));
    m_bands->label_Ratio->setText(QCoreApplication::translate("QLabel", "比率"));
    m_bands->label_Max->setText(QCoreApplication::translate("QLabel", "最大效果"));
    m_bands->label_Attack->setText(QCoreApplication::translate("QLabel", "启动"));
    m_bands->label_Release->setText(QCoreApplication::translate("QLabel", "释放"));
    m_bands->label_Freq->setText(QCoreApplication::translate("QLabel", "频率"));
    m_bands->label_Q->setText(QCoreApplication::translate("QLabel", "Q值"));
    m_bands->label_Type->setText(QCoreApplication::translate("QLabel", "滤波器类型"));
    m_bands->label_TH->setText(QCoreApplication::translate("QLabel", "Threshold"));
    for (int k = 0; k < 4; ++k)
        m_bands->comboBox_Mode->setItemText(k, QCoreApplication::translate("QLabel", modeNames[k]));
}

void DeqView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

// ---- showing a channel and a band ----------------------------------------------------

// With or without a device: the records hold what a project or the
// defaults put there, and the page shows and edits them.
void DeqView::setChannel(TypeNumCH channel)
{
    EqLinkButtons::showForModel(m_linkButtons, true);  // inputs only; an unknown model keeps them
    // Set before the load, since loadSelectedBand and updateLinkButtons find the record through
    // it. m_selected is kept, so the new channel opens on the band that was selected before.
    m_channel = channel;
    m_ready = false;
    loadSelectedBand();
    // The first call announces no band; from the second call on, the current one is reported
    // again.
    if (m_shownBefore)
        emit sigSelectDot(m_selected);
    m_shownBefore = true;
    setChannelPicture();
    updateLinkButtons();
    m_ready = true;
}

// Callers hold m_ready false, or a setValue that changes a widget would run its slot and write an
// edit. The texts are set here explicitly because setValue emits nothing when the value stays the
// same, so the slots can't be relied on to refresh them. Without a record the widgets keep what
// they showed.
void DeqView::loadSelectedBand()
{
    const int i = recordIndex();
    if (i < 0)
        return;
    const BandState s = readBand(i, m_selected);
    const EqShown::Dynamics &d = s.dynamics;
    m_bands->Thresh_Slider->setValue(d.threshold);
    m_bands->label_Thresh->setText(EqValueCodes::thresholdText(d.threshold));
    m_bands->spinBox_ratio->setValue(d.ratio);
    m_bands->lineEdit_Ratio->setText(EqValueCodes::ratioText(d.ratio));
    m_bands->Attack_Slider->setValue(d.attack);
    m_bands->lineEdit_Attack->setText(EqValueCodes::attackText(d.attack));
    m_bands->Release_Slider->setValue(d.release);
    m_bands->lineEdit_Release->setText(EqValueCodes::releaseText(d.release));
    m_bands->doubleSpinBox_Q->setValue(EqValueCodes::qValue(s.band.q));
    m_bands->lineEdit_Freq->setText(EqValueCodes::frequencyText(s.band.freq));
    showMaxEffect(s.band.gain);
    // Stored modes start at 1 and entries at 0, so a stored 3 selects entry 2, "Boost Above".
    m_bands->comboBox_Mode->setCurrentIndex(d.mode - ControlRanges::deqMode.min);
    m_bands->comboBox_Type->setCurrentIndex(s.band.type);
    emit sigBypassChange(s.band.bypass);
}

// Call with m_ready false: moving the slider raises On_Gain_ValueChange. setText also clears the
// field's modified flag, so leaving the field afterwards commits nothing.
void DeqView::showMaxEffect(int code)
{
    m_bands->lineEdit_Max->setText(EqValueCodes::maxEffectText(code));
    m_bands->MaxEffect_Slider->setValue(code);
}

void DeqView::setChannelPicture()
{
    // The page's panel takes the four inputs' pictures only.
    if (m_channel.number < ChannelIndex::firstOutput)
        EqChannelStyle::showPicture(m_bandArea, m_channel.number);
}

// A number outside 0 to 4, such as -1 for no band, leaves the selection alone. Otherwise all
// borders are cleared, the band is loaded and marked, and only then is the selection announced.
void DeqView::onDeq_ButtonObj(int num)
{
    if (num < 0 || num >= bandCount)
        return;
    m_selected = num;
    for (QWidget *frame : qAsConst(m_bandFrames))
        frame->setStyleSheet(QString());
    initDeq();
    SetClickedButton_Style(num);
    emit sigSelectDot(num);
}

// Ends with m_ready true whatever it was before, so it should not be called from a stretch that
// still needs the flag false.
void DeqView::initDeq()
{
    m_ready = false;
    loadSelectedBand();
    m_ready = true;
}

// The frame is found by its object name in the form, band 0 being "Widget_DEQ1", so renaming it
// there loses the border. The "#name" selector keeps the border off the widgets inside the frame.
// Earlier borders are cleared by the caller.
void DeqView::SetClickedButton_Style(int num)
{
    if (num < 0 || num >= bandCount)
        return;
    QWidget *frame = findChild<QWidget *>(QStringLiteral("Widget_DEQ%1").arg(num + 1));
    if (frame)
        frame->setStyleSheet(QStringLiteral("#%1{border:2px solid rgb(255, 255, 255);border-radius:3px;}")
                                 .arg(frame->objectName()));
}

// ---- edits --------------------------------------------------------------------------

void DeqView::editDynamics(int field, int value, int command)
{
    const int i = recordIndex();
    if (i < 0)
        return;
    // The record is written before the message goes out, so a receiver that reads the record finds
    // the new value. The value must fit a byte; the sliders' ranges and the mode entries bound it.
    RecordAccess::edit(i, [&](ChannelRecord &record) {
        record.deqDynamics[m_selected][field] = quint8(value);
    });
    sendEdit(command, m_channel, m_selected);
}

// The label follows every move, a load included, while the record and the message follow only when
// m_ready is set. The attack and release slots work the same way.
void DeqView::onThresholdSliderMoved(int value)
{
    m_bands->label_Thresh->setText(EqValueCodes::thresholdText(value));
    if (m_ready)
        editDynamics(DeqParam::threshold, value, CMD_DEQ_THRESHOLD);
}

// Unlike the other sliders, this one leaves its text alone during a load, where loadSelectedBand
// sets it.
void DeqView::onRatioSliderMoved(int value)
{
    if (!m_ready)
        return;
    m_ready = false;
    m_bands->lineEdit_Ratio->setText(EqValueCodes::ratioText(value));
    m_ready = true;
    editDynamics(DeqParam::ratio, value, CMD_DEQ_RATIO);
}

void DeqView::onAttackSliderMoved(int value)
{
    m_bands->lineEdit_Attack->setText(EqValueCodes::attackText(value));
    if (m_ready)
        editDynamics(DeqParam::attack, value, CMD_DEQ_ATTACK);
}

void DeqView::onReleaseSliderMoved(int value)
{
    m_bands->lineEdit_Release->setText(EqValueCodes::releaseText(value));
    if (m_ready)
        editDynamics(DeqParam::release, value, CMD_DEQ_RELEASE);
}

void DeqView::onQStepped(double value)
{
    const int i = recordIndex();
    if (!m_ready || i < 0)
        return;
    // The box's number becomes an index of the Q table, and only a change of the stored index is
    // sent.
    const int index = qToIndex(float(value));
    bool changed = false;
    RecordAccess::edit(i, &ChannelRecord::deq, [&](EqBlock &deq) {
        quint8 &stored = deq.q[m_selected];
        changed = TypedValues::store(stored, index, ControlRanges::qIndex);
    });
    // A step beyond 15.0 shows the stored 15.0 again.
    if (std::abs(value - double(EqValueCodes::qValue(index))) > 1e-4) {
        // Without this, setValue would call this slot again from inside itself.
        m_ready = false;
        m_bands->doubleSpinBox_Q->setValue(EqValueCodes::qValue(index));
        m_ready = true;
    }
    if (changed)
        sendEdit(DeqCommands::bandQ, m_channel, m_selected);
}

// A typed Q raises valueChanged first, so onQStepped has usually stored it by the time this runs.
// The store here then finds the same index and no second message goes out.
void DeqView::On_Q_Editing()
{
    const int i = recordIndex();
    // A receiver of the message that moves the focus can raise editingFinished again before this
    // commit has ended; m_committing turns that call away.
    if (!m_ready || m_committing || i < 0)
        return;
    m_committing = true;
    const std::optional<int> typed = TypedValues::qIndex(m_bands->doubleSpinBox_Q->text());
    bool changed = false;
    int index = 0;
    RecordAccess::edit(i, &ChannelRecord::deq, [&](EqBlock &deq) {
        quint8 &stored = deq.q[m_selected];
        changed = TypedValues::store(stored, typed, ControlRanges::qIndex);
        // Taken from the record after the store, so a text that gives no index brings the held Q
        // back into the box.
        index = ShownValue::of(ControlRanges::qIndex, stored);
    });
    m_ready = false;
    m_bands->doubleSpinBox_Q->setValue(EqValueCodes::qValue(index));
    m_ready = true;
    if (changed)
        sendEdit(DeqCommands::bandQ, m_channel, m_selected);
    m_committing = false;
}

void DeqView::On_Freq_Editing()
{
    const int i = recordIndex();
    // isModified is true only after typing, and the setText below clears it. Pressing Enter and
    // then leaving the field therefore commits once.
    if (!m_ready || m_committing || i < 0 || !m_bands->lineEdit_Freq->isModified())
        return;
    m_committing = true;
    const std::optional<int> typed = TypedValues::frequency(m_bands->lineEdit_Freq->text());
    int freq = 0;
    bool changed = false;
    RecordAccess::edit(i, &ChannelRecord::deq, [&](EqBlock &deq) {
        qint32 &stored = deq.freq[m_selected];
        changed = TypedValues::store(stored, typed, ControlRanges::frequency);
        // Read back from the record, so the field shows the frequency actually held, whether the
        // typed one was stored or not.
        freq = EqShown::frequency(stored);
    });
    m_ready = false;
    m_bands->lineEdit_Freq->setText(EqValueCodes::frequencyText(freq));
    m_ready = true;
    // The frequency held already is no edit, as for the Q.
    if (changed)
        sendEdit(DeqCommands::bandFreq, m_channel, m_selected);
    m_committing = false;
}

void DeqView::On_Gain_Editing()
{
    const int i = recordIndex();
    // Leaving the field without typing commits nothing.
    if (!m_ready || m_committing || i < 0 || !m_bands->lineEdit_Max->isModified())
        return;
    m_committing = true;
    const std::optional<int> typed = TypedValues::maxEffectCode(m_bands->lineEdit_Max->text());
    int code = 0;
    bool changed = false;
    RecordAccess::edit(i, &ChannelRecord::deq, [&](EqBlock &deq) {
        qint16 &stored = deq.gain[m_selected];
        changed = TypedValues::store(stored, typed, ControlRanges::deqGain);
        code = ShownValue::of(ControlRanges::deqGain, stored);
    });
    m_ready = false;
    // This moves the slider as well. With m_ready false its slot returns at once, and the edit is
    // sent once, from here.
    showMaxEffect(code);
    m_ready = true;
    if (changed)
        sendEdit(DeqCommands::bandGain, m_channel, m_selected);
    m_committing = false;
}

// Serves moves of the slider by the user. showMaxEffect then sets the slider to the value it
// already has, so in effect only the text changes.
void DeqView::On_Gain_ValueChange()
{
    const int i = recordIndex();
    if (!m_ready || i < 0)
        return;
    const int code = m_bands->MaxEffect_Slider->value();
    RecordAccess::edit(i, &ChannelRecord::deq, [&](EqBlock &deq) { deq.gain[m_selected] = qint16(code); });
    m_ready = false;
    showMaxEffect(code);
    m_ready = true;
    sendEdit(DeqCommands::bandGain, m_channel, m_selected);
}

void DeqView::On_ComboBox_Mode_CurrentIndex()
{
    const int index = m_bands->comboBox_Mode->currentIndex();
    if (!m_ready || index < 0)
        return;
    // Entry 0, "Cut Above", is stored as 1. An index of -1, which the box gives when nothing is
    // selected, was turned away above.
    editDynamics(DeqParam::mode, index + 1, CMD_DEQ_MODE);
}

void DeqView::On_ComboBox_Type_CurrentIndex()
{
    const int i = recordIndex();
    const int index = m_bands->comboBox_Type->currentIndex();
    if (!m_ready || i < 0 || index < 0)
        return;
    // The entry is stored without a shift, unlike the mode: "LSEQ" is entry 1 and stored as 1.
    RecordAccess::edit(i, &ChannelRecord::deq, [&](EqBlock &deq) { deq.type[m_selected] = quint8(index); });
    sendEdit(CMD_DEQ_TYPE, m_channel, m_selected);
}

void DeqView::On_ByPass_Clicked(bool checked)
{
    const int i = recordIndex();
    if (!m_ready || i < 0)
        return;
    RecordAccess::edit(i, &ChannelRecord::deq,
                       [&](EqBlock &deq) { deq.bandBypass[m_selected] = checked ? 1 : 0; });
    sendEdit(CMD_DEQ_BYPASS, m_channel, m_selected);
}

// ---- link buttons -----------------------------------------------------------------

void DeqView::updateLinkButtons()
{
    const int shown = typeNumToChannel(m_channel);
    // The group is read for the log line only; the buttons take their state from
    // currentButtonStates.
    int group = 0;
    if (recordIndex() >= 0) {
        group = RecordAccess::read(shown, &ChannelRecord::linkGroup);
    }
    qCDebug(lcEqPages) << "测试联调数据" << group << shown;
    const QVector<LinkRules::ButtonState> states =
        LinkRules::currentButtonStates(linkButtonCount, ChannelIndex::firstInput, shown);
    for (int k = 0; k < linkButtonCount; ++k) {
        m_linkButtons[k]->setEnabled(states[k].enabled);
        // setChecked does not raise idClicked, so setting the buttons here never runs
        // onCH_ButtonObj.
        m_linkButtons[k]->setChecked(states[k].checked);
    }
}

void DeqView::onCH_ButtonObj(int num)
{
    const int cur = recordIndex();
    if (num < 0 || num >= linkButtonCount || cur < 0)
        return;
    int group = 0;
    group = RecordAccess::read(cur, &ChannelRecord::linkGroup);
    // The plan is made from the group stored before the click and the button's state after it.
    const LinkRules::Plan plan = LinkRules::planClick(num, cur, group, m_linkButtons[num]->isChecked());
    LinkRules::apply(plan);
    // The buttons are set from the records even when the plan changes no group, so a click without
    // effect does not leave its button toggled.
    updateLinkButtons();
    if (plan.changesGroups())
        sendEdit(CMD_LINK, linkChannel, -1);
}

// ---- following the curve panel ------------------------------------------------------

void DeqView::onMessageHandle(const QString &send, const MessageCtl &msg)
{
    Q_UNUSED(send)
    const int i = recordIndex();
    // Messages for a channel other than the shown one are dropped; setChannel loads that channel
    // when it is opened.
    if (msg.channel != m_channel || i < 0)
        return;
    int deqBands = 0;
    deqBands = RecordAccess::read(i, &ChannelRecord::deq, [&](const EqBlock &deq) { return deq.bandCount; });
    if (msg.value > deqBands)
        return;
    m_ready = false;
    if (msg.command == DeqCommands::bandDragged) {
        if (msg.value >= 0 && msg.value < bandCount) {
            if (msg.value != m_selected) {
                // The selection is taken over without sigSelectDot, because it came from the curve
                // in the first place.
                m_selected = msg.value;
                for (QWidget *frame : qAsConst(m_bandFrames))
                    frame->setStyleSheet(QString());
                SetClickedButton_Style(m_selected);
            }
            // The message carries only the band number, so the dragged values are read from the
            // record. This is needed even when the band was already selected.
            loadSelectedBand();
        }
    } else if (msg.command == CMD_WRITE_DEQ) {
        setChannel(msg.channel);
    }
    m_ready = true;
}

// The value is the band number for band edits and -1 for a link change. Directly connected
// receivers run inside the emit, so callers write the record first.
void DeqView::sendEdit(int command, TypeNumCH channel, int value)
{
    MessageCtl msg;
    msg.command = quint16(command);
    msg.channel = channel;
    msg.value = value;
    emit sigDataChange(messageKey, msg);
}

/*
 * Shows the parametric bands of one channel, each with a fader, gain, frequency and Q fields and a
 * type box, and turns changes to them into record edits plus a message. setChannel and
 * onMessageHandle carry values from the record to the widgets through loadBand; the On_ slots
 * carry them back, store first and send last. Two flags keep these directions apart: m_ready is
 * false while code sets widgets, and m_committing is true while a typed value is being stored.
 * Link buttons follow a path of their own through LinkRules and are drawn again from the groups
 * after each click.
 */
#include "pages/eq/peqview.h"

#include "core/alldata.h"
#include "core/recordaccess.h"
#include "pages/contentsform.h"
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
#include "widgets/dslider.h"
#include "widgets/fieldcommit.h"

#include "ui_peqbands.h"
#include "ui_peqview.h"

#include <QButtonGroup>
#include <QEvent>
#include <QScrollBar>
#include <QSignalMapper>

namespace {
const QString messageKey = QStringLiteral("UI_PEQ");
// Link changes are reported under this fixed channel instead of the shown one.
constexpr TypeNumCH linkChannel{0xFF, 0};
// Stretched over each fader's handle (the page's handle rule names no picture).
const QString faderHandlePicture = QStringLiteral(":/img/image/peq_slider .png");
} // namespace

PeqView::PeqView(QWidget *parent) : QWidget(parent), ui(new Ui::PeqView), m_bands(new Ui::PeqBands)
{
    ui->setupUi(this);
    // The bands come from a second form, placed inside the scroll area of the first. This must
    // precede the findChild calls below, which look for the band widgets by name.
    m_bandArea = ContentsForm::place(m_bands, ui->scrollAreaWidgetContents, ui->verticalLayout_Contents);
    for (QScrollBar *bar : {ui->scrollArea->horizontalScrollBar(), ui->scrollArea->verticalScrollBar()})
        bar->setStyleSheet(EqChannelStyle::scrollBarSheet());
    ui->scrollArea->horizontalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);

    // The position in this list is the type code kept in the record, so the order must not change:
    // AP1 and AP2 stand at 3 and 4, where isAllPass expects them.
    m_typeNames = QStringList{QStringLiteral("PEQ"), QStringLiteral("LSEQ"), QStringLiteral("HSEQ"),
                              QStringLiteral("AP1"), QStringLiteral("AP2")};
    // Stops a debug build when a type is added to the names or to the range but not to both.
    Q_ASSERT(m_typeNames.size() == ControlRanges::peqBandType.max + 1);

    // Widget names count from 1, the lists from 0: VSlider_Gain_1 becomes m_faders[0]. A name
    // missing from the form would put a null pointer in the list.
    for (int n = 1; n <= bandCount; ++n) {
        const QString suffix = QString::number(n);
        m_faders << findChild<DSlider *>(QStringLiteral("VSlider_Gain_") + suffix);
        m_faders.last()->setHandleBorderPicture(faderHandlePicture);
        applyRange(m_faders.last(), ControlRanges::peqGain);
        m_gainEdits << findChild<QLineEdit *>(QStringLiteral("lineEdit_Gain_") + suffix);
        m_freqEdits << findChild<QLineEdit *>(QStringLiteral("lineEdit_Freq_") + suffix);
        m_qEdits << findChild<QLineEdit *>(QStringLiteral("lineEdit_Q_") + suffix);
        m_typeBoxes << findChild<QComboBox *>(QStringLiteral("comboBox_Type_") + suffix);
    }
    // The order gives each button its id, and the id plus the first channel of the side gives the
    // channel it stands for.
    m_linkButtons = {m_bands->pushButton, m_bands->pushButton_2, m_bands->pushButton_3, m_bands->pushButton_4,
                     m_bands->pushButton_5, m_bands->pushButton_6, m_bands->pushButton_7, m_bands->pushButton_8};
    // Filling an empty box moves its index from -1 to 0 and emits a change. This has to happen
    // before connectBands, or each box would report a type edit at start.
    for (QComboBox *box : qAsConst(m_typeBoxes))
        box->addItems(m_typeNames);

    m_ready = true;
    connectBands();

    m_linkGroup = new QButtonGroup(this);
    // Several channels can be linked at once, so more than one button must be able to stay
    // checked.
    m_linkGroup->setExclusive(false);
    for (int k = 0; k < linkButtonCount; ++k)
        m_linkGroup->addButton(m_linkButtons[k], k);
    connect(m_linkGroup, &QButtonGroup::idClicked, this, &PeqView::onCH_ButtonObj);
    new ArrowGrid({m_linkButtons.begin(), m_linkButtons.end()}, this);
    retranslate();
    // Once the page's texts and parts are in place: measured before, the
    // forms' own captions would load the fonts of a language not shown.
    ScrollRoom::keepContentHeight(ui->scrollArea);
    watchValueFields(this);
}

PeqView::~PeqView()
{
    // Has to run before the form objects are deleted, while the fields and the members their
    // handlers use still exist.
    dropUnfinishedEdits(this);
    // These objects only hold pointers to the widgets; the widgets themselves are deleted later by
    // the QWidget parent chain.
    delete m_bands;
    delete ui;
}

// One mapper for each kind of control turns the signals of all bands into a single slot call with
// the band index. Must run after the widget lists are filled, and only once, since a second run
// would connect every control twice.
void PeqView::connectBands()
{
    m_faderMapper = new QSignalMapper(this);
    m_gainMapper = new QSignalMapper(this);
    m_qMapper = new QSignalMapper(this);
    m_freqMapper = new QSignalMapper(this);
    m_typeMapper = new QSignalMapper(this);
    for (int n = 0; n < bandCount; ++n) {
        connect(m_faders[n], &QSlider::valueChanged, m_faderMapper, qOverload<>(&QSignalMapper::map));
        m_faderMapper->setMapping(m_faders[n], n);
        connect(m_gainEdits[n], &QLineEdit::editingFinished, m_gainMapper, qOverload<>(&QSignalMapper::map));
        m_gainMapper->setMapping(m_gainEdits[n], n);
        connect(m_qEdits[n], &QLineEdit::editingFinished, m_qMapper, qOverload<>(&QSignalMapper::map));
        m_qMapper->setMapping(m_qEdits[n], n);
        connect(m_freqEdits[n], &QLineEdit::editingFinished, m_freqMapper, qOverload<>(&QSignalMapper::map));
        m_freqMapper->setMapping(m_freqEdits[n], n);
        // The signal carries the new index, but the mapper passes on only the band, so the slot
        // reads the index from the box.
        connect(m_typeBoxes[n], qOverload<int>(&QComboBox::currentIndexChanged), m_typeMapper,
                qOverload<>(&QSignalMapper::map));
        m_typeMapper->setMapping(m_typeBoxes[n], n);
    }
    connect(m_faderMapper, &QSignalMapper::mappedInt, this, &PeqView::On_Gain_ValueChange);
    connect(m_gainMapper, &QSignalMapper::mappedInt, this, &PeqView::On_Gain_Editing);
    connect(m_qMapper, &QSignalMapper::mappedInt, this, &PeqView::On_Q_Editing);
    connect(m_freqMapper, &QSignalMapper::mappedInt, this, &PeqView::On_Freq_Editing);
    connect(m_typeMapper, &QSignalMapper::mappedInt, this, &PeqView::On_ComboBox_Type_CurrentIndex);
}

DSlider *PeqView::fader(int band) const
{
    // This and the getters below give a null pointer for an index outside the list instead of
    // reading past its end.
    return m_faders.value(band);
}

QLineEdit *PeqView::gainEdit(int band) const
{
    return m_gainEdits.value(band);
}

QLineEdit *PeqView::freqEdit(int band) const
{
    return m_freqEdits.value(band);
}

QLineEdit *PeqView::qEdit(int band) const
{
    return m_qEdits.value(band);
}

QComboBox *PeqView::typeBox(int band) const
{
    return m_typeBoxes.value(band);
}

QPushButton *PeqView::linkButton(int id) const
{
    return m_linkButtons.value(id);
}

void PeqView::retranslate()
{
    m_bands->label_Freq->setText(QCoreApplication::translate("QLabel", "Freq"));
    m_bands->label_Q->setText(QCoreApplication::translate("QLabel", "Q"));
    m_bands->label_Type->setText(QCoreApplication::translate("QLabel", "Type"));
}

void PeqView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

int PeqView::recordIndex() const
{
    const int index = typeNumToChannel(m_channel);
    // Callers take -1 as "no band record" and leave the state untouched.
    return index >= 0 && index < ChannelIndex::generator ? index : -1;
}

// ---- showing a channel -----------------------------------------------------------

void PeqView::setLinkCaptions(bool input)
{
    static const char *const inputCaptions[4] = {"A", "B", "C", "D"};
    // An input has four link buttons with letters. An output uses all of them, the first four
    // renamed to "1" to "4", so the last ones are hidden or shown here on each change of side.
    for (int k = 0; k < linkButtonCount; ++k) {
        if (k < 4)
            m_linkButtons[k]->setText(input ? QLatin1String(inputCaptions[k]) : QString::number(k + 1));
        else
            m_linkButtons[k]->setVisible(!input);
    }
}

void PeqView::setChannel(TypeNumCH channel)
{
    // Set first, because inputSide, recordIndex and updateLinkButtons below all work from
    // m_channel.
    m_channel = channel;
    const bool input = inputSide();
    setLinkCaptions(input);
    // Loading sets faders and type boxes, whose signals would otherwise be stored and sent as
    // edits, one band after another.
    m_ready = false;
    // With or without a device: an unknown model keeps the buttons.
    EqLinkButtons::showForModel(m_linkButtons, input);
    const int index = recordIndex();
    // Without a record the bands keep showing what they had.
    if (index >= 0) {
        const EqBlock peq = RecordAccess::read(index, &ChannelRecord::peq);
        loadBands(peq);
    }
    setChannelPicture();
    updateLinkButtons();
    m_ready = true;
}

void PeqView::loadBands(const EqBlock &peq)
{
    for (int n = 0; n < bandCount; ++n)
        loadBand(peq, n);
}

// Fills all controls of one band from a copy of the block. It does not set m_ready itself: the
// caller must have cleared it, or setValue and setCurrentIndex would run the edit slots.
void PeqView::loadBand(const EqBlock &peq, int n)
{
    const EqShown::Band band = EqShown::parametric(peq, n);
    m_faders[n]->setValue(band.gain);
    m_gainEdits[n]->setText(EqValueCodes::peqGainText(band.gain));
    m_qEdits[n]->setText(EqValueCodes::qText(band.q));
    m_freqEdits[n]->setText(EqValueCodes::frequencyText(band.freq));
    m_typeBoxes[n]->setCurrentIndex(band.type);
    // Set on every load, because the band may have been an all-pass on the channel shown before.
    setGainControlsEnabled(n, !EqValueCodes::isAllPass(band.type));
}

void PeqView::setGainControlsEnabled(int n, bool enabled)
{
    m_faders[n]->setEnabled(enabled);
    m_gainEdits[n]->setEnabled(enabled);
}

void PeqView::setChannelPicture()
{
    EqChannelStyle::showPicture(m_bandArea, typeNumToChannel(m_channel));
}

// ---- band edits ------------------------------------------------------------------

template <typename Commit>
void PeqView::commitTyped(QLineEdit *edit, Commit commit)
{
    // Leaving a field without typing commits nothing, and the second
    // editingFinished of one edit finds the text no longer modified. A typed
    // value the band holds already is sent by none of the commits: sent, the
    // controller would copy the whole band onto a linked channel's group.
    if (!m_ready || m_committing || !edit->isModified())
        return;
    // Setting texts or moving the focus during the commit can end an edit again; this flag makes
    // the nested call return at once.
    m_committing = true;
    commit();
    // The text now shows the stored value, so leaving the field again commits nothing.
    edit->setModified(false);
    m_committing = false;
}

// Stores a moved fader's gain and rewrites the gain field to match. It also runs when
// On_ComboBox_Type_CurrentIndex sets the fader to 0 dB, because m_ready is true there.
void PeqView::On_Gain_ValueChange(int num)
{
    const int i = recordIndex();
    if (!m_ready || !isBandIndex(num) || i < 0)
        return;
    const int code = m_faders[num]->value();
    RecordAccess::edit(i, &ChannelRecord::peq, [&](EqBlock &peq) { peq.gain[num] = qint16(code); });
    m_ready = false;
    m_gainEdits[num]->setText(EqValueCodes::peqGainText(code));
    m_ready = true;
    // The message names the band only, so the record has to be written before this.
    sendEdit(CMD_PEQ_GAIN, m_channel, num);
}

void PeqView::On_Gain_Editing(int num)
{
    const int i = recordIndex();
    // Checked before commitTyped, because its first argument already indexes the list with num.
    // commitTyped checks m_ready.
    if (!isBandIndex(num) || i < 0)
        return;
    // The lambda runs before commitTyped returns, so it can hold num and i by reference.
    commitTyped(m_gainEdits[num], [&] {
        const std::optional<int> typed = TypedValues::peqGainCode(m_gainEdits[num]->text());
        int code = 0;
        bool changed = false;
        // Comparing with the old gain, storing the new one and reading back the value to show all
        // happen in one edit call.
        RecordAccess::edit(i, &ChannelRecord::peq, [&](EqBlock &peq) {
            qint16 &stored = peq.gain[num];
            changed = TypedValues::store(stored, typed, ControlRanges::peqGain);
            code = ShownValue::of(ControlRanges::peqGain, stored);
        });
        m_ready = false;
        // The fader must follow the typed gain, and with m_ready false its signal does not store
        // and send the gain a second time.
        m_faders[num]->setValue(code);
        m_gainEdits[num]->setText(EqValueCodes::peqGainText(code));
        m_ready = true;
        if (changed)
            sendEdit(CMD_PEQ_GAIN, m_channel, num);
    });
}

// Works like the gain field, but a Q has no fader to follow, so only its own text is rewritten.
void PeqView::On_Q_Editing(int num)
{
    const int i = recordIndex();
    if (!isBandIndex(num) || i < 0)
        return;
    commitTyped(m_qEdits[num], [&] {
        const std::optional<int> typed = TypedValues::qIndex(m_qEdits[num]->text());
        int index = 0;
        bool changed = false;
        RecordAccess::edit(i, &ChannelRecord::peq, [&](EqBlock &peq) {
            quint8 &stored = peq.q[num];
            changed = TypedValues::store(stored, typed, ControlRanges::qIndex);
            index = ShownValue::of(ControlRanges::qIndex, stored);
        });
        m_ready = false;
        // Written from the stored index even when nothing changed, which replaces odd spellings
        // with the usual form: index 10 reads "1.0".
        m_qEdits[num]->setText(EqValueCodes::qText(index));
        m_ready = true;
        if (changed)
            sendEdit(CMD_PEQ_Q, m_channel, num);
    });
}

// The same path for the frequency, which is stored as whole hertz in a 32-bit field.
void PeqView::On_Freq_Editing(int num)
{
    const int i = recordIndex();
    if (!isBandIndex(num) || i < 0)
        return;
    commitTyped(m_freqEdits[num], [&] {
        const std::optional<int> typed = TypedValues::frequency(m_freqEdits[num]->text());
        int freq = 0;
        bool changed = false;
        RecordAccess::edit(i, &ChannelRecord::peq, [&](EqBlock &peq) {
            qint32 &stored = peq.freq[num];
            changed = TypedValues::store(stored, typed, ControlRanges::frequency);
            // The field shows the value derived from the record and not the typed text, so the two
            // cannot drift apart.
            freq = EqShown::frequency(stored);
        });
        m_ready = false;
        m_freqEdits[num]->setText(EqValueCodes::frequencyText(freq));
        m_ready = true;
        if (changed)
            sendEdit(CMD_PEQ_FREQ, m_channel, num);
    });
}

// Stores the chosen type, then adjusts the gain controls, since an all-pass band cannot have a
// gain. The type is in the record before any message leaves, so a receiver of the gain edit below
// already sees the band as an all-pass.
void PeqView::On_ComboBox_Type_CurrentIndex(int num)
{
    const int i = recordIndex();
    if (!m_ready || !isBandIndex(num) || i < 0)
        return;
    const int index = m_typeBoxes[num]->currentIndex();
    // A box without a selection gives -1, which is stored as 255. That is no all-pass type, so the
    // gain controls stay enabled.
    const int type = index < 0 ? 255 : index;
    RecordAccess::edit(i, &ChannelRecord::peq, [&](EqBlock &peq) { peq.type[num] = quint8(type); });
    // An all-pass band has no gain: the fader goes to 0 dB, which is itself
    // an edit (31) when the fader stood elsewhere.
    if (EqValueCodes::isAllPass(type)) {
        // m_ready is left true on purpose of this step: from 450, for example, On_Gain_ValueChange
        // stores 400, rewrites the gain field and sends CMD_PEQ_GAIN before the type message. A
        // fader already at 400 emits nothing.
        m_faders[num]->setValue(EqValueCodes::zeroGain);
        setGainControlsEnabled(num, false);
    } else {
        // Needed when the band leaves an all-pass type, which had disabled both controls. The gain
        // stays at what the record holds; the one from before the all-pass is not brought back.
        setGainControlsEnabled(num, true);
    }
    sendEdit(CMD_PEQ_TYPE, m_channel, num);
}

// ---- link buttons ----------------------------------------------------------------

void PeqView::updateLinkButtons()
{
    const int shown = typeNumToChannel(m_channel);
    // The same buttons stand for inputs or outputs, so the first channel decides what button 0
    // means.
    const int first = inputSide() ? ChannelIndex::firstInput : ChannelIndex::firstOutput;
    const QVector<LinkRules::ButtonState> states = LinkRules::currentButtonStates(linkButtonCount, first, shown);
    for (int k = 0; k < linkButtonCount; ++k) {
        m_linkButtons[k]->setEnabled(states[k].enabled);
        // setChecked does not emit idClicked, so drawing the buttons cannot start another link
        // edit.
        m_linkButtons[k]->setChecked(states[k].checked);
    }
}

void PeqView::onCH_ButtonObj(int num)
{
    const int cur = recordIndex();
    if (num < 0 || num >= linkButtonCount || cur < 0)
        return;
    // Turns the button id into a flat channel index, the form LinkRules works with.
    const int clicked = num + (inputSide() ? ChannelIndex::firstInput : ChannelIndex::firstOutput);
    int group = 0;
    group = RecordAccess::read(cur, &ChannelRecord::linkGroup);
    // The button has already toggled when the click arrives, so this is the state the user asked
    // for.
    const bool checked = m_linkButtons[num]->isChecked();
    const LinkRules::Plan plan = LinkRules::planClick(clicked, cur, group, checked);
    if (plan.kind == LinkRules::Plan::Leave)
        qCDebug(lcEqPages) << "删除" << num << clicked;
    else if (plan.kind == LinkRules::Plan::Join)
        qCDebug(lcEqPages) << "PeqView link" << num << clicked << "group" << group;
    LinkRules::apply(plan);
    // Runs for every plan: when nothing changed in the groups, it takes back the look the click
    // gave the button.
    updateLinkButtons();
    // -1 stands in the place of a band index, since a link change belongs to no band.
    if (plan.changesGroups() && m_ready)
        sendEdit(CMD_LINK, linkChannel, -1);
}

// ---- following the curve -----------------------------------------------------------

void PeqView::onMessageHandle(const QString &send, const MessageCtl &msg)
{
    Q_UNUSED(send)
    const int i = recordIndex();
    if (msg.channel != m_channel || i < 0)
        return;
    // Works on a copy, so the widgets are filled after the record access has ended.
    const EqBlock peq = RecordAccess::read(i, &ChannelRecord::peq);
    if (msg.value > peq.bandCount)
        return;
    m_ready = false;
    // Both commands reload every band, not just the one in msg.value. Other commands for this
    // channel change nothing on the page.
    if (msg.command == CMD_PEQ || msg.command == CMD_WRITE_PEQ)
        loadBands(peq);
    m_ready = true;
}

// Every edit of the page leaves through here. The message says what changed and where, but carries
// no new setting.
void PeqView::sendEdit(int command, TypeNumCH channel, int value)
{
    MessageCtl msg;
    msg.command = quint16(command);
    msg.channel = channel;
    msg.value = value;
    emit sigDataChange(messageKey, msg);
}

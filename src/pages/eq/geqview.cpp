/*
 * Shows the graphic equalizer bands of one channel and turns fader moves, typed gains and link
 * clicks into state changes followed by a message. setChannel fills the widgets from the record;
 * an edit goes the other way, into the record first and out through sendEdit last, so a receiver
 * that reads the record finds the new value. m_ready is false while code sets the faders, which
 * keeps their change signals from being taken for user edits. m_selected ties the single gain
 * entry to one fader.
 */
#include "pages/eq/geqview.h"

#include "core/alldata.h"
#include "core/recordaccess.h"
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
#include "widgets/gx_slider.h"
#include "widgets/pd_label.h"

#include "ui_geqview.h"

#include <QButtonGroup>
#include <QEvent>
#include <QScrollBar>
#include <QSignalMapper>

namespace {

const QString messageKey = QStringLiteral("UI_GEQ");
// Link changes are reported under this fixed channel instead of the shown one.
constexpr TypeNumCH linkChannel{0xFF, 0};

const QString selectedFaderSheet = QStringLiteral(
    "QSlider::groove:vertical{width:4px;border-radius:2px;"
    "background:qlineargradient(spread:pad, x1:0, y1:1, x2:0, y2:0, stop:0 rgba(50, 100, 254, 200), "
    "stop:0.9 rgba(0, 199, 254, 200), stop:1 rgba(0, 199, 254, 200));}"
    "QSlider::handle:vertical{height:20px;width:10px;margin:0px -3px;}");
const QString unselectedFaderSheet = QStringLiteral(
    "QSlider::groove:vertical{width:4px;border-radius:2px;background: rgb(0, 0, 0);}"
    "QSlider::handle:vertical{height:20px;width:10px;margin:0px -3px;}");
// Stretched over each fader's handle (the rules above name no picture).
const QString faderHandlePicture = QStringLiteral(":/img/image/GEQ.png");

} // namespace

const QStringList GeqView::bandCaptions = {
    QStringLiteral("20"),    QStringLiteral("25"),   QStringLiteral("31"),    QStringLiteral("40"),
    QStringLiteral("50"),    QStringLiteral("63"),   QStringLiteral("80"),    QStringLiteral("100"),
    QStringLiteral("125"),   QStringLiteral("160"),  QStringLiteral("200"),   QStringLiteral("250"),
    QStringLiteral("315"),   QStringLiteral("400"),  QStringLiteral("500"),   QStringLiteral("630"),
    QStringLiteral("800"),   QStringLiteral("1k"),   QStringLiteral("1.25k"), QStringLiteral("1.6k"),
    QStringLiteral("2k"),    QStringLiteral("2.5k"), QStringLiteral("3.15k"), QStringLiteral("4k"),
    QStringLiteral("5k"),    QStringLiteral("6.3k"), QStringLiteral("8k"),    QStringLiteral("10k"),
    QStringLiteral("12.5k"), QStringLiteral("16k"),  QStringLiteral("20k")};

GeqView::GeqView(QWidget *parent) : QWidget(parent), ui(new Ui::GeqView)
{
    ui->setupUi(this);
    ui->scrollArea->horizontalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    ui->label_G->hide();
    for (QScrollBar *bar : {ui->scrollArea->horizontalScrollBar(), ui->scrollArea->verticalScrollBar()})
        bar->setStyleSheet(EqChannelStyle::scrollBarSheet());

    // The form numbers its widgets from 1, while the lists and every band index in this class
    // start at 0. The names are looked up at run time, so renaming a fader or caption in the form
    // leaves a null pointer in the list and the loops below would crash on it.
    for (int n = 1; n <= bandCount; ++n) {
        m_faders << findChild<GX_Slider *>(QStringLiteral("verticalSlider_%1").arg(n));
        m_captions << findChild<PD_Label *>(QStringLiteral("label_F_%1").arg(n));
    }
    m_selected = 0;
    for (int n = 0; n < bandCount; ++n) {
        m_faders[n]->setStyleSheet(n == m_selected ? selectedFaderSheet : unselectedFaderSheet);
        m_faders[n]->setHandleBorderPicture(faderHandlePicture);
        // Set before the signals are connected, so a value moved by the new range reaches no slot.
        applyRange(m_faders[n], ControlRanges::geqGain);
    }

    // Each mapper turns the same signal of all faders into one slot call that carries the band
    // index.
    m_valueMapper = new QSignalMapper(this);
    m_pressMapper = new QSignalMapper(this);
    for (int n = 0; n < bandCount; ++n) {
        connect(m_faders[n], &QSlider::valueChanged, m_valueMapper, qOverload<>(&QSignalMapper::map));
        m_valueMapper->setMapping(m_faders[n], n);
        connect(m_faders[n], &QSlider::sliderPressed, m_pressMapper, qOverload<>(&QSignalMapper::map));
        m_pressMapper->setMapping(m_faders[n], n);
    }
    connect(m_valueMapper, &QSignalMapper::mappedInt, this, &GeqView::On_Gain_ValueChange);
    connect(m_pressMapper, &QSignalMapper::mappedInt, this, &GeqView::On_Gain_Press);

    m_linkButtons = {ui->Btn_A, ui->Btn_B, ui->Btn_C, ui->Btn_D};
    m_linkGroup = new QButtonGroup(this);
    // Several channels can be linked at once, so more than one button must be able to stay
    // checked.
    m_linkGroup->setExclusive(false);
    // The button id is the position in m_linkButtons; onCH_ButtonObj receives it as num.
    for (int k = 0; k < linkButtonCount; ++k)
        m_linkGroup->addButton(m_linkButtons[k], k);
    connect(m_linkGroup, &QButtonGroup::idClicked, this, &GeqView::onCH_ButtonObj);
    new ArrowGrid({m_linkButtons.begin(), m_linkButtons.end()}, this);

    retranslate();
    // From here on a fader change counts as a user edit.
    m_ready = true;
    // Once the page's texts and parts are in place: measured before, the
    // forms' own captions would load the fonts of a language not shown.
    ScrollRoom::keepContentHeight(ui->scrollArea);
    watchValueFields(this);
}

GeqView::~GeqView()
{
    // Must come before the form object is deleted, while the fields and the members their handlers
    // use still exist.
    dropUnfinishedEdits(this);
    delete ui;
}

GX_Slider *GeqView::fader(int band) const
{
    // value() gives a null pointer for a band outside the list, where operator[] would assert or
    // read past the end.
    return m_faders.value(band);
}

QPushButton *GeqView::linkButton(int id) const
{
    return m_linkButtons.value(id);
}

void GeqView::retranslate()
{
    ui->label_SelectCH->setText(QCoreApplication::translate("QLabel", "Select Freq："));
    ui->label_Gain->setText(QCoreApplication::translate("QLabel", "Gain："));
    ui->Btn_CH->setText(QCoreApplication::translate("QLabel", "Groups："));
    for (int n = 0; n < bandCount; ++n)
        m_captions[n]->setRotatedText(bandCaptions.at(n));
}

void GeqView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

int GeqView::recordIndex() const
{
    const int index = typeNumToChannel(m_channel);
    // Channels from the generator index upwards have no band record to show here; callers treat -1
    // as "do nothing".
    return index >= 0 && index < ChannelIndex::generator ? index : -1;
}

// ---- showing a channel ---------------------------------------------------------

// With or without a device: the records hold what a project or the
// defaults put there, and the page shows and edits them.
void GeqView::setChannel(TypeNumCH channel)
{
    EqLinkButtons::showForModel(m_linkButtons, true);  // inputs only; an unknown model keeps them
    m_channel = channel;
    // setValue emits valueChanged, and without this each fader that moves would be written back
    // and sent as an edit while the channel loads.
    m_ready = false;
    const int i = recordIndex();
    // Without a record the faders stay where they were.
    if (i >= 0) {
        const EqBlock geq = RecordAccess::read(i, &ChannelRecord::geq);
        for (int n = 0; n < bandCount; ++n)
            m_faders[n]->setValue(EqShown::graphicGain(geq.gain[n]));
    }
    showBandInfo();
    setChannelPicture();
    updateLinkButtons();
    m_ready = true;
}

void GeqView::setChannelPicture()
{
    // The page's panel takes the four inputs' pictures only.
    if (m_channel.number < ChannelIndex::firstOutput)
        EqChannelStyle::showPicture(ui->GeqWidget, m_channel.number);
}

void GeqView::showBandInfo()
{
    const int i = recordIndex();
    // These stand when there is no record: a gain of 0 dB and a frequency of 0 Hz.
    int code = EqValueCodes::zeroGain;
    int freq = 0;
    if (i >= 0) {
        RecordAccess::readRecord(i, [&](const ChannelRecord &record) {
            code = record.geq.gain[m_selected];
            freq = record.geq.freq[m_selected];
        });
    }
    ui->lineEdit->setText(EqValueCodes::geqGainText(EqShown::graphicGain(code)));
    ui->label_F->setText(EqValueCodes::hertzText(freq));
}

// ---- bands -----------------------------------------------------------------------

void GeqView::selectBand(int num)
{
    if (num == m_selected || num < 0 || num >= bandCount)
        return;
    // Only two faders change their look, the old selection and the new one. m_selected must still
    // hold the old band at this point.
    m_faders[m_selected]->setStyleSheet(unselectedFaderSheet);
    m_faders[num]->setStyleSheet(selectedFaderSheet);
    m_selected = num;
}

// Runs when a handle is pressed, before any movement. It moves the selection and its texts only;
// the record is untouched and nothing is sent.
void GeqView::On_Gain_Press(int num)
{
    if (num == m_selected || num < 0 || num >= bandCount)
        return;
    selectBand(num);
    m_ready = false;
    showBandInfo();
    m_ready = true;
}

// Reached by dragging, keys or the wheel, and also by setValue from code, which m_ready filters
// out. A change can arrive without a press, so the band is selected here too; otherwise the gain
// entry would go on showing another band.
void GeqView::On_Gain_ValueChange(int num)
{
    const int i = recordIndex();
    if (!m_ready || num < 0 || num >= bandCount || i < 0)
        return;
    selectBand(num);
    const int code = m_faders[num]->value();
    // Only this band's gain is replaced; the rest of the block stays as the record has it.
    RecordAccess::edit(i, &ChannelRecord::geq, [&](EqBlock &geq) { geq.gain[num] = qint16(code); });
    m_ready = false;
    showBandInfo();
    m_ready = true;
    // Sent last, when the record and the texts already agree. The value names the band, and the
    // gain itself has to be read from the record.
    sendEdit(CMD_GEQ_BAND, m_channel, num);
}

// Connected through its name by setupUi. Stores the typed gain for the selected band, then
// rewrites both the fader and the entry from what the record holds, so a text that was not taken
// over does not stay on screen.
void GeqView::on_lineEdit_editingFinished()
{
    const int i = recordIndex();
    // Leaving the entry without typing commits nothing.
    if (!m_ready || m_committing || i < 0 || !ui->lineEdit->isModified())
        return;
    // Keeps a second editingFinished that arrives during the commit from running it again.
    m_committing = true;
    const std::optional<int> typed = TypedValues::geqGainCode(ui->lineEdit->text());
    const int band = m_selected;
    int code = 0;
    bool changed = false;
    // The old value is compared and replaced inside one edit call, and the value to show is taken
    // from the same place.
    RecordAccess::edit(i, &ChannelRecord::geq, [&](EqBlock &geq) {
        qint16 &stored = geq.gain[band];
        changed = TypedValues::store(stored, typed, ControlRanges::geqGain);
        code = EqShown::graphicGain(stored);
    });
    m_ready = false;
    // With m_ready false, On_Gain_ValueChange ignores this move, so the edit is sent at most once,
    // below.
    m_faders[band]->setValue(code);
    showBandInfo();
    m_ready = true;
    // The gain held already is no edit.
    if (changed)
        sendEdit(CMD_GEQ_BAND, m_channel, band);
    ui->lineEdit->setModified(false);
    m_committing = false;
}

// ---- link buttons ----------------------------------------------------------------

void GeqView::updateLinkButtons()
{
    // The groups are the only source for the buttons: what a click left on screen is overwritten
    // here.
    const QVector<LinkRules::ButtonState> states =
        LinkRules::currentButtonStates(linkButtonCount, ChannelIndex::firstInput, typeNumToChannel(m_channel));
    for (int k = 0; k < linkButtonCount; ++k) {
        m_linkButtons[k]->setEnabled(states[k].enabled);
        // setChecked does not emit idClicked, so drawing the buttons cannot start another link
        // edit.
        m_linkButtons[k]->setChecked(states[k].checked);
    }
}

void GeqView::onCH_ButtonObj(int num)
{
    const int cur = recordIndex();
    if (num < 0 || num >= linkButtonCount || cur < 0)
        return;
    int group = 0;
    group = RecordAccess::read(cur, &ChannelRecord::linkGroup);
    // The button has already toggled when idClicked arrives, so isChecked gives the state the user
    // asked for.
    const LinkRules::Plan plan = LinkRules::planClick(num, cur, group, m_linkButtons[num]->isChecked());
    qCDebug(lcEqPages) << "GeqView link" << num << cur << "group" << group << "kind" << plan.kind;
    LinkRules::apply(plan);
    // Also needed when the plan changes nothing, because the click itself has altered the button's
    // look.
    updateLinkButtons();
    // -1 stands in the place of a band index, since a link change belongs to no band.
    if (plan.changesGroups())
        sendEdit(CMD_LINK, linkChannel, -1);
}

// ---- following the curve panel -------------------------------------------------------

void GeqView::onMessageHandle(const QString &send, const MessageCtl &msg)
{
    Q_UNUSED(send)
    if (msg.channel != m_channel)
        return;
    // The whole channel is loaded again from the record; setChannel blocks the fader signals, so
    // following the curve does not send the edit back.
    if (msg.command == CMD_WRITE_GEQ)
        setChannel(msg.channel);
    m_ready = true;
}

void GeqView::sendEdit(int command, TypeNumCH channel, int value)
{
    MessageCtl msg;
    msg.command = quint16(command);
    msg.channel = channel;
    msg.value = value;
    emit sigDataChange(messageKey, msg);
}

/*
 * Shows one channel's equalizer as one of three curves and turns drags, typed frequencies and
 * button clicks into record edits and messages. setChannel() reads the record and fills the page
 * the mode selects, so the mode has to be set before it. An edit is written to the record first
 * and then announced by sendEdit() under the mode's message key. onMessageHandle() works the other
 * way and reloads the band that a message for the shown channel names. While code fills the
 * crossover boxes and fields, m_ready is lowered so that their signals are not taken for edits.
 */
#include "pages/eq/equalizerview.h"

#include "core/alldata.h"
#include "core/controlranges.h"
#include "core/recordaccess.h"
#include "pages/curveroom.h"
#include "pages/eq/deqcommands.h"
#include "pages/eq/eqbandreset.h"
#include "pages/eq/eqchannelstyle.h"
#include "pages/eq/eqhostmodes.h"
#include "pages/eq/eqshown.h"
#include "pages/eq/eqvaluecodes.h"
#include "pages/eq/typedvalues.h"
#include "pages/fieldwidth.h"
#include "pages/pageslogging.h"
#include "widgets/chartview.h"
#include "widgets/dpeqdrawview.h"
#include "widgets/fieldcommit.h"
#include "widgets/peqviewconnections.h"
#include "widgets/peqviewpresets.h"

#include "ui_equalizerview.h"

#include <QEvent>
#include <QSignalBlocker>
#include <QStyledItemDelegate>

using EqValueCodes::Block;

namespace {

constexpr int parametricBands = 15;
// The caption above the curve, as wide as its form allows it to be.
constexpr int titleMinimumWidth = 60;
constexpr int titleMaximumWidth = 150;
constexpr int dynamicBands = ModelLimits::deqBands;

const QLatin1String selectedCurveSheet(
    "QToolButton{background-color: rgb(0, 134, 224);color: rgb(255, 255, 255);border-radius:3px;border:0px;}");
const QLatin1String otherCurveSheet(
    "QToolButton{background-color: rgb(67, 67, 67);color: rgb(255, 255, 255);border-radius:3px;border:0px;}");

// Bands of a block that a message or a curve may address: within the block's
// count and the array's length.
int bandLimit(const EqBlock &block, int arrayBands)
{
    // A count larger than the array is cut to its length and a negative one means no bands: with
    // 15 slots, a count of 31 gives 15 and -1 gives 0.
    return qBound(0, block.bandCount, arrayBands);
}

bool isBand(int band, const EqBlock &block, int arrayBands)
{
    return band >= 0 && band < bandLimit(block, arrayBands);
}

// Hides a widget but keeps its room in the row, or shows it.
void showKept(QWidget *w, bool shown)
{
    // The size policy is changed before the widget is hidden, so the layout keeps its room and the
    // neighbours stay where they are. The flag may stay set afterwards, as it has no effect on a
    // visible widget.
    if (!shown) {
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
    }
    w->setVisible(shown);
}

int clampedHertz(uint hertz)
{
    // The upper end is tested while the value is still unsigned: a number too large for int would
    // turn negative in the cast before the clamp saw it.
    return hertz > unsigned(ControlRanges::frequency.max) ? ControlRanges::frequency.max
                                                          : AllData::clampFrequency(int(hertz));
}

} // namespace

EqualizerView::EqualizerView(QWidget *parent) : QWidget(parent), ui(new Ui::EqualizerView)
{
    // setupUi() also connects the slots named on_object_signal to the form's widgets by name.
    // Renaming a widget or such a slot breaks the link without a compile error.
    ui->setupUi(this);
    ui->stackedWidget->setMinimumHeight(CurveRoom::leastPlotHeight);
    m_chartBlock.count = 0;
    initCurves();
    connectCurves();
    retranslate();
    watchValueFields(this);
}

EqualizerView::~EqualizerView()
{
    dropUnfinishedEdits(this);
    // This frees the struct of pointers, not the widgets: they are children of the view and go
    // later, in the QWidget destructor. No slot that reads ui may run after this line.
    delete ui;
}

CrossoverTypes::Shape EqualizerView::crossoverShape(int index)
{
    return CrossoverTypes::shape(index);
}

Chartview *EqualizerView::graphicChart() const
{
    return ui->chartview;
}

DPeqDrawView *EqualizerView::dynamicCurve() const
{
    return ui->Deqview;
}

DPeqDrawView *EqualizerView::parametricCurve() const
{
    return ui->PEQ;
}

void EqualizerView::initCurves()
{
    // The flag is up before the boxes are filled, so the signal blockers below are what keeps the
    // fill away from the type slots: addItems() on an empty box selects entry 0 and would signal
    // it.
    m_ready = true;
    m_crossoverNames = CrossoverTypes::names();
    for (QComboBox *box : {ui->comboBox_HP, ui->comboBox_LP}) {
        // Filling the boxes is not a choice of the user.
        const QSignalBlocker blocker(box);
        // The style sheet's item height and the 0 x 0 size hints of the
        // hidden entries need a styled delegate.
        box->setItemDelegate(new QStyledItemDelegate(box));
        box->addItems(m_crossoverNames);
        for (int k = 0; k < m_crossoverNames.size(); ++k) {
            // Hidden entries stay in the box with no size, because the entry's index is the stored
            // type code. Removing one would shift the codes of those after it.
            if (CrossoverTypes::isHidden(k))
                box->setItemData(k, QSize(0, 0), Qt::SizeHintRole);
        }
    }
    for (int k = 0; k < EqChannelStyle::channelCount; ++k)
        m_channelColours << EqChannelStyle::colour(k);
    PeqViewPresets::applyDynamic(*ui->Deqview);
    PeqViewPresets::applyParametric(*ui->PEQ);
}

void EqualizerView::connectCurves()
{
    PeqViewConnections::connectBandEdits(ui->Deqview, this);
    PeqViewConnections::connectBandEdits(ui->PEQ, this);
    PeqViewConnections::connectCutEdits(ui->PEQ, this);
}

void EqualizerView::retranslate()
{
    showTitle();
    ui->ToolBtn_Bypass->setText(QCoreApplication::translate("QLabel", "EQ BYPASS"));
    ui->ToolBtn_Reset->setText(QCoreApplication::translate("QLabel", "EQ RESET"));
    ui->ToolBtn_EQpass->setText(QCoreApplication::translate("QLabel", "EQ Curve"));
    ui->ToolBtn_PH->setText(QCoreApplication::translate("QLabel", "Phase Curve"));
    // A part this mode hides keeps its place in the row, and its captions
    // in the new language change that place: the row learns it now, not
    // when the part is shown again.
    for (QWidget *kept : {ui->a1, ui->a2, ui->a3, ui->a4, ui->a6, ui->a7, ui->a8})
        kept->updateGeometry();
}

void EqualizerView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void EqualizerView::setEqMode(int mode)
{
    // Just the caption changes here. The curve page, the tool row and the loaded data follow with
    // the next setChannel().
    m_mode = mode;
    showTitle();
}

void EqualizerView::showTitle()
{
    ui->label_CH->setText(m_mode == EqHostModes::ParametricOutput
                              ? QCoreApplication::translate("QLabel", "OUTPUT Garphics EQ")
                              : QCoreApplication::translate("QLabel", "INPUT Garphics EQ"));
    fitCaptionWidth(ui->label_CH, titleMinimumWidth, titleMaximumWidth);
}

int EqualizerView::recordIndex() const
{
    // The result is -1 when the index is negative or lies at the generator or beyond. Callers stop
    // on it before they read or edit a record.
    const int index = typeNumToChannel(m_channel);
    return index >= 0 && index < ChannelIndex::generator ? index : -1;
}

void EqualizerView::setChannel(TypeNumCH channel)
{
    m_channel = channel;
    setFrameColour();
    updateButtonsForMode();
    const int index = recordIndex();
    ui->stackedWidget->setCurrentIndex(EqHostModes::curvePage(m_mode));
    // Frame, tool row and page have followed the channel by now; without a record the curve keeps
    // the data it had.
    if (index < 0)
        return;
    if (m_mode == EqHostModes::Graphic)
        loadGraphic(index);
    else if (m_mode == EqHostModes::Dynamic)
        loadDynamic(index);
    else if (EqHostModes::isParametric(m_mode))
        loadParametric(index);
}

void EqualizerView::setFrameColour()
{
    // The panel's form holds the frame's rule of every channel: a sheet of
    // its own would polish every widget below it again.
    const int k = EqChannelStyle::colourIndex(m_channel);
    if (k < 0 || k >= m_channelColours.size())
        return;
    EqChannelStyle::showFrameColour(ui->Equalizer_widget, k);
}

void EqualizerView::updateButtonsForMode()
{
    const EqHostModes::ToolRow row = EqHostModes::toolRow(m_mode);
    for (QWidget *w : {ui->a1, ui->a2, ui->a3, ui->a4})
        showKept(w, row.crossover);
    showKept(ui->a8, row.curveChoice);
    ui->ToolBtn_PH->setVisible(row.phaseButton);
    showKept(ui->a6, row.bypassReset);
    showKept(ui->a7, row.bypassReset);
    ui->a5_2->setVisible(true);
}

void EqualizerView::loadGraphic(int index)
{
    EqBlock geq;
    quint8 hpType = 0;
    quint8 lpType = 0;
    // The crossover types come from the parametric block of the same record, so both blocks are
    // read in one visit and the drawing below works on the copies.
    RecordAccess::readRecord(index, [&](const ChannelRecord &r) {
        geq = r.geq;
        hpType = r.peq.hpType;
        lpType = r.peq.lpType;
    });
    Chartview *chart = ui->chartview;
    // The crossover is not dragged on this page: its handles are hidden and the cuts are parked at
    // 20 and 20000 Hz, the ends of the frequency range.
    chart->hpHandleShown = false;
    chart->lpHandleShown = false;
    m_chartBlock.cutL = 20.0;
    m_chartBlock.cutH = 20000.0;
    m_chartBlock.typeH = 0;
    m_chartBlock.typeL = 0;
    // m_chartBlock is reused from channel to channel, so slots past the count still hold values of
    // an earlier one; the count tells which are valid.
    m_chartBlock.count = bandLimit(geq, chartMaxBands);
    for (int j = 0; j < m_chartBlock.count; ++j) {
        m_chartBlock.freq[j] = float(geq.freq[j]);
        m_chartBlock.gain[j] = EqValueCodes::gainDb(Block::Graphic, EqShown::graphicGain(geq.gain[j]));
        m_chartBlock.q[j] = EqValueCodes::qValue(geq.q[j]);
        m_chartBlock.type[j] = geq.type[j];
    }
    for (int j = 0; j < dynamicBands; ++j)
        chart->setDEQPass(true, j);
    chart->setHLPType(0, hpType, 1);
    chart->setHLPType(1, lpType, 1);
    chart->setTracer(false);
    chart->setCandrag(false);
    chart->setGainrange(20, -20);
    chart->setEQPass(geq.bypass != 0);
    chart->setRedrawEnabled(false);
    chart->setParams(m_chartBlock);
    chart->setRedrawEnabled(true);
    // The button reads the other way round from the stored byte: checked means the equalizer is at
    // work, bypass 0. setChecked() does not emit clicked(), so showing the state sends nothing.
    ui->ToolBtn_Bypass->setChecked(geq.bypass == 0);
}

void EqualizerView::loadDynamicBand(const EqBlock &deq, const quint8 (&dynamics)[5][5], int band)
{
    // The band as the page shows it: a mode the box does not list shows
    // its nearer end, as the box does.
    const int mode = EqShown::dynamics(dynamics[band]).mode;
    const EqShown::Band shown = EqShown::dynamic(deq, band);
    DPeqDrawView *view = ui->Deqview;
    // Each band keeps the range of its own mode: a cut band may not be
    // dragged above 0 dB, a boost band not below.
    if (EqValueCodes::isCutMode(mode))
        view->setBandGainRange(0, -20, band);
    else
        view->setBandGainRange(20, 0, band);
    view->setCurrentBand(band);
    view->setGQF(band, EqValueCodes::dynamicPointGain(mode, shown.gain), EqValueCodes::qValue(shown.q),
                 float(shown.freq), shown.type, shown.bypass, 0);
}

void EqualizerView::loadDynamic(int index)
{
    EqBlock deq;
    quint8 dynamics[5][5];
    RecordAccess::readRecord(index, [&](const ChannelRecord &r) {
        deq = r.deq;
        // The five by five array lies in one run of 25 bytes, so a single copy takes it whole. The
        // first index is the band, the second a DeqParam.
        std::copy(&r.deqDynamics[0][0], &r.deqDynamics[0][0] + 25, &dynamics[0][0]);
    });
    DPeqDrawView *view = ui->Deqview;
    view->setRedrawEnabled(false);
    view->setHcut(20000, 1, 0, 127, 0);
    view->setLcut(200, 1, 1, 127, 0);
    view->setBandCount(dynamicBands, 0);
    for (int j = 0; j < dynamicBands; ++j)
        loadDynamicBand(deq, dynamics, j);
    view->setRedrawEnabled(true);
}

void EqualizerView::loadParametricBand(const EqBlock &peq, int band)
{
    const EqShown::Band shown = EqShown::parametric(peq, band);
    DPeqDrawView *view = ui->PEQ;
    view->setCurrentBand(band);
    view->setGQF(band, EqValueCodes::gainDb(Block::Parametric, shown.gain), EqValueCodes::qValue(shown.q),
                 float(shown.freq), shown.type, shown.bypass, 0);
}

// The crossover as its box and field show the stored type and frequency.
void EqualizerView::setCut(Side side, int storedFreq, int storedType)
{
    // Both values go through the same ranges as the box and the field, so a stored code outside
    // its range draws the filter those controls show.
    const int freq = EqShown::frequency(storedFreq);
    const int type = EqShown::crossoverType(storedType);
    const CrossoverTypes::Shape shape = crossoverShape(type);
    const int bypass = CrossoverTypes::isBypassed(type) ? 1 : 0;
    // A high pass removes the low end, so it is the curve's L cut, and the low pass is its H cut.
    // onsetLcut() and onsetHcut() pair them the same way.
    if (side == Side::HighPass)
        ui->PEQ->setLcut(float(freq), shape.family, shape.slope, bypass, 0);
    else
        ui->PEQ->setHcut(float(freq), shape.family, shape.slope, bypass, 0);
}

void EqualizerView::loadParametric(int index)
{
    const EqBlock peq = RecordAccess::read(index, &ChannelRecord::peq);
    DPeqDrawView *view = ui->PEQ;
    // Redrawing is held until the cuts, the bands and the fields are set, so the curve is not
    // drawn with parts of two channels.
    view->setRedrawEnabled(false);
    setCut(Side::HighPass, peq.hpFreq, peq.hpType);
    setCut(Side::LowPass, peq.lpFreq, peq.lpType);
    // All fifteen bands are loaded whatever the block's count says; the count comes in later, when
    // isBand() checks a drag or a message.
    for (int j = 0; j < parametricBands; ++j)
        loadParametricBand(peq, j);
    ui->ToolBtn_Bypass->setChecked(peq.bypass == 0);
    // Showing the channel's crossover is no edit of it.
    const bool wasReady = m_ready;
    m_ready = false;
    // setCurrentIndex() emits its signal inside the call. With m_ready up, the type slot would
    // write the record and send a message for a channel that is merely being shown.
    ui->comboBox_HP->setCurrentIndex(EqShown::crossoverType(peq.hpType));
    ui->comboBox_LP->setCurrentIndex(EqShown::crossoverType(peq.lpType));
    showHpFreq(peq.hpFreq);
    showLpFreq(peq.lpFreq);
    // The earlier value is put back instead of true, so a caller that had lowered the flag finds
    // it still lowered.
    m_ready = wasReady;
    view->setRedrawEnabled(true);
}

void EqualizerView::showHpFreq(int hertz)
{
    // setText() also clears the field's modified flag, which is how onCutFrequencyTyped() tells a
    // filled field from a typed one.
    ui->lineEdit_HF->setText(EqValueCodes::hertzText(EqShown::frequency(hertz)));
}

void EqualizerView::showLpFreq(int hertz)
{
    ui->lineEdit_LF->setText(EqValueCodes::hertzText(EqShown::frequency(hertz)));
}

// ---- crossover edits ---------------------------------------------------------

void EqualizerView::on_comboBox_HP_currentIndexChanged(int index)
{
    if (m_ready)
        onCutTypeChosen(Side::HighPass, index);
}

void EqualizerView::on_comboBox_LP_currentIndexChanged(int index)
{
    if (m_ready)
        onCutTypeChosen(Side::LowPass, index);
}

void EqualizerView::onCutTypeChosen(Side side, int index)
{
    const int i = recordIndex();
    if (i < 0 || index < 0 || !EqHostModes::isParametric(m_mode))
        return;
    int freq = 0;
    RecordAccess::edit(i, &ChannelRecord::peq, [&](EqBlock &peq) {
        (side == Side::HighPass ? peq.hpType : peq.lpType) = quint8(index);
        // The type box does not know the frequency, so it is fetched in the same edit: setCut()
        // needs both to draw the filter.
        freq = side == Side::HighPass ? peq.hpFreq : peq.lpFreq;
    });
    ui->PEQ->setRedrawEnabled(false);
    setCut(side, freq, index);
    ui->PEQ->setRedrawEnabled(true);
    sendEdit(side == Side::HighPass ? CMD_HP_TYPE : CMD_LP_TYPE, -1);
}

void EqualizerView::on_lineEdit_HF_editingFinished()
{
    onCutFrequencyTyped(Side::HighPass);
}

void EqualizerView::on_lineEdit_LF_editingFinished()
{
    onCutFrequencyTyped(Side::LowPass);
}

void EqualizerView::onCutFrequencyTyped(Side side)
{
    QLineEdit *edit = side == Side::HighPass ? ui->lineEdit_HF : ui->lineEdit_LF;
    const int i = recordIndex();
    // editingFinished() also comes when the field merely loses focus, so an unmodified field is
    // passed over. m_editing turns away a second call that arrives while the first is still at
    // work.
    if (!m_ready || m_editing || i < 0 || !EqHostModes::isParametric(m_mode) || !edit->isModified())
        return;
    m_editing = true;
    const std::optional<int> typed = TypedValues::frequency(edit->text());
    int freq = 0;
    int type = 0;
    bool changed = false;
    RecordAccess::edit(i, &ChannelRecord::peq, [&](EqBlock &peq) {
        int &stored = side == Side::HighPass ? peq.hpFreq : peq.lpFreq;
        changed = TypedValues::store(stored, typed, ControlRanges::frequency);
        // The held frequency is taken whether or not store() changed it. The field is then
        // rewritten from it, so text that was not accepted as typed gives way to the value in the
        // record.
        freq = stored;
        type = side == Side::HighPass ? peq.hpType : peq.lpType;
    });
    m_ready = false;
    if (side == Side::HighPass)
        showHpFreq(freq);
    else
        showLpFreq(freq);
    m_ready = true;
    // The frequency held already is no edit: sent, the controller would copy
    // it onto a linked channel's group.
    if (changed) {
        setCut(side, freq, type);
        if (side == Side::HighPass)
            sendEdit(CMD_HP_FREQ, 100);
        else
            sendEdit(CMD_LP_FREQ, 200);
    }
    m_editing = false;
}

void EqualizerView::onsetLcut(uint F)
{
    onCutDragged(Side::HighPass, F);
}

void EqualizerView::onsetHcut(uint F)
{
    onCutDragged(Side::LowPass, F);
}

void EqualizerView::onCutDragged(Side side, uint F)
{
    const int i = recordIndex();
    if (i < 0 || !EqHostModes::isParametric(m_mode))
        return;
    // The curve reports an unsigned frequency, which is brought into the control's range before it
    // is stored; the record and the field therefore get the same number.
    const int freq = clampedHertz(F);
    RecordAccess::edit(i, &ChannelRecord::peq, [&](EqBlock &peq) {
        (side == Side::HighPass ? peq.hpFreq : peq.lpFreq) = freq;
    });
    // The drag comes from the curve itself, so only the text field has to follow before the
    // messages go out.
    if (side == Side::HighPass) {
        showHpFreq(freq);
        sendEdit(CMD_HP_TYPE, -1);
        sendEdit(CMD_HP_FREQ, 100);
    } else {
        showLpFreq(freq);
        sendEdit(CMD_LP_TYPE, -1);
        sendEdit(CMD_LP_FREQ, 200);
    }
}

// ---- band drags --------------------------------------------------------------

void EqualizerView::onGQF(int num, float G, float Q, uint F)
{
    const int i = recordIndex();
    // The graphic chart has no part in these drags, so its mode is turned away before a block is
    // chosen below.
    if (i < 0 || !(m_mode == EqHostModes::Dynamic || EqHostModes::isParametric(m_mode)))
        return;
    const bool dynamic = m_mode == EqHostModes::Dynamic;
    m_ready = false;
    bool inBlock = false;
    bool changed = false;
    RecordAccess::edit(i, [&](ChannelRecord &r) {
        EqBlock &block = dynamic ? r.deq : r.peq;
        inBlock = isBand(num, block, dynamic ? dynamicBands : parametricBands);
        if (inBlock) {
            // Measured against the band the curve shows: a press that moves
            // nothing leaves the stored codes as they are.
            const EqShown::Band shown = dynamic ? EqShown::dynamic(block, num) : EqShown::parametric(block, num);
            const qint32 freq = clampedHertz(F);
            const quint8 q = quint8(qToIndex(Q));
            qint16 gain = 0;
            if (dynamic) {
                // The mode chooses the conversion from dB to code, and it is taken as the page
                // shows it, the same mode loadDynamicBand() used for the band's drag range.
                const int mode = EqShown::dynamics(r.deqDynamics[num]).mode;
                gain = qint16(EqValueCodes::isCutMode(mode) ? EqValueCodes::cutGainCode(G) : EqValueCodes::gainCode(G));
            } else {
                // An all-pass band shifts phase and leaves the level alone, so its gain stays at
                // the zero code however far the point is dragged up or down.
                gain = EqValueCodes::isAllPass(shown.type) ? qint16(EqValueCodes::zeroGain)
                                                           : qint16(EqValueCodes::gainCode(G));
            }
            // For example, a stored parametric gain of 650 is shown as 600. If the press gives 600
            // again, with Q and frequency equal too, nothing has changed and the record keeps 650.
            changed = shown.freq != freq || shown.q != q || shown.gain != gain;
            if (changed) {
                block.freq[num] = freq;
                block.q[num] = q;
                block.gain[num] = gain;
            }
        }
    });
    if (inBlock) {
        // The point is set again from the record even when nothing changed. It thus settles on a
        // value the codes can express, and a dragged all-pass point returns to zero gain.
        showStoredBand(i, num, dynamic);
        if (dynamic)
            emit selectDEQ(num);
        // A press that moves nothing only selects the band.
        if (changed)
            sendEdit(dynamic ? DeqCommands::bandDragged : CMD_PEQ, num);
    }
    m_ready = true;
}

void EqualizerView::showStoredBand(int record, int band, bool dynamic)
{
    EqShown::Band shown;
    int mode = 0;
    RecordAccess::readRecord(record, [&](const ChannelRecord &r) {
        shown = dynamic ? EqShown::dynamic(r.deq, band) : EqShown::parametric(r.peq, band);
        // A parametric band number runs up to 14, past the rows of the dynamics, so the index is
        // held to the last row: band 9 reads that row too. The mode found there goes unused for a
        // parametric band.
        mode = EqShown::dynamics(r.deqDynamics[qBound(0, band, dynamicBands - 1)]).mode;
    });
    const float gain = dynamic ? EqValueCodes::dynamicPointGain(mode, shown.gain)
                               : EqValueCodes::gainDb(Block::Parametric, shown.gain);
    (dynamic ? ui->Deqview : ui->PEQ)
        ->setGQF(band, gain, EqValueCodes::qValue(shown.q), float(shown.freq), shown.type, shown.bypass, 0);
}

// ---- bypass, reset, magnitude and phase ---------------------------------------

void EqualizerView::on_ToolBtn_Bypass_clicked(bool checked)
{
    const int i = recordIndex();
    if (!m_ready || i < 0)
        return;
    // A checked button means the equalizer is at work, so the byte written is its opposite,
    // matching how the load functions set the button.
    const quint8 pass = checked ? 0 : 1;
    int command = 0;
    RecordAccess::edit(i, [&](ChannelRecord &r) {
        if (EqHostModes::isParametric(m_mode)) {
            r.peq.bypass = pass;
            command = CMD_EQ_BYPASS;
        } else if (m_mode == EqHostModes::Graphic) {
            r.geq.bypass = pass;
            command = CMD_GEQ_BYPASS;
        }
    });
    // The dynamic mode sets no command above: its record stays as it was and no message is sent.
    if (command == 0)
        return;
    ui->chartview->setPass(pass != 0);
    sendEdit(command, -1);
}

void EqualizerView::resetBands()
{
    const int i = recordIndex();
    if (i < 0)
        return;
    RecordAccess::edit(i, [this](ChannelRecord &r) {
        if (m_mode == EqHostModes::Graphic)
            EqBandReset::resetGraphic(r.geq);
        else if (EqHostModes::isParametric(m_mode))
            EqBandReset::resetParametric(r.peq);
    });
}

void EqualizerView::on_ToolBtn_Reset_clicked()
{
    if (recordIndex() < 0 || m_mode == EqHostModes::Dynamic)
        return;
    resetBands();
    // Loading the channel again brings the curve and the controls in line with the reset record
    // before the message goes out.
    setChannel(m_channel);
    sendEdit(m_mode == EqHostModes::Graphic ? CMD_WRITE_GEQ : CMD_WRITE_PEQ, -1);
}

void EqualizerView::on_ToolBtn_PH_clicked()
{
    ui->PEQ->setRedrawEnabled(false);
    // Each of the two handlers restyles both buttons, so that just the chosen one looks selected.
    ui->ToolBtn_EQpass->setStyleSheet(otherCurveSheet);
    ui->ToolBtn_PH->setStyleSheet(selectedCurveSheet);
    ui->PEQ->setPhaseMode(true);
    ui->PEQ->setRedrawEnabled(true);
}

void EqualizerView::on_ToolBtn_EQpass_clicked()
{
    ui->PEQ->setRedrawEnabled(false);
    ui->ToolBtn_PH->setStyleSheet(otherCurveSheet);
    ui->ToolBtn_EQpass->setStyleSheet(selectedCurveSheet);
    ui->PEQ->setPhaseMode(false);
    ui->PEQ->setRedrawEnabled(true);
}

// ---- following the pages -------------------------------------------------------

void EqualizerView::onMessageHandle(const QString &send, const MessageCtl &msg)
{
    Q_UNUSED(send)
    if (msg.channel != m_channel)
        return;
    const int i = recordIndex();
    // For the band commands the value is a band number. It comes from outside, so it is checked
    // against the block before it is used as an index.
    const int b = msg.value;
    switch (msg.command) {
    case CMD_GEQ_BAND: {
        if (m_mode != EqHostModes::Graphic)
            return;
        EqBlock geq;
        if (i >= 0) {
            geq = RecordAccess::read(i, &ChannelRecord::geq);
        }
        if (i >= 0 && isBand(b, geq, chartMaxBands)) {
            // The selection moves only when the message names another band than the chart's
            // current one; the gain is set either way.
            if (ui->chartview->pEQ_N_Value() != b)
                ui->chartview->redrawWithSelection(b);
            ui->chartview->setvalue_G(b, EqValueCodes::gainDb(Block::Graphic, EqShown::graphicGain(geq.gain[b])));
        }
        break;
    }
    case DeqCommands::bandGain:
    case DeqCommands::bandQ:
    case DeqCommands::bandFreq:
    case CMD_DEQ_TYPE:
    case CMD_DEQ_MODE: {
        if (m_mode != EqHostModes::Dynamic)
            return;
        EqBlock deq;
        quint8 dynamics[5][5] = {};
        if (i >= 0) {
            RecordAccess::readRecord(i, [&](const ChannelRecord &r) {
                deq = r.deq;
                std::copy(&r.deqDynamics[0][0], &r.deqDynamics[0][0] + 25, &dynamics[0][0]);
            });
        }
        // Whichever setting the message names, the whole band is loaded again: a new mode changes
        // the drag range and how the gain is drawn, not one value alone.
        if (i >= 0 && isBand(b, deq, dynamicBands))
            loadDynamicBand(deq, dynamics, b);
        break;
    }
    case CMD_DEQ_BYPASS: {
        if (m_mode != EqHostModes::Dynamic)
            return;
        setChannel(msg.channel);
        // setChannel() has just gone through the bands and called setCurrentBand() for each,
        // ending on the last, so the band of the message is selected afterwards.
        if (b >= 0 && b < dynamicBands)
            ui->Deqview->setCurrentBand(b);
        break;
    }
    case CMD_PEQ_GAIN:
    case CMD_PEQ_FREQ:
    case CMD_PEQ_Q:
    case CMD_PEQ_TYPE: {
        if (!EqHostModes::isParametric(m_mode))
            return;
        EqBlock peq;
        if (i >= 0) {
            peq = RecordAccess::read(i, &ChannelRecord::peq);
        }
        if (i >= 0 && isBand(b, peq, parametricBands))
            loadParametricBand(peq, b);
        break;
    }
    default:
        break;
    }
    m_ready = true;
}

void EqualizerView::onSetDEQ_Gain()
{
    const int i = recordIndex();
    if (i < 0)
        return;
    qint16 meter[dynamicBands];
    RecordAccess::readRecord(i, [&meter](const ChannelRecord &r) {
        // The copy is as long as the record's deqMeter, not as the local array, so meter must have
        // at least that many entries.
        std::copy(std::begin(r.deqMeter), std::end(r.deqMeter), meter);
    });
    float gains[dynamicBands];
    for (int k = 0; k < dynamicBands; ++k)
        gains[k] = EqValueCodes::gainDb(Block::Dynamic, meter[k]);
    ui->Deqview->setDeqGains(dynamicBands, gains);
}

void EqualizerView::onDot_ButtonObj(int band)
{
    emit DotChange(band);
}

void EqualizerView::sendEdit(int command, int value)
{
    // The message carries the command, the channel and a number, such as the band, but not the new
    // setting. A receiver has to look that up in the record, so callers write the record before
    // they call this.
    MessageCtl msg;
    msg.command = quint16(command);
    msg.channel = m_channel;
    msg.value = value;
    qCDebug(lcEqPages) << "EqualizerView" << EqHostModes::messageKey(m_mode) << command << m_channel.type
                       << m_channel.number << value;
    emit sigDataChange(EqHostModes::messageKey(m_mode), msg);
}

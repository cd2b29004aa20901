/*
 * Edits one output's FIR filter in its channel record and passes changes on as messages. Controls
 * write into the record's FIR block first and then emit sigDataChange, whose value names the
 * changed field, so a receiver has to look up the number in the record. setChannel loads the
 * widgets with m_ready false, which keeps their slots from storing what is being shown. Imported
 * coefficients wait in a staging area until Write moves them into the record. Write and export
 * finish asynchronously: their state sits in m_write and m_export until onWriteReport,
 * onLinkClosed or onFirSaveResult closes them.
 */
#include "pages/fir/firview.h"

#include "ui_firview.h"

#include "core/alldata.h"
#include "core/commandids.h"
#include "core/fircoefficientwrites.h"
#include "core/firimportstaging.h"
#include "core/firparamsfile.h"
#include "core/recordaccess.h"
#include "core/regularfile.h"
#include "core/reporttickets.h"
#include "dsp/fircoefficienttext.h"
#include "pages/fir/firentries.h"
#include "pages/pageslogging.h"
#include "widgets/controlrange.h"
#include "widgets/fieldcommit.h"
#include "widgets/filedialogs.h"
#include "widgets/messageboxes.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QEvent>
#include <QListView>
#include <QMetaMethod>
#include <QSaveFile>

#include <functional>

namespace {

constexpr int floorAnnounce = 90;
constexpr int coefficientsRead = 0xD4;  // read request for the coefficient table
constexpr int parameterPage = 0;
constexpr int coefficientPage = 1;
const QString defaultPath = QStringLiteral("data");
const QString firSuffix = QStringLiteral(".fir");

// The number shown is one less than the coefficient count: 513 coefficients give "Taps = 512". An
// empty table gives 0 instead of -1.
QString tapsText(int coefCount)
{
    return QCoreApplication::translate("QLabel", "Taps = %1").arg(qMax(0, coefCount - 1));
}

// The box of a coefficient file refused: "Data Error!", and the line that
// holds no value for sure where one does, or the index column.
QString coefficientRefusal(const FirCoefficientText::Result &parsed)
{
    using FirCoefficientText::Status;
    QString text = QCoreApplication::translate("QLabel", "Data Error!");
    const int line = parsed.line + 1;
    if (parsed.status == Status::UnsureComma)
        text += QLatin1Char('\n')
              + QCoreApplication::translate("FirView", "Line %1: its comma may be a decimal comma or a column separator.")
                    .arg(line);
    else if (parsed.status == Status::NotANumber || parsed.status == Status::OutOfRange)
        text += QLatin1Char('\n') + QCoreApplication::translate("FirView", "Line %1 holds no coefficient.").arg(line);
    else if (parsed.status == Status::ThousandsMark && parsed.thousands == ',')
        text += QLatin1Char('\n')
              + QCoreApplication::translate("FirView", "Line %1: its comma may be a decimal comma or a thousands mark.")
                    .arg(line);
    else if (parsed.status == Status::ThousandsMark && parsed.thousands == '.')
        text += QLatin1Char('\n')
              + QCoreApplication::translate("FirView", "Line %1: its point may be a decimal point or a thousands mark.")
                    .arg(line);
    else if (parsed.status == Status::ThousandsMark && parsed.thousands == '\'')
        text += QLatin1Char('\n')
              + QCoreApplication::translate("FirView", "Line %1: its apostrophe may be a thousands mark.").arg(line);
    else if (parsed.status == Status::ThousandsMark)
        text += QLatin1Char('\n')
              + QCoreApplication::translate("FirView", "Line %1: its space may be a thousands mark.").arg(line);
    else if (parsed.status == Status::IndexColumn)
        text += QLatin1Char('\n')
              + QCoreApplication::translate("FirView", "The first column counts the lines: it holds no coefficients.");
    return text;
}

// The export's base: the chosen path without ".fir" (any case).
QString exportBase(const QString &chosen)
{
    // "fx.fir" and "FX.FIR" become "fx" and "FX", while "fx" comes back unchanged. The export
    // compares the result with its input to learn whether the suffix was there.
    if (chosen.endsWith(firSuffix, Qt::CaseInsensitive))
        return chosen.left(chosen.size() - firSuffix.size());
    return chosen;
}

// What the page shows of the record's FIR block, copied under the lock.
struct FirFields : FirEntries::Shown
{
    int coefCount = 0;
};

// The record the page edits: the channel's own, or the unused sink record
// for an address outside the table.
int recordOf(TypeNumCH channel)
{
    const int i = typeNumToChannel(channel);
    return i < ChannelIndex::tableSize ? i : ChannelIndex::sink;
}

// The copy is made in one read, so mode, frequencies and count belong to the same state of the
// record. FirEntries::shown fills the base part through the cast, and the count is added beside
// it.
FirFields readFields(int record)
{
    return RecordAccess::read(record, &ChannelRecord::fir, [](const FirBlock &fir) {
        FirFields f;
        static_cast<FirEntries::Shown &>(f) = FirEntries::shown(fir);
        f.coefCount = fir.coefCount;
        return f;
    });
}

// change(FirBlock &) on the FIR block of the page's record.
void editFir(TypeNumCH channel, const std::function<void(FirBlock &)> &change)
{
    RecordAccess::edit(recordOf(channel), &ChannelRecord::fir, change);
}

// The right-hand field has two meanings. Up to HighPass it stands for lowFreq, the single corner
// of those types; for the band types it is the upper edge, highFreq. With lowFreq 100 and highFreq
// 5000 it shows 100 for LowPass and 5000 for BandPass. The slots that store this field choose by
// the same boundary and must change together with it.
int cutoffOf(const FirFields &f)
{
    return f.mode < FirView::BandPass ? f.lowFreq : f.highFreq;
}

// Clears a flag when a commit ends, however it ends.
struct CommitScope
{
    // A reference to m_committing. The scope is created after beginCommit has returned true;
    // created before that, a refused nested call would clear the flag of the commit still running.
    bool &flag;
    ~CommitScope() { flag = false; }
};

} // namespace

FirView::FirView(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::FirView)
{
    // setupUi also connects the slots named on_<object>_<signal>, which is why no connect call for
    // them appears here. Renaming a widget in the form or such a slot breaks the connection
    // without a compile error. Signals raised while the form is being filled find m_ready still
    // false.
    ui->setupUi(this);
    applyFirLimits();
    // Item heights from the style sheet need a plain list view.
    for (QComboBox *combo : {ui->comboBox_Taps, ui->comboBox_Att, ui->comboBox_Window_Type})
        combo->setView(new QListView(combo));
    // Counted after applyFirLimits has added its entries, because showTaps treats whatever lies
    // beyond this count as a temporary item and removes it.
    m_tapsItems = ui->comboBox_Taps->count();

    m_typeGroup = new QButtonGroup(this);
    m_typeGroup->setExclusive(true);
    // The button ids are the mode codes stored in the record, so a click hands its mode straight
    // to onfilTypeBtnClicked, and setChannel finds the button by the stored code.
    m_typeGroup->addButton(ui->toolButton_bypass, Bypass);
    m_typeGroup->addButton(ui->toolButton_Low, LowPass);
    m_typeGroup->addButton(ui->toolButton_High, HighPass);
    m_typeGroup->addButton(ui->toolButton_Pass, BandPass);
    m_typeGroup->addButton(ui->toolButton_Stop, BandStop);
    m_typeGroup->addButton(ui->toolButton_EX_FIR, External);
    connect(m_typeGroup, &QButtonGroup::idClicked, this, &FirView::onfilTypeBtnClicked);

    ui->toolButton_bypass->setChecked(true);
    applyTypeLayout(Bypass);
    ui->stackedWidget->setCurrentIndex(parameterPage);
    m_ready = true;
    watchValueFields(this);
}

// The taps box and the frequency sliders offer what the page sets; a value
// beyond them (from the device or a parameter file) is shown as an item of
// its own (taps) or at the nearer end (frequencies). The window list's
// entries are the codes 0 to lastWindow.
void FirView::applyFirLimits()
{
    {
        // The first item added to an empty combo box makes it current and would emit
        // currentIndexChanged.
        const QSignalBlocker quiet(ui->comboBox_Taps);
        for (int taps = FirLimits::minTaps; taps <= FirLimits::maxTaps; taps += FirLimits::tapsStep)
            ui->comboBox_Taps->addItem(QString::number(taps));
    }
    const ControlRanges::Range frequencies{FirLimits::minFrequency, FirLimits::maxFrequency};
    applyRange(ui->horizontalSlider_start, frequencies);
    applyRange(ui->horizontalSlider_cutoff, frequencies);
    Q_ASSERT(ui->comboBox_Window_Type->count() == FirLimits::lastWindow + 1);
}

FirView::~FirView()
{
    dropUnfinishedEdits(this);
}

int FirView::outputNumber() const
{
    // The result indexes the import staging, so both the type and the number are checked. Callers
    // take -1 as "no output" and then neither stage nor write coefficients.
    if (m_channel.type != ChannelIndex::typeOutput || m_channel.number >= ModelLimits::outputs)
        return -1;
    return m_channel.number;
}

quint8 FirView::storedMode() const
{
    return RecordAccess::read(recordOf(m_channel), &ChannelRecord::fir,
                              [](const FirBlock &fir) { return fir.mode; });
}

// What value means depends on the command: the changed field for CMD_FIR, the block to send for
// CMD_BULK, the ticket for CMD_WRITE_REPORT. The record has to be up to date before the call,
// since a directly connected receiver runs inside the emit.
void FirView::sendEdit(int command, TypeNumCH channel, int value, bool localOnly)
{
    MessageCtl msg;
    msg.command = quint16(command);
    msg.channel = channel;
    msg.value = value;
    msg.channel2 = TypeNumCH{0, 0};
    emit sigDataChange(localOnly ? QStringLiteral("UI_SENDFIR") : QStringLiteral("UI_FIR"), msg);
}

void FirView::applyTypeLayout(int type)
{
    // External has its own page, so the parameter page keeps the layout it last had.
    if (type < Bypass || type > BandStop)
        return;
    const QList<QWidget *> startGroup{ui->label_start, ui->horizontalSlider_start, ui->lineEdit_FLR_Freq_L,
                                      ui->label_FLR_Freq_L};
    const QList<QWidget *> cutoffGroup{ui->label_cutoff, ui->horizontalSlider_cutoff, ui->lineEdit_FLR_Freq_R,
                                       ui->label_FLR_Freq_R};
    const QList<QWidget *> designControls{ui->horizontalSlider_start, ui->horizontalSlider_cutoff,
                                          ui->lineEdit_FLR_Freq_L,    ui->lineEdit_FLR_Freq_R,
                                          ui->lineEdit_Atten,         ui->comboBox_Att,
                                          ui->comboBox_Taps,          ui->comboBox_Window_Type};
    // LowPass is edited through the cutoff group and HighPass through the start group, both
    // storing lowFreq. The band types show both groups, and so does Bypass, with its controls
    // disabled.
    for (QWidget *w : startGroup)
        w->setVisible(type != LowPass);
    for (QWidget *w : cutoffGroup)
        w->setVisible(type != HighPass);
    for (QWidget *w : designControls)
        w->setEnabled(type != Bypass);
}

void FirView::loadFrequencyFields()
{
    // Both fields are filled from one copy. When m_ready is true, moving the start slider runs its
    // slot and writes to the record; the cutoff set afterwards still comes from the values read
    // here.
    const FirFields f = readFields(recordOf(m_channel));
    const int cutoff = cutoffOf(f);
    ui->lineEdit_FLR_Freq_L->setText(QString::number(f.lowFreq));
    ui->horizontalSlider_start->setValue(f.lowFreq);
    ui->lineEdit_FLR_Freq_R->setText(QString::number(cutoff));
    ui->horizontalSlider_cutoff->setValue(cutoff);
}

void FirView::showCoefficientPage(int coefCount)
{
    ui->stackedWidget->setCurrentIndex(coefficientPage);
    ui->toolButton_Export->hide();
    ui->label_tap->setText(tapsText(coefCount));
}

void FirView::showParameterPage()
{
    ui->stackedWidget->setCurrentIndex(parameterPage);
    ui->toolButton_Export->show();
}

// Expects m_ready to be false: removing the current item or selecting another one emits
// currentIndexChanged, whose slot would otherwise store a taps number.
void FirView::showTaps(int taps)
{
    QComboBox *box = ui->comboBox_Taps;
    // Drops the extra item of the channel shown before. If the box has 10 regular items and an
    // eleventh was added for an unusual number, the eleventh goes before the new number is looked
    // up.
    while (box->count() > m_tapsItems)
        box->removeItem(box->count() - 1);
    const QString text = QString::number(taps);
    int index = box->findText(text);
    if (index < 0) {
        box->addItem(text);
        index = box->count() - 1;
    }
    box->setCurrentIndex(index);
}

void FirView::setChannel(TypeNumCH channel)
{
    m_channel = channel;
    // From here to the end the value slots return early, so loading a channel does not write back
    // values a control has clamped. The setText calls below also reset the fields' modified flags,
    // so text typed for the previous channel is not committed to this one.
    m_ready = false;
    m_importShown = false;
    const FirFields f = readFields(recordOf(channel));
    // button() returns null for an id that has no button; the previous one then stays checked.
    if (QAbstractButton *button = m_typeGroup->button(f.mode))
        button->setChecked(true);
    applyTypeLayout(f.mode);
    loadFrequencyFields();
    ui->lineEdit_Atten->setText(QString::number(f.attenuation));
    ui->comboBox_Window_Type->setCurrentIndex(f.window);
    // The floor combo announces a change even now (the response page moves
    // its floor to the same item).
    ui->comboBox_Att->setCurrentText(QString::number(f.plotFloor));
    showTaps(f.taps);
    if (f.mode == External)
        showCoefficientPage(f.coefCount);
    else
        showParameterPage();
    m_ready = true;
}

void FirView::onfilTypeBtnClicked(int num)
{
    const int record = recordOf(m_channel);
    if (num == External) {
        int coefCount = 0;
        // The count is read within the same edit that sets the mode, so the page shows the table
        // size that belongs to that state of the record.
        RecordAccess::edit(record, &ChannelRecord::fir, [&](FirBlock &fir) {
            // A mode beyond the buttons shows as this one: chosen again, it stays.
            if (FirEntries::shownMode(fir.mode) != External)
                fir.mode = quint8(External);
            coefCount = fir.coefCount;
        });
        showCoefficientPage(coefCount);
        // Choosing the type again turns the page back to the record's own table. A Write after
        // this sends that table and leaves a staged import aside.
        m_importShown = false;
        // The device learns the mode on Write; now only its table is asked for.
        sendEdit(CMD_QUERY, m_channel, coefficientsRead, false);
        return;
    }
    if (num < Bypass || num > BandStop)
        return;
    showParameterPage();
    // The mode has to be stored before loadFrequencyFields, because cutoffOf picks the frequency
    // by the stored mode. In the reverse order a change from LowPass to BandPass would still show
    // lowFreq as the cutoff.
    RecordAccess::edit(record, &ChannelRecord::fir, [&](FirBlock &fir) { fir.mode = quint8(num); });
    applyTypeLayout(num);
    loadFrequencyFields();
    sendEdit(CMD_FIR, m_channel, FIR_MODE, true);
}

void FirView::on_horizontalSlider_start_valueChanged(int value)
{
    if (!m_ready)
        return;
    ui->lineEdit_FLR_Freq_L->setText(QString::number(value));
    editFir(m_channel, [&](FirBlock &fir) { fir.lowFreq = value; });
    sendEdit(CMD_FIR, m_channel, FIR_LOW_FREQ, true);
}

void FirView::on_horizontalSlider_cutoff_valueChanged(int value)
{
    if (!m_ready)
        return;
    ui->lineEdit_FLR_Freq_R->setText(QString::number(value));
    // Decided inside the edit, so that the field written and the field announced follow from the
    // same mode. A change of mode in between cannot make the message name the other frequency.
    bool low = false;
    editFir(m_channel, [&](FirBlock &fir) {
        low = FirEntries::shownMode(fir.mode) < BandPass;
        (low ? fir.lowFreq : fir.highFreq) = value;
    });
    sendEdit(CMD_FIR, m_channel, low ? FIR_LOW_FREQ : FIR_HIGH_FREQ, true);
}

bool FirView::beginCommit(QLineEdit *edit)
{
    // Qt emits editingFinished again when focus leaves during a commit, and
    // also when a field is left untouched: only a typed change commits.
    if (m_committing || !edit->isModified())
        return false;
    // Cleared at once, so that a later editingFinished without new typing is ignored. A caller
    // that gets true must create a CommitScope, or m_committing stays set and further commits are
    // refused.
    edit->setModified(false);
    m_committing = true;
    return true;
}

void FirView::on_lineEdit_FLR_Freq_L_editingFinished()
{
    if (!beginCommit(ui->lineEdit_FLR_Freq_L))
        return;
    CommitScope scope{m_committing};
    const std::optional<int> v = FirEntries::frequency(ui->lineEdit_FLR_Freq_L->text());
    const int shown = readFields(recordOf(m_channel)).lowFreq;
    // No number, or the frequency shown: the record keeps what it holds.
    if (!v || *v == shown) {
        ui->lineEdit_FLR_Freq_L->setText(QString::number(shown));
        return;
    }
    // The slider moves first because its slot stores the slider's own value, which for an entry
    // beyond its range is the nearer end, and rewrites the field. The edit and setText after it
    // put the typed number back in both places.
    ui->horizontalSlider_start->setValue(*v);
    editFir(m_channel, [&](FirBlock &fir) { fir.lowFreq = *v; });
    ui->lineEdit_FLR_Freq_L->setText(QString::number(*v));
    sendEdit(CMD_FIR, m_channel, FIR_LOW_FREQ, true);
}

void FirView::on_lineEdit_FLR_Freq_R_editingFinished()
{
    if (!beginCommit(ui->lineEdit_FLR_Freq_R))
        return;
    CommitScope scope{m_committing};
    const std::optional<int> v = FirEntries::frequency(ui->lineEdit_FLR_Freq_R->text());
    const int shown = cutoffOf(readFields(recordOf(m_channel)));
    if (!v || *v == shown) {
        ui->lineEdit_FLR_Freq_R->setText(QString::number(shown));
        return;
    }
    // As with the start frequency, the slider's slot may store a clamped value first; the edit
    // below then writes the typed one over it.
    ui->horizontalSlider_cutoff->setValue(*v);
    bool high = false;
    // "Above HighPass" is the same boundary as "below BandPass" in the slider slot and in
    // cutoffOf: modes 0 to 2 store lowFreq, 3 and up highFreq.
    editFir(m_channel, [&](FirBlock &fir) {
        high = FirEntries::shownMode(fir.mode) > HighPass;
        (high ? fir.highFreq : fir.lowFreq) = *v;
    });
    ui->lineEdit_FLR_Freq_R->setText(QString::number(*v));
    sendEdit(CMD_FIR, m_channel, high ? FIR_HIGH_FREQ : FIR_LOW_FREQ, true);
}

void FirView::on_lineEdit_Atten_editingFinished()
{
    if (!beginCommit(ui->lineEdit_Atten))
        return;
    CommitScope scope{m_committing};
    const std::optional<int> v = FirEntries::attenuation(ui->lineEdit_Atten->text());
    const int shown = readFields(recordOf(m_channel)).attenuation;
    if (!v || *v == shown) {
        ui->lineEdit_Atten->setText(QString::number(shown));
        return;
    }
    editFir(m_channel, [&](FirBlock &fir) { fir.attenuation = quint8(*v); });
    ui->lineEdit_Atten->setText(QString::number(*v));
    sendEdit(CMD_FIR, m_channel, FIR_ATTENUATION, true);
}

void FirView::on_comboBox_Att_currentIndexChanged(int index)
{
    if (index < 0)
        return;
    // Showing an output's floor is no choice of one: the record keeps its own.
    if (m_ready) {
        const int floorDb = ui->comboBox_Att->currentText().toInt();
        // The floor is kept as a signed byte in an unsigned field: -100 is stored as 156 and reads
        // back as -100 through qint8. Items must therefore stay within -128 to 127.
        editFir(m_channel, [&](FirBlock &fir) { fir.attenuationIndex = quint8(qint8(floorDb)); });
    }
    // Sent during loading as well, so the response page can follow the floor of the channel being
    // shown.
    sendEdit(CMD_FIR, m_channel, floorAnnounce, true);
}

void FirView::on_comboBox_Window_Type_currentIndexChanged(int index)
{
    if (!m_ready || index < 0)
        return;
    editFir(m_channel, [&](FirBlock &fir) { fir.window = quint8(index); });
    sendEdit(CMD_FIR, m_channel, FIR_WINDOW, true);
}

void FirView::on_comboBox_Taps_currentIndexChanged(int index)
{
    if (!m_ready || index < 0)
        return;
    const int taps = ui->comboBox_Taps->currentText().toInt();
    editFir(m_channel, [&](FirBlock &fir) { fir.taps = quint16(taps); });
    sendEdit(CMD_FIR, m_channel, FIR_TAPS, true);
}

void FirView::finishTypedEdits()
{
    // The Write button takes no focus, and the box that follows would end
    // the edit only after the filter went out.
    on_lineEdit_FLR_Freq_L_editingFinished();
    on_lineEdit_FLR_Freq_R_editingFinished();
    on_lineEdit_Atten_editingFinished();
}

void FirView::on_toolButton_write_clicked()
{
    // Comes before the record is read or sent, since these commits change it. Fields without typed
    // changes return at once from beginCommit.
    finishTypedEdits();
    const bool connected = !AllData::connectionCopy().ip.isEmpty();
    if (!ui->toolButton_EX_FIR->isChecked()) {
        // The filter the page shows goes out.
        editFir(m_channel, [](FirBlock &fir) { FirEntries::holdToControls(fir); });
        sendEdit(CMD_BULK, m_channel, CMD_FIR, false);
        awaitWriteReport(connected, AllData::productTitle);
        return;
    }
    const int output = outputNumber();
    if (output < 0)
        return;
    // The table the page shows: an import made since the output was shown
    // goes into the record now; otherwise the record's own table is sent.
    // With neither there is nothing to write: nothing is sent or shown.
    const bool prepared = m_importShown ? FirImportStaging::applyTo(output, recordOf(m_channel))
                                        : FirCoefficientWrites::sendRecordTableNext(recordOf(m_channel));
    // The mode is stored after this check, so a Write that has no table leaves the record's mode
    // as it was.
    if (!prepared)
        return;
    editFir(m_channel, [](FirBlock &fir) { fir.mode = quint8(External); });  // the mode the page shows
    // The staged table is now the record's own, so a second Write takes the sendRecordTableNext
    // path.
    m_importShown = false;
    sendEdit(CMD_FIR, m_channel, FIR_MODE, false);
    sendEdit(CMD_BULK, m_channel, CMD_FIR_COEFFS, false);
    awaitWriteReport(connected, windowTitle());
}

void FirView::awaitWriteReport(bool connected, const QString &title)
{
    if (!connected) {  // the frames went nowhere: nothing to wait for
        showBox(title, QCoreApplication::translate("QLabel", "Device DisConnected"));
        return;
    }
    // Tickets travel as the message's value: positive 32-bit numbers.
    m_write.ticket = ReportTickets::next();
    m_write.title = title;
    // Ticket and title are stored before this emit, because a report could come back while it is
    // still running and onWriteReport compares it with m_write.
    sendEdit(CMD_WRITE_REPORT, m_channel, int(m_write.ticket), false);
}

void FirView::onWriteReport(quint32 ticket, bool answered)
{
    if (ticket == 0 || ticket != m_write.ticket)
        return;  // another asker's, or a Write that a later one replaced
    const QString title = m_write.title;
    // Cleared before the box opens, so a repeated report for this ticket finds no match, even
    // while the box is still up. The title is copied first because the reset empties it.
    m_write = PendingWrite();
    qCInfo(lcFirPages) << "write" << ticket << (answered ? "acknowledged" : "lost");
    showBox(title, answered ? QCoreApplication::translate("QLabel", "Write successful!")
                            : QCoreApplication::translate("QLabel", "Write failed!"));
}

void FirView::onLinkClosed()
{
    // Ends the wait as a lost Write. The ticket is reset on the way, so a report that still
    // arrives for it is ignored.
    if (m_write.ticket != 0)
        onWriteReport(m_write.ticket, false);
}

void FirView::on_toolButton_Import_clicked()
{
    // The stored mode decides which kind of file is asked for. Going through shownMode makes a
    // mode beyond the buttons count as External, in line with the button shown for it.
    if (FirEntries::shownMode(storedMode()) == External)
        importCoefficientFile();
    else
        importParameterFile();
}

void FirView::importParameterFile()
{
    const QString path = FileDialogs::getOpenFileName(this, QCoreApplication::translate("QLabel", "Open Data"),
                                                      defaultPath,
                                                      QCoreApplication::translate("FirView", "Ember Files(*.fir)"));
    if (path.isEmpty())
        return;
    QByteArray record;
    const RegularFile::Status read = RegularFile::read(path, FirParamsFile::maxFileBytes, record);
    const FirParamsFile::Status check = FirParamsFile::check(record);
    // Both checks must pass before the record is touched. If reading failed, the log gives that
    // reason, as the check then ran on a buffer without a complete file.
    if (read != RegularFile::Status::Ok || check != FirParamsFile::Status::Ok) {
        qCInfo(lcFirPages) << "parameter file refused:"
                           << (read != RegularFile::Status::Ok ? RegularFile::statusText(read)
                                                               : FirParamsFile::statusText(check));
        showBox(AllData::productTitle, QCoreApplication::translate("QLabel", "Data Error!"));
        return;
    }
    AllData::parseFirParams(record, recordOf(m_channel));
    // The response page is told first and the device second, both after the record holds the new
    // filter. setChannel then reloads the controls, and switches to the coefficient page if the
    // file's mode is External.
    sendEdit(CMD_BULK, m_channel, CMD_FIR, true);
    sendEdit(CMD_BULK, m_channel, CMD_FIR, false);
    setChannel(m_channel);
}

void FirView::importCoefficientFile()
{
    const QString path = FileDialogs::getOpenFileName(this, QCoreApplication::translate("QLabel", "Open Data"),
                                                      defaultPath,
                                                      QCoreApplication::translate("FirView", "Ember Files(*.txt *.csv)"));
    if (path.isEmpty())
        return;
    const int output = outputNumber();
    QByteArray text;
    const RegularFile::Status read = RegularFile::read(path, FirCoefficientText::maxFileBytes, text);
    FirCoefficientText::Result parsed;
    if (read == RegularFile::Status::Ok)
        parsed = FirCoefficientText::read(text.constData(), size_t(text.size()));
    // A file that parses is still refused when the page shows no output, because staging is kept
    // by output number.
    const bool accepted = read == RegularFile::Status::Ok && parsed.status == FirCoefficientText::Status::Ok
                          && output >= 0;
    if (!accepted) {
        qCInfo(lcFirPages) << "coefficient file refused:" << RegularFile::statusText(read)
                           << FirCoefficientText::statusText(parsed.status) << "line" << parsed.line;
        showBox(windowTitle(), coefficientRefusal(parsed));
        return;
    }
    const int count = int(parsed.values.size());
    // The values go to staging and the record keeps its table until Write. Setting m_importShown
    // is what makes Write use the staged values; showing a channel clears it.
    FirImportStaging::stage(output, parsed.values.data(), count);
    showCoefficientPage(count);
    m_importShown = true;
    sendEdit(CMD_FIR, m_channel, CMD_FIR_COEFFS, true);
}

void FirView::on_toolButton_Export_clicked()
{
    // ".fir" added in the dialog, so that replacing "fx.fir" by typing "fx"
    // is asked about.
    const QString chosen = FileDialogs::getSaveFileName(this, QCoreApplication::translate("QLabel", "Save Data"),
                                                        defaultPath,
                                                        QCoreApplication::translate("FirView", "Ember Files(*.fir)"),
                                                        QStringLiteral("fir"));
    // A second export is refused while one waits for its answers, since m_export holds the state
    // of a single export.
    if (chosen.isEmpty() || m_export.active)
        return;
    const QString base = exportBase(chosen);
    // Choosing "fx.fir" or "fx" both gives "fx.fir" for the parameters and "fx.csv" and "fx.txt"
    // for the coefficients.
    const QString paramsPath = base == chosen ? chosen + firSuffix : chosen;
    const QByteArray record = AllData::firParamsDump(recordOf(m_channel));
    QSaveFile file(paramsPath);
    // QSaveFile writes to a temporary file and replaces the target in commit(), so a failed or
    // short write leaves an existing file as it was. The export goes on after a failure, and the
    // final box then reports an error whatever the other two files do.
    const bool paramsWritten = file.open(QIODevice::WriteOnly) && file.write(record) == record.size() && file.commit();
    qCInfo(lcFirPages) << "export" << paramsPath << (paramsWritten ? "written" : "failed");

    m_export = PendingExport();
    m_export.active = true;
    m_export.allWritten = paramsWritten;
    m_export.awaiting = QStringList{base + QStringLiteral(".csv"), base + QStringLiteral(".txt")};
    // Receivers may answer during the emit. The flag holds back the closing box until both
    // requests are out, so that it does not open inside the loop.
    m_export.emitting = true;
    // A copy, because onFirSaveResult removes paths from awaiting while this loop is running.
    const QStringList targets = m_export.awaiting;
    for (const QString &target : targets)
        emit sigFirSave(target);
    m_export.emitting = false;
    if (!isSignalConnected(QMetaMethod::fromSignal(&FirView::sigFirSave))) {
        m_export.awaiting.clear();  // nobody writes them
        m_export.allWritten = false;
    }
    // Closes the export if both answers are already in; otherwise the last onFirSaveResult does.
    finishExportWhenAnswered();
}

void FirView::onFirSaveResult(const QString &path, bool ok)
{
    // An unknown path or a second answer for the same file is ignored, so a file counts once. The
    // path must come back exactly as it was emitted.
    if (!m_export.active || !m_export.awaiting.removeOne(path))
        return;
    m_export.allWritten = m_export.allWritten && ok;
    if (!m_export.emitting)
        finishExportWhenAnswered();
}

void FirView::finishExportWhenAnswered()
{
    if (!m_export.active || !m_export.awaiting.isEmpty())
        return;
    const bool ok = m_export.allWritten;
    // Reset before the box opens, so the export counts as finished while the message is showing.
    m_export = PendingExport();
    showBox(windowTitle(), ok ? QCoreApplication::translate("QLabel", "Data saved！")
                              : QCoreApplication::translate("QLabel", "Data Error！"));
}

void FirView::showBox(const QString &title, const QString &text)
{
    MessageBoxes::information(this, title, text);
}

void FirView::retranslateCaptions()
{
    // The context "QLabel" and the source text together form the lookup key. Changing either one
    // here shows the untranslated text until the translation files are changed to match.
    ui->groupBox_type->setTitle(QCoreApplication::translate("QLabel", "FIR Filter Type"));
    ui->toolButton_bypass->setText(QCoreApplication::translate("QLabel", "FIR Bypass"));
    ui->toolButton_Low->setText(QCoreApplication::translate("QLabel", "Low Pass"));
    ui->toolButton_High->setText(QCoreApplication::translate("QLabel", "High Pass"));
    ui->toolButton_Pass->setText(QCoreApplication::translate("QLabel", "Band Pass"));
    ui->toolButton_Stop->setText(QCoreApplication::translate("QLabel", "BandStop"));
    ui->toolButton_EX_FIR->setText(QCoreApplication::translate("QLabel", "External filter"));
    ui->toolButton_Import->setText(QCoreApplication::translate("QLabel", "Import FIR File"));
    ui->toolButton_Export->setText(QCoreApplication::translate("QLabel", "Export FIR File"));
    ui->toolButton_write->setText(QCoreApplication::translate("QLabel", "Write"));
    ui->label_start->setText(QCoreApplication::translate("QLabel", "Starting Frequency"));
    ui->label_cutoff->setText(QCoreApplication::translate("QLabel", "Cutoff Frequency"));
    ui->label_FLR_Freq_L->setText(QCoreApplication::translate("QLabel", "Freq(Hz)"));
    ui->label_FLR_Freq_R->setText(QCoreApplication::translate("QLabel", "Freq(Hz)"));
    ui->label_Taps->setText(QCoreApplication::translate("QLabel", "Atten[dB]"));
    ui->label_Att->setText(QCoreApplication::translate("QLabel", "Att [dB]"));
    ui->label_Window_Type->setText(QCoreApplication::translate("QLabel", "Window Type"));
    ui->label_order->setText(QCoreApplication::translate("QLabel", "Num.Taps"));
}

void FirView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateCaptions();
    QWidget::changeEvent(event);
}

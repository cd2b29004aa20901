#include "pages/fir/firgraphview.h"

#include "core/alldata.h"
#include "core/commandids.h"
#include "core/firimportstaging.h"
#include "core/recordaccess.h"
#include "pages/curveroom.h"
#include "pages/fir/firentries.h"
#include "pages/fir/firexport.h"
#include "pages/pageslogging.h"
#include "widgets/dfirdrawview.h"

#include <QCoreApplication>
#include <QSaveFile>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace {

constexpr int floorAnnounce = 90;
constexpr int bypassMode = 0;
constexpr int externalMode = 5;

// Turns the view's redrawing off for a batch of settings and back on (which
// redraws once) at the end.
class RedrawBatch
{
public:
    explicit RedrawBatch(DFirDrawView *view) : m_view(view) { m_view->setRedrawEnabled(false); }
    ~RedrawBatch() { m_view->setRedrawEnabled(true); }
    RedrawBatch(const RedrawBatch &) = delete;
    RedrawBatch &operator=(const RedrawBatch &) = delete;

private:
    DFirDrawView *m_view;
};

} // namespace

FirGraphView::FirGraphView(QWidget *parent)
    : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("FirGraphView"));
    resize(859, 526);
    m_layout = new QVBoxLayout(this);
    m_layout->setObjectName(QStringLiteral("verticalLayout"));
    m_layout->setSpacing(0);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_view = new DFirDrawView(this);
    m_view->setObjectName(QStringLiteral("widget"));
    m_view->setMinimumHeight(CurveRoom::leastPlotHeight);
    m_layout->addWidget(m_view);
    setWindowTitle(QCoreApplication::translate("FirGraphView", "Form"));
}

int FirGraphView::outputRecord() const
{
    if (m_channel.type != ChannelIndex::typeOutput || m_channel.number >= ModelLimits::outputs)
        return -1;
    return typeNumToChannel(m_channel);
}

void FirGraphView::setChannel(TypeNumCH channel)
{
    m_channel = channel;
    drawChannel();
}

void FirGraphView::drawChannel()
{
    const int record = outputRecord();
    if (record < 0)
        return;
    // The filter as the FIR page shows it.
    FirEntries::Shown fir;
    std::vector<double> table;
    RecordAccess::read(record, &ChannelRecord::fir, [&fir, &table](const FirBlock &stored) {
        fir = FirEntries::shown(stored);
        if (fir.mode == externalMode) {
            // The record's table holds 600 values, whatever the count says.
            const int n = std::min<int>(stored.coefCount, ModelLimits::coefficientsPerOutput);
            table.assign(stored.coefficients, stored.coefficients + n);
        }
    });
    // The output's own floor, whichever output the plot showed before (the
    // floor's announcement of a new output may come before the output does).
    showFloor(fir.plotFloor);
    if (fir.mode == externalMode && !table.empty()) {
        RedrawBatch batch(m_view);
        m_view->setBypass(false);
        m_view->setFirData(table.data(), int(table.size()));
    } else if (fir.mode == externalMode || fir.mode == bypassMode) {
        m_view->setBypass(true);
    } else {
        RedrawBatch batch(m_view);
        m_view->setBypass(false);
        m_view->setFirParam(fir.lowFreq, fir.highFreq, fir.window, fir.mode - 1, float(fir.attenuation),
                            fir.taps);
    }
}

void FirGraphView::showFloor(int floorDb)
{
    // Moving the floor redraws the whole plot: only when it moves.
    if (m_view->plotGeometry().minDb != floorDb)
        m_view->setMinDb(floorDb);
}

void FirGraphView::onMessageHandle(const QString &send, const MessageCtl &msg)
{
    Q_UNUSED(send)
    const int record = outputRecord();
    // A Write's report request changes nothing to draw.
    if (record < 0 || msg.channel != m_channel || msg.command == CMD_WRITE_REPORT)
        return;
    if (msg.value == floorAnnounce) {
        showFloor(RecordAccess::read(record, &ChannelRecord::fir,
                                     [](const FirBlock &fir) { return FirEntries::shownPlotFloor(fir.attenuationIndex); }));
    } else if (msg.value == CMD_FIR_COEFFS && msg.command == CMD_FIR) {
        // An import shown before it is written; a Write's table (command 5)
        // is the record's by then and is drawn from it below.
        const int output = m_channel.number;
        const std::vector<double> staged = FirImportStaging::stagedValues(output);
        RedrawBatch batch(m_view);
        m_view->setBypass(false);
        m_view->setFirData(staged.data(), int(staged.size()));
    } else {
        drawChannel();
    }
}

void FirGraphView::onFirSave(const QString &path)
{
    const int record = outputRecord();
    bool ok = false;
    if (record >= 0) {
        const FirBlock fir = RecordAccess::read(record, &ChannelRecord::fir);
        const QByteArray text = FirExport::text(fir);
        QSaveFile file(path);
        ok = file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit();
        qCInfo(lcFirPages) << "coefficient file" << path << text.count('\n') << "lines" << (ok ? "written" : "failed");
    }
    emit sigFirSaveResult(path, ok);
}

// The Project and Language menus. A project file is the full-state dump; an
// opened one replaces the state model and goes to the device at once. The
// language menu switches the installed translation and remembers the choice.

#include "app/mainwindow.h"
#include "app/projectfile.h"

#include "core/alldata.h"
#include "core/fircoefficientwrites.h"
#include "core/recordaccess.h"
#include "widgets/filedialogs.h"
#include "widgets/messageboxes.h"

#include "app/mainwindowforms.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QTranslator>

namespace {

const QString projectFolder = QStringLiteral("data");

const QString menuButtonStyle = QStringLiteral(
    "QToolButton::menu-indicator{image:none;background-color:transparent;}");

// Items at least 100 px wide: a longer caption widens the menu instead of
// being cut.
const QString projectMenuStyle = QStringLiteral(
    "QMenu{background-color: rgb(32, 32, 32);color: rgb(255, 255, 255);border:none;}"
    "QMenu::item{min-width:100px;height:25px;padding-left:5px;border:2px solid rgb(30, 40, 150);}"
    "QMenu::item:selected{background-color: rgb(49, 67, 150);}");

const QString languageMenuStyle = QStringLiteral(
    "QMenu{background-color: #0f2033;color: rgb(255, 255, 255);border:none;}"
    "QMenu::item{width:80px;height:25px;padding-left:5px;border:2px solid rgb(30, 40, 150);}"
    "QMenu::item:selected{background-color: rgb(49, 67, 150);}"
    "QMenu::separator{height:1px;background: rgba(255,255,255,1);margin-left:0px;margin-right:0px;}"
    "QMenu::indicator:unchecked{border:none;}");

// Outputs as a box names them: as the copy dialog numbers them, with the
// name their button shows ("Out2 (Sub L)").
QString outputsNamed(const QVector<int> &outputs)
{
    QStringList names;
    for (int output : outputs) {
        const QString number = QStringLiteral("Out%1").arg(output + 1);
        const QString name = RecordAccess::read(ChannelIndex::firstOutput + output, &ChannelRecord::name);
        names << (name.isEmpty() ? number : QStringLiteral("%1 (%2)").arg(number, name));
    }
    return names.join(QStringLiteral(", "));
}

void attachMenu(QToolButton *button, QMenu *menu)
{
    button->setMenu(menu);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setStyleSheet(menuButtonStyle);
}

}  // namespace

void MainWindow::initProjectMenu()
{
    projectMenu->setTitle(QLabel::tr("Project"));
    openProjectAction = projectMenu->addAction(QLabel::tr("Open Project"));
    saveProjectAction = projectMenu->addAction(QLabel::tr("Save Project"));
    firmwareUpdateAction = projectMenu->addAction(QLabel::tr("Firmware Update"));
    firmwareUpdateAction->setObjectName(QStringLiteral("firmwareUpdateAction"));
    projectActions->addAction(openProjectAction);
    projectActions->addAction(saveProjectAction);
    projectActions->addAction(firmwareUpdateAction);
    connect(projectActions, &QActionGroup::triggered, this, &MainWindow::changeProject);
    attachMenu(ui->ToolBtn_Project, projectMenu);
    projectMenu->setStyleSheet(projectMenuStyle);
}

void MainWindow::initLanguageMenu()
{
    languageMenu->setTitle(QLabel::tr("语言"));
    chineseAction = languageMenu->addAction(QLabel::tr("中文"));
    englishAction = languageMenu->addAction(QLabel::tr("英文"));
    chineseAction->setCheckable(true);
    englishAction->setCheckable(true);
    languageActions->setExclusive(true);
    languageActions->addAction(chineseAction);
    languageActions->addAction(englishAction);
    connect(languageActions, &QActionGroup::triggered, this, &MainWindow::changeLanguage);
    attachMenu(ui->ToolBtn_Language, languageMenu);
    languageMenu->setStyleSheet(languageMenuStyle);
    (AllData::languageIndex != 0 ? englishAction : chineseAction)->setChecked(true);
}

void MainWindow::changeProject(QAction *action)
{
    if (action == openProjectAction) {
        const QString path = FileDialogs::getOpenFileName(this, QLabel::tr("打开数据"), projectFolder,
                                                          tr("Ember Files(*.em)"));
        if (path.isEmpty())
            return;
        // A file the parser would misread changes nothing and sends nothing.
        const ProjectFile::ReadResult file = ProjectFile::read(path);
        if (!file.ok() || !ProjectFile::load(file.body)) {
            MessageBoxes::information(this, windowTitle(), QLabel::tr("数据出错！"));
            return;
        }
        refreshViews();
        // The whole state, the names (which it leaves out), then the
        // coefficients of each output that has them.
        const SendType target = AllData::connectionCopy();
        sendCommand(target, CMD_BULK, 0, -1, -1);
        sendChannelNames(target);
        const QVector<FirCoefficientWrite> writes = FirCoefficientWrites::pending();
        for (const FirCoefficientWrite &write : writes)
            sendPayload(target, FirCoefficientWrites::payloadOf(write));
        MessageBoxes::information(this, windowTitle(), QLabel::tr("数据打开完成！"));
        return;
    }
    if (action == saveProjectAction) {
        const QString chosen = FileDialogs::getSaveFileName(this, QLabel::tr("保存数据"), projectFolder,
                                                            tr("Ember Files(*.em)"), QStringLiteral("em"));
        if (chosen.isEmpty())
            return;
        const QString path = ProjectFile::withProjectSuffix(chosen);
        const QByteArray content = AllData::fullStateDump();
        QVector<int> nonFinite;
        const bool opens = ProjectFile::opensAgain(content, &nonFinite);
        if (!opens && !nonFinite.isEmpty()) {
            // Nothing written; the user can give these outputs a new table and save.
            MessageBoxes::information(
                this, windowTitle(),
                QLabel::tr("未保存：%1 的 FIR 系数不是有效数字。请为这些输出重新设计滤波器或导入系数后再保存。")
                    .arg(outputsNamed(nonFinite)));
            return;
        }
        const bool saved = opens && ProjectFile::write(path, content);
        MessageBoxes::information(this, windowTitle(),
                                  saved ? QLabel::tr("数据保存完成！") : QLabel::tr("数据出错！"));
        return;
    }
    if (action == firmwareUpdateAction)
        openFirmwareUpdate();
}

void MainWindow::changeLanguage(QAction *action)
{
    if (action && action == chineseAction)
        AllData::languageIndex = 0;
    else if (action && action == englishAction)
        AllData::languageIndex = 1;

    const int index = AllData::languageIndex;
    const QString file = index == 0   ? QStringLiteral(":/language/ch.qm")
                         : index == 1 ? QStringLiteral(":/language/en.qm")
                                      : QString();
    if (!file.isEmpty()) {
        // A QTranslator that fails to load has lost its old texts: the file
        // is tried apart first, so that a failure leaves the installed ones.
        QTranslator probe;
        if (!translator)
            translator = new QTranslator(this);
        if (probe.load(file) && translator->load(file)) {
            // Installed again; each window re-applies its captions.
            QCoreApplication::removeTranslator(translator);
            QCoreApplication::installTranslator(translator);
        }
    }
    AllData::writeIni(AllData::settingsFile, QStringLiteral("language"), QString::number(index));
}

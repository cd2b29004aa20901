// The composite captions of eight form buttons and the captions the main
// window re-applies on a language change.

#include "app/mainwindow.h"

#include "core/alldata.h"
#include "widgets/pictures.h"

#include "app/mainwindowforms.h"

#include <QAction>
#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QMenu>

namespace {

const char *const signalText = QT_TRANSLATE_NOOP("QLabel", "Signal Generator");
const char *const gainText = QT_TRANSLATE_NOOP("QLabel", "Gain");
const char *const delayText = QT_TRANSLATE_NOOP("QLabel", "Delay");
const char *const compText = QT_TRANSLATE_NOOP("QLabel", "Comp & Gate");
const char *const matrixText = QT_TRANSLATE_NOOP("QLabel", "Matrix");
const char *const saveText = QT_TRANSLATE_NOOP("QLabel", "Store to device");
const char *const loadText = QT_TRANSLATE_NOOP("QLabel", "Recall to device");
const char *const connectText = QT_TRANSLATE_NOOP("QLabel", "Connect");

// The connection-state label shows one of these; it keeps the width of the
// widest so that no state is cut off and the title bar does not shift.
const char *const connectionStateTexts[] = {
    QT_TRANSLATE_NOOP("QLabel", "Device Connected"), QT_TRANSLATE_NOOP("QLabel", "Device DisConnected"),
    QT_TRANSLATE_NOOP("QLabel", "Device Connect"), QT_TRANSLATE_NOOP("QLabel", "Device Disconnect"),
    QT_TRANSLATE_NOOP("QLabel", "Device Busy")};
constexpr int connectionLabelFormMinimum = 110;

// A row of channel and page buttons never squeezes a button below its
// caption: the row's minimum width is what every button needs (hidden ones
// included, so that the row does not change as the model shows channels).
void keepRowCaptionsWhole(QWidget *row)
{
    QLayout *layout = row->layout();
    if (!layout)
        return;
    int needed = layout->contentsMargins().left() + layout->contentsMargins().right();
    int items = 0;
    for (int i = 0; i < layout->count(); ++i) {
        if (QWidget *w = layout->itemAt(i)->widget()) {
            w->ensurePolished();  // the style sheet's padding counts
            needed += qMin(w->maximumWidth(), qMax(w->minimumWidth(), w->sizeHint().width()));
            ++items;
        }
    }
    if (auto *box = qobject_cast<QBoxLayout *>(layout))
        needed += qMax(0, items - 1) * qMax(0, box->spacing());
    row->setMinimumWidth(needed);
}

void fitConnectionLabel(QLabel *label)
{
    int widest = 0;
    for (const char *text : connectionStateTexts)
        widest = qMax(widest, label->fontMetrics().horizontalAdvance(QLabel::tr(text)));
    const QMargins margins = label->contentsMargins();
    const int needed = widest + margins.left() + margins.right() + 2 * label->margin() + 2;
    label->setMinimumWidth(qMax(connectionLabelFormMinimum, needed));
}

struct CaptionLayout
{
    const char *picture;
    const char *text;
    Qt::Alignment alignment;
    int spacing;
    bool transparentPicture;
};

// A caption's picture is part of its button: clicks on it go to the button,
// and Tab passes over it (it would be a stop that does nothing).
void makePartOfButton(QToolButton *picture)
{
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    picture->setFocusPolicy(Qt::NoFocus);
}

// Fills button with a picture and a caption side by side; clicks on either go
// to the button.
MainWindow::CompositeCaption makeCaption(QToolButton *button, const CaptionLayout &look)
{
    MainWindow::CompositeCaption c;
    c.picture = new QToolButton(button);
    c.picture->setIcon(Pictures::icon(QString::fromLatin1(look.picture)));
    c.picture->setAutoRaise(false);
    makePartOfButton(c.picture);
    c.picture->setMaximumWidth(20);
    if (look.transparentPicture)
        c.picture->setStyleSheet(QStringLiteral("background-color:transparent;"));
    c.caption = new QLabel(QLabel::tr(look.text), button);
    c.caption->setAlignment(look.alignment);
    c.caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *layout = new QHBoxLayout(button);
    layout->setContentsMargins(3, 0, 0, 0);
    layout->setSpacing(look.spacing);
    layout->addWidget(c.picture);
    layout->addWidget(c.caption);
    c.layout = layout;
    return c;
}

}  // namespace

void MainWindow::initCompositeCaptions()
{
    const Qt::Alignment leftCentred = Qt::AlignLeft | Qt::AlignVCenter;
    signalCaption = makeCaption(ui->ToolBtn_Signal,
                                {":/img/image/signal.png", signalText, Qt::AlignCenter, 0, false});
    gainCaption = makeCaption(ui->ToolButton_Gain,
                              {":/img/image/Btn_Gain.png", gainText, leftCentred, 5, true});
    delayCaption = makeCaption(ui->ToolButton_Delay,
                               {":/img/image/Btn_Delay.png", delayText, leftCentred, 5, true});
    compCaption = makeCaption(ui->ToolButton_Comp,
                              {":/img/image/Btn_Comp.png", compText, leftCentred, 5, true});
    matrixCaption = makeCaption(ui->ToolButton_Matrix,
                                {":/img/image/Btn_Matrix.png", matrixText, leftCentred, 5, true});
    saveCaption = makeCaption(ui->toolButton_Save,
                              {":/img/image/Save.png", saveText, Qt::AlignCenter, 0, true});
    loadCaption = makeCaption(ui->toolButton_Load,
                              {":/img/image/Load.png", loadText, Qt::AlignCenter, 0, true});

    // Connect: the caption above the picture.
    QToolButton *button = ui->ToolBtn_connect;
    connectCaption.picture = new QToolButton(button);
    connectCaption.picture->setIcon(Pictures::icon(QStringLiteral(":/img/image/diconnect.png")));
    connectCaption.picture->setIconSize(QSize(64, 100));
    connectCaption.picture->setAutoRaise(false);
    makePartOfButton(connectCaption.picture);
    connectCaption.picture->setMaximumSize(100, 20);
    connectCaption.picture->setStyleSheet(QStringLiteral("background-color:transparent;"));
    connectCaption.caption = new QLabel(QLabel::tr(connectText), button);
    connectCaption.caption->setAlignment(Qt::AlignCenter);
    // Dark on the button's light grey: white would hardly show there.
    connectCaption.caption->setStyleSheet(QStringLiteral("color: rgb(32, 32, 32);"));
    connectCaption.caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *layout = new QVBoxLayout(button);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(connectCaption.caption);
    layout->addWidget(connectCaption.picture);
    connectCaption.layout = layout;

    // Room for the form's captions now; a language change fits them again.
    fitConnectionLabel(ui->label_Connect);
    keepRowCaptionsWhole(ui->widget_6);
    keepRowCaptionsWhole(ui->widget_7);
}

void MainWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange && ui) {
        languageChanged = true;
        retranslate();
    }
    QMainWindow::changeEvent(event);
}

void MainWindow::retranslate()
{
    signalCaption.caption->setText(QLabel::tr(signalText));
    gainCaption.caption->setText(QLabel::tr(gainText));
    delayCaption.caption->setText(QLabel::tr(delayText));
    compCaption.caption->setText(QLabel::tr(compText));
    matrixCaption.caption->setText(QLabel::tr(matrixText));
    saveCaption.caption->setText(QLabel::tr(saveText));
    loadCaption.caption->setText(QLabel::tr(loadText));
    connectCaption.caption->setText(QLabel::tr(connectText));

    // A busy device stays shown busy until it answers.
    ui->label_Connect->setText(busyShown ? QLabel::tr("Device Busy")
                               : AllData::connectionCopy().ip.isEmpty() ? QLabel::tr("Device DisConnected")
                                                                         : QLabel::tr("Device Connected"));
    fitConnectionLabel(ui->label_Connect);
    ui->ToolBtn_Setting->setText(QLabel::tr("Setting Setting"));
    ui->ToolBtn_Groups->setText(QLabel::tr("Groups Groups"));

    static const char *const channelNames[12] = {
        QT_TRANSLATE_NOOP("QLabel", "INPUT A"),  QT_TRANSLATE_NOOP("QLabel", "INPUT B"),
        QT_TRANSLATE_NOOP("QLabel", "INPUT C"),  QT_TRANSLATE_NOOP("QLabel", "INPUT D"),
        QT_TRANSLATE_NOOP("QLabel", "OUTPUT 1"), QT_TRANSLATE_NOOP("QLabel", "OUTPUT 2"),
        QT_TRANSLATE_NOOP("QLabel", "OUTPUT 3"), QT_TRANSLATE_NOOP("QLabel", "OUTPUT 4"),
        QT_TRANSLATE_NOOP("QLabel", "OUTPUT 5"), QT_TRANSLATE_NOOP("QLabel", "OUTPUT 6"),
        QT_TRANSLATE_NOOP("QLabel", "OUTPUT 7"), QT_TRANSLATE_NOOP("QLabel", "OUTPUT 8"),
    };
    for (int i = 0; i < 12; ++i)
        channelButton(i)->setText(QLabel::tr(channelNames[i]));

    ui->ToolBtn_DEQ->setText(QLabel::tr("DEQ"));
    ui->ToolBtn_GEQ->setText(QLabel::tr("GEQ"));
    ui->ToolBtn_PEQ->setText(QLabel::tr("PEQ"));
    ui->toolButton_PEQ_AUX->setText(QLabel::tr("PEQ"));
    keepRowCaptionsWhole(ui->widget_6);
    keepRowCaptionsWhole(ui->widget_7);

    projectMenu->setTitle(QLabel::tr("Project"));
    if (openProjectAction)
        openProjectAction->setText(QLabel::tr("Open Project"));
    if (saveProjectAction)
        saveProjectAction->setText(QLabel::tr("Save Project"));
    if (firmwareUpdateAction)
        firmwareUpdateAction->setText(QLabel::tr("Firmware Update"));
    ui->ToolBtn_Project->setText(QLabel::tr("Project"));

    languageMenu->setTitle(QLabel::tr("语言"));
    if (chineseAction)
        chineseAction->setText(QLabel::tr("中文"));
    if (englishAction)
        englishAction->setText(QLabel::tr("英文"));
    ui->ToolBtn_Language->setText(QLabel::tr("语言"));

    ui->ToolBtn_Copy->setText(QLabel::tr("复制"));
}

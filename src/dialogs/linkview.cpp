/*
 * Turns clicks in the input and output button grids into link groups, and shows the groups that
 * the state model holds. On a refresh the model's lists become 12 group bytes, these load the two
 * selections, and the selections decide the button styles. An accepted click runs the other way:
 * selection, member lists, state model, group bytes and last the signal. The selections live at
 * file level and outlast a dialog object, while member lists and group bytes belong to the object.
 * Both paths look buttons up by id, so the button groups are filled before the first refresh.
 */
#include "dialogs/linkview.h"

#include "core/alldata.h"
#include "ui_linkview.h"
#include "core/globalaccess.h"
#include "core/recordaccess.h"
#include "dialogs/dialogslogging.h"
#include "widgets/arrowgrid.h"
#include "widgets/dialogkeys.h"
#include "widgets/framehelper.h"
#include "widgets/tabchain.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>

#include <algorithm>

using namespace LinkGrid;

namespace {

// Program-wide, like the one dialog: empty until the first refresh with a
// known model, kept while the dialog is hidden.
LinkSelection inLinkSelection(inputs);
LinkSelection outLinkSelection(outputs);

// The digit after the letter counts from the column's head, starting at 1. Id 5 lies in column 1
// (offset 4) and stands for channel 1 + (5 - 4) = 2, so the name is toolButton_InB2. The form's
// object names must follow this scheme, as findChild returns null for an unknown name.
QString inButtonName(int id)
{
    return QStringLiteral("toolButton_In%1%2").arg(keyLetter(headOf(inputs, id))).arg(channelOf(inputs, id) - headOf(inputs, id) + 1);
}

// Id 9 is column 1 (offset 8) and channel 2, which gives toolButton_Out2_2.
QString outButtonName(int id)
{
    return QStringLiteral("toolButton_Out%1_%2").arg(headOf(outputs, id) + 1).arg(channelOf(outputs, id) - headOf(outputs, id) + 1);
}

void keepSpaceWhenHidden(QWidget *widget)
{
    // sizePolicy() returns a copy, so the changed policy has to be set back on the widget.
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
}

} // namespace

// The pieces add up to 45 + 37 + 11 + 37 + 26 = 156 characters. The runs of blanks stand between
// declarations, where a style sheet ignores them.
const QString LinkView::selectedStyle = QStringLiteral("QToolButton{background-color: rgb(49,67,150);")
    + QString(37, QLatin1Char(' ')) + QStringLiteral("border:0px;") + QString(37, QLatin1Char(' '))
    + QStringLiteral("color:rgb(255, 255, 255);}");

LinkView::LinkView(QWidget *parent) : QWidget(parent), ui(new Ui::LinkView)
{
    // Creates the child widgets that the findChild calls in initButtonGroups() and applyModel()
    // look up by name, so it has to run first.
    ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);
    setAttribute(Qt::WA_ShowModal);
    frame = new FrameHelper(this);
    initButtonGroups();
    new DialogKeys(this, ui->toolButton_close);
    // refresh() returns early while no model is known; the bytes then stay 0 and groupByte()
    // reports every channel as single.
    groupBytes.fill(0);
    refresh();
}

LinkView::~LinkView()
{
    delete ui;
}

void LinkView::clearSelectionForTests()
{
    inLinkSelection.clear();
    outLinkSelection.clear();
}

quint8 LinkView::groupByte(int channel) const
{
    // The test for a negative channel comes before the cast to size_t, which would turn -1 into a
    // huge index.
    return channel >= 0 && channel < int(groupBytes.size()) ? groupBytes[size_t(channel)] : 0;
}

void LinkView::initButtonGroups()
{
    inGroup = new QButtonGroup(this);
    outGroup = new QButtonGroup(this);
    // Plain buttons that only show a style: several are "selected" at once.
    inGroup->setExclusive(false);
    outGroup->setExclusive(false);
    // The id given here is the LinkGrid button id. idClicked hands the same number to the click
    // slots, so it can go to LinkSelection::click() without conversion.
    for (int id = 0; id < inputs.buttonCount; ++id)
        inGroup->addButton(findChild<QToolButton *>(inButtonName(id)), id);
    for (int id = 0; id < outputs.buttonCount; ++id)
        outGroup->addButton(findChild<QToolButton *>(outButtonName(id)), id);
    connect(inGroup, &QButtonGroup::idClicked, this, &LinkView::onInToolButtonClicked);
    connect(outGroup, &QButtonGroup::idClicked, this, &LinkView::onOutToolButtonClicked);
    new ArrowGrid(inGroup->buttons(), this);
    new ArrowGrid(outGroup->buttons(), this);
    // Tab reads the grids line by line: a channel's buttons from the left.
    QList<QWidget *> readingOrder;
    for (const auto &[dir, group] : {std::pair{inputs, inGroup}, std::pair{outputs, outGroup}}) {
        // The channel is the outer loop because a line of the grid holds one channel. For input
        // channel 2 the ids come out as 2, 5 and 7: its buttons in columns 0 and 1, then its own.
        for (int c = 0; c < dir.channels; ++c) {
            for (int h = 0; h <= c; ++h)
                readingOrder << group->button(buttonId(dir, h, c));
        }
    }
    TabChain::follow(readingOrder);
    // Channels a model lacks give up their look but not their place.
    for (QAbstractButton *button : inGroup->buttons() + outGroup->buttons())
        keepSpaceWhenHidden(button);
    for (int h = 0; h < inputs.channels; ++h) {
        keepSpaceWhenHidden(findChild<QWidget *>(QStringLiteral("widget_In") + keyLetter(h)));
        keepSpaceWhenHidden(findChild<QWidget *>(QStringLiteral("label_In") + keyLetter(h)));
    }
    for (int h = 0; h < outputs.channels; ++h) {
        keepSpaceWhenHidden(findChild<QWidget *>(QStringLiteral("widget_Out_%1").arg(h + 1)));
        keepSpaceWhenHidden(findChild<QWidget *>(QStringLiteral("label_out_%1").arg(h + 1)));
    }
}

void LinkView::refresh()
{
    const std::optional<int> identified = AllData::identifiedOutputCount();
    if (!identified)
        return;
    const int outputCount = *identified;
    // Another count leaves the visible channels as they were, but the groups below are still
    // loaded.
    if (outputCount == 8 || outputCount == 6 || outputCount == 4)
        applyModel(outputCount);
    const GlobalAccess::LinkLists lists = GlobalAccess::linkListsCopy();
    // List g - 1 becomes byte g, so a group headed by the first output (flat index 4, list 4) has
    // byte 5. Channels the model lacks are set to 0 before the selections see them.
    groupBytes = LinkGroupTable::shownForModel(LinkGroupTable::bytesFromLists(lists.data(), int(lists.size())),
                                               outputCount);
    inLinkSelection.load(groupBytes.data());
    // A selection counts positions within its own direction, so the outputs start at byte 4. The
    // group numbers inside the bytes still count from flat index 0.
    outLinkSelection.load(groupBytes.data() + inputs.channels);
    showSelection(inGroup, inLinkSelection);
    showSelection(outGroup, outLinkSelection);
    logGroups(inputs);
    logGroups(outputs);
}

// Inputs are half the outputs: 6 outputs leave 3 inputs, which hides InD, Out7 and Out8. Testing a
// button's channel is enough, because its head is never greater; a column with a hidden head is
// hidden as a whole.
void LinkView::applyModel(int outputCount)
{
    const int inputCount = outputCount / 2;
    for (int id = 0; id < inputs.buttonCount; ++id)
        inGroup->button(id)->setVisible(channelOf(inputs, id) < inputCount);
    for (int id = 0; id < outputs.buttonCount; ++id)
        outGroup->button(id)->setVisible(channelOf(outputs, id) < outputCount);
    for (int h = 0; h < inputs.channels; ++h) {
        findChild<QWidget *>(QStringLiteral("widget_In") + keyLetter(h))->setVisible(h < inputCount);
        findChild<QWidget *>(QStringLiteral("label_In") + keyLetter(h))->setVisible(h < inputCount);
    }
    for (int h = 0; h < outputs.channels; ++h) {
        findChild<QWidget *>(QStringLiteral("widget_Out_%1").arg(h + 1))->setVisible(h < outputCount);
        findChild<QWidget *>(QStringLiteral("label_out_%1").arg(h + 1))->setVisible(h < outputCount);
    }
}

void LinkView::onInToolButtonClicked(int num)
{
    handleClick(inGroup, inLinkSelection, num);
}

void LinkView::onOutToolButtonClicked(int num)
{
    handleClick(outGroup, outLinkSelection, num);
}

void LinkView::handleClick(QButtonGroup *group, LinkSelection &selection, int num)
{
    // A selected button, a column whose head is taken, or tables not loaded
    // yet (no model known when the dialog opened): nothing changes.
    if (!selection.click(num))
        return;
    showSelection(group, selection);
    const Direction &dir = selection.direction();
    const bool in = dir.firstFlat == 0;
    // Every channel is a member of the column its selected button stands in.
    QVector<QList<int>> &members = in ? inMembers : outMembers;
    // The add functions only append, so the lists of the previous click must go first. It also
    // gives the vector one list per possible head, the size addMember() checks against.
    members = QVector<QList<int>>(dir.channels);
    // With input button 4 selected for channel 1 and button 5 for channel 2, both land in
    // inMembers[1] as {1, 2}. Normalizing then gives flat channels 1 and 2 the byte 1 + 1 = 2.
    for (int c = 0; c < dir.channels; ++c) {
        if (in)
            addInLinkMember(selection.selected(c));
        else
            addOutLinkMember(selection.selected(c));
    }
    // The model is written before the signal goes out, so a receiver that reads it finds the new
    // groups. The log line in between also sees both the new bytes and the new records.
    LinkGroupTable::write(dir, members);
    if (in)
        normalizeInLinks();
    else
        normalizeOutLinks();
    logGroups(dir);
    sendLink(CMD_LINK, TypeNumCH{0xFF, 0}, -1);
}

// The group pointer alone picks the direction, so group and selection must belong together. All
// styles are cleared first, since the loop below only paints checked buttons and would leave old
// ones highlighted.
void LinkView::showSelection(QButtonGroup *group, const LinkSelection &selection)
{
    const bool in = group == inGroup;
    if (in)
        clearInButtonStyles();
    else
        clearOutButtonStyles();
    for (int id = 0; id < selection.direction().buttonCount; ++id)
        if (selection.isChecked(id)) {
            if (in)
                setInButtonStyle(id, selectedStyle);
            else
                setOutButtonStyle(id, selectedStyle);
        }
}

void LinkView::setInButtonStyle(int id, const QString &style)
{
    if (QAbstractButton *button = inGroup->button(id))
        button->setStyleSheet(style);
}

void LinkView::setOutButtonStyle(int id, const QString &style)
{
    if (QAbstractButton *button = outGroup->button(id))
        button->setStyleSheet(style);
}

void LinkView::clearInButtonStyles()
{
    for (int id = 0; id < inputs.buttonCount; ++id)
        setInButtonStyle(id, QString());
}

void LinkView::clearOutButtonStyles()
{
    for (int id = 0; id < outputs.buttonCount; ++id)
        setOutButtonStyle(id, QString());
}

namespace {
// A channel without an entry arrives as id -1, for which headOf() gives -1, and is skipped.
void addMember(const Direction &dir, QVector<QList<int>> &members, int id)
{
    const int head = headOf(dir, id);
    const int channel = channelOf(dir, id);
    if (head >= 0 && head < members.size() && !members[head].contains(channel))
        members[head] << channel;
}
}

void LinkView::addInLinkMember(int id)
{
    addMember(inputs, inMembers, id);
}

void LinkView::addOutLinkMember(int id)
{
    addMember(outputs, outMembers, id);
}

// The group number comes from a list's first member, so the lowest channel must stand first. Only
// then does the number match the list that write() fills for that head.
void LinkView::normalizeInLinks()
{
    for (QList<int> &list : inMembers)
        std::sort(list.begin(), list.end());
    LinkGroupTable::normalize(inputs, inMembers, groupBytes);
}

void LinkView::normalizeOutLinks()
{
    for (QList<int> &list : outMembers)
        std::sort(list.begin(), list.end());
    LinkGroupTable::normalize(outputs, outMembers, groupBytes);
}

void LinkView::logGroups(const Direction &dir) const
{
    // Leaves before the loop so that the records are not read when nobody sees the output.
    if (!lcLinkDialog().isDebugEnabled())
        return;
    for (int c = 0; c < dir.channels; ++c) {
        const int flat = dir.firstFlat + c;
        const int recordByte = RecordAccess::read(flat, &ChannelRecord::linkGroup);
        qCDebug(lcLinkDialog) << "channel" << flat << "group byte" << groupBytes[size_t(flat)] << "record" << recordByte;
    }
}

// The click and the reset send the same arguments, so the message does not tell which direction or
// group changed.
void LinkView::sendLink(quint16 command, TypeNumCH channel, qint32 value)
{
    MessageCtl msg;
    msg.command = command;
    msg.channel = channel;
    msg.value = value;
    emit sigDataChange(QStringLiteral("UI_LINK"), msg);
}

void LinkView::on_toolButton_close_clicked()
{
    close();
}

void LinkView::on_pushButton_cancel_clicked()
{
    // Resets every group in both directions. The lists are emptied before refresh() reads them
    // back, which makes all bytes 0 and each channel select its own button. The signal goes out
    // even when refresh() returns early without a model.
    LinkGroupTable::clearAll();
    refresh();
    sendLink(CMD_LINK, TypeNumCH{0xFF, 0}, -1);
}

void LinkView::mousePressEvent(QMouseEvent *event)
{
    frame->mousePress(event);
}

void LinkView::mouseReleaseEvent(QMouseEvent *event)
{
    frame->mouseRelease(event);
}

void LinkView::mouseMoveEvent(QMouseEvent *event)
{
    frame->mouseMove(event);
}

bool LinkView::nativeEvent(const QByteArray &eventType, void *message, long *result)
{
    // The condition tests whether the frame gave an answer, not what it was: a false answer is
    // returned too, and only an empty one goes on to the base class.
    if (const std::optional<bool> handled = frame->nativeEvent(eventType, message, result))
        return *handled;
    return QWidget::nativeEvent(eventType, message, result);
}

// Captions set in code are translated in the context "QLabel".
void LinkView::retranslate()
{
    ui->pushButton_cancel->setText(QCoreApplication::translate("QLabel", "Reset"));
    ui->label_title->setText(QCoreApplication::translate("QLabel", "Link Selection"));
    // The macro only marks the texts for the translation tools and leaves them unchanged. The
    // lookup happens below at run time and must use the same context.
    static const char *const inNames[] = {QT_TRANSLATE_NOOP("QLabel", "InA"), QT_TRANSLATE_NOOP("QLabel", "InB"),
                                          QT_TRANSLATE_NOOP("QLabel", "InC"), QT_TRANSLATE_NOOP("QLabel", "InD")};
    static const char *const outNames[] = {
        QT_TRANSLATE_NOOP("QLabel", "Out1"), QT_TRANSLATE_NOOP("QLabel", "Out2"), QT_TRANSLATE_NOOP("QLabel", "Out3"),
        QT_TRANSLATE_NOOP("QLabel", "Out4"), QT_TRANSLATE_NOOP("QLabel", "Out5"), QT_TRANSLATE_NOOP("QLabel", "Out6"),
        QT_TRANSLATE_NOOP("QLabel", "Out7"), QT_TRANSLATE_NOOP("QLabel", "Out8")};
    for (int h = 0; h < inputs.channels; ++h)
        findChild<QLabel *>(QStringLiteral("label_In") + keyLetter(h))
            ->setText(QCoreApplication::translate("QLabel", inNames[h]));
    for (int h = 0; h < outputs.channels; ++h)
        findChild<QLabel *>(QStringLiteral("label_out_%1").arg(h + 1))
            ->setText(QCoreApplication::translate("QLabel", outNames[h]));
    // A button carries the name of its channel, not of its column: input id 5 in column B reads
    // InC.
    for (int id = 0; id < inputs.buttonCount; ++id)
        inGroup->button(id)->setText(QCoreApplication::translate("QLabel", inNames[channelOf(inputs, id)]));
    for (int id = 0; id < outputs.buttonCount; ++id)
        outGroup->button(id)->setText(QCoreApplication::translate("QLabel", outNames[channelOf(outputs, id)]));
}

void LinkView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

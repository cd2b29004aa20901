/*
 * Maps a channel to a flat index, and that index to a frame colour or a picture path, through two
 * tables that share one order. A panel is told its channel through a dynamic property: the setter
 * stores the index and has the style polish that widget again, so the sheet's rules that select on
 * the property are matched anew. What a panel shows is recorded in that property, and
 * shownPicture() reads it back from there. Two further functions return fixed style sheet text.
 */
#include "pages/eq/eqchannelstyle.h"

#include <QStyle>
#include <QVariant>
#include <QWidget>

namespace EqChannelStyle {

namespace {
// Rows follow the flat channel index, as do the pictures below, so a row moved here must move
// there and in the rules of the panels' forms too.
constexpr int rgb[channelCount][3] = {
    {9, 132, 227},  {214, 48, 49},  {68, 189, 50},  {171, 50, 189}, {229, 168, 75},  {75, 136, 229},
    {200, 22, 29},  {103, 192, 43}, {166, 126, 183}, {124, 91, 62},  {84, 118, 137}, {192, 57, 43},
};
constexpr const char *pictures[channelCount] = {
    "back_A.png", "back_B.png", "back_C.png", "back_D.png", "back_1.png", "back_2.png",
    "back_3.png", "back_4.png", "back_5.png", "back_6.png", "back_7.png", "back_8.png",
};
bool inList(int index)
{
    return index >= 0 && index < channelCount;
}
} // namespace

// The number is not checked here; colour(), picture() and the property setters refuse an index
// outside the list. With firstOutput at 4, output number 2 gives index 6, the row of back_3.png.
int colourIndex(TypeNumCH channel)
{
    if (channel.type == ChannelIndex::typeInput)
        return channel.number;
    if (channel.type == ChannelIndex::typeOutput)
        return channel.number + ChannelIndex::firstOutput;
    return 0;
}

QColor colour(int index)
{
    if (!inList(index))
        return QColor();
    return QColor(rgb[index][0], rgb[index][1], rgb[index][2]);
}

QString picture(int index)
{
    if (!inList(index))
        return QString();
    return QStringLiteral(":/img/image/") + QLatin1String(pictures[index]);
}

namespace {
const char *const pictureProperty = "channelPicture";
const char *const colourProperty = "channelColour";

void showByProperty(QWidget *panel, const char *property, int index)
{
    if (!inList(index) || panel->property(property) == QVariant(index))
        return;
    panel->setProperty(property, index);
    // Property selectors of a style sheet are matched when a widget is polished, so the new value
    // shows only after this pair, which has to follow setProperty().
    panel->style()->unpolish(panel);
    panel->style()->polish(panel);
    panel->update();
}
} // namespace

void showPicture(QWidget *panel, int index)
{
    showByProperty(panel, pictureProperty, index);
}

void showFrameColour(QWidget *panel, int index)
{
    showByProperty(panel, colourProperty, index);
}

QString shownPicture(const QWidget *panel)
{
    // A property that was never set reads back as an invalid QVariant, which toInt() would turn
    // into 0, the picture of the first input.
    const QVariant index = panel->property(pictureProperty);
    return index.isValid() ? picture(index.toInt()) : QString();
}

QString scrollBarSheet()
{
    return QStringLiteral(
        "QScrollBar:horizontal{height:12px;background:rgb(60,60,60);margin:0px 20px 0px 10px;}"
        "QScrollBar:vertical{width:12px;background:rgb(60,60,60);margin:20px 0px 10px 0px;}"
        "QScrollBar::handle{background:rgb(125,75,53);border:1px solid rgb(20,20,20);border-radius:2px;}"
        "QScrollBar::handle:horizontal{min-width:20px;}"
        "QScrollBar::handle:vertical{min-height:20px;}"
        "QScrollBar::handle:hover{background:rgb(105,65,40);}"
        "QScrollBar::add-line:horizontal{width:10px;background:transparent;subcontrol-position:right;"
        "subcontrol-origin:margin;}"
        "QScrollBar::sub-line:horizontal{width:20px;background:transparent;subcontrol-position:left;"
        "subcontrol-origin:margin;}"
        "QScrollBar::add-line:vertical{height:10px;background:transparent;subcontrol-position:bottom;"
        "subcontrol-origin:margin;}"
        "QScrollBar::sub-line:vertical{height:20px;background:transparent;subcontrol-position:top;"
        "subcontrol-origin:margin;}"
        "QScrollBar::left-arrow,QScrollBar::right-arrow,QScrollBar::up-arrow,QScrollBar::down-arrow"
        "{width:3px;height:3px;}"
        "QScrollBar::add-page,QScrollBar::sub-page{background:none;}");
}

QString linkButtonSheet()
{
    // When checked, the gradient runs from bottom to top, and its last two stops share one colour,
    // so the top tenth of the button is flat.
    return QStringLiteral(
        "QPushButton{border:1px solid black;color:white;"
        "background:qlineargradient(spread:reflect,x1:0,y1:0,x2:0,y2:1,"
        "stop:0.301676 rgba(37,35,36,255),stop:1 rgba(78,78,78,255));}"
        "QPushButton:checked{background:qlineargradient(spread:pad,x1:0,y1:1,x2:0,y2:0,"
        "stop:0 rgba(50,100,254,200),stop:0.9 rgba(0,199,254,200),stop:1 rgba(0,199,254,200));}"
        "QPushButton:disabled{color:rgb(200,200,200);}");
}

} // namespace EqChannelStyle

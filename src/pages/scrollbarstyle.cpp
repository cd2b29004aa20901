/*
 * Holds one style sheet for both orientations of scroll bar and sets it on the two bars of a
 * scroll area. The selectors carry :horizontal or :vertical, so each bar takes the rules of its
 * own direction and one string serves both.
 */
#include "pages/scrollbarstyle.h"

#include <QScrollArea>
#include <QScrollBar>

namespace ScrollBarStyle {

const char *sheet()
{
    // The adjacent literals join into one string, so each piece has to close its own braces; one
    // left open would spoil the parsing of the rules after it. The handle's minimum of 20px keeps
    // it large enough to grab when the content is very long. The one-sided 1px margin leaves 11px
    // of the bar's 12px for the handle, border included.
    return "QScrollArea {border: none;padding: 0px;margin: 0px;}"
           "QScrollBar:horizontal {border: 0px;background-color: rgb(60, 60, 60);height: 12px;padding: 0px;margin: 0px;}"
           "QScrollBar::handle:horizontal {background: rgb(125, 75, 53);margin: 1px 0px 0px 0px;border: 1px solid rgb(20, 20, 20);border-radius: 2px;min-width: 20px;}"
           "QScrollBar::handle:horizontal:hover {background: rgb(105, 65, 40);}"
           "QScrollBar::add-line:horizontal {border: 0px;background-color: rgba(255, 255, 255, 0);width: 10px;subcontrol-position: right;subcontrol-origin: margin;}"
           "QScrollBar::sub-line:horizontal {border: 0px;background-color: rgba(255, 255, 255, 0);width: 20px;subcontrol-position: left;subcontrol-origin: margin;}"
           "QScrollBar::left-arrow:horizontal, QScrollBar::right-arrow:horizontal {border: 0px;width: 3px;height: 3px;}"
           "QScrollBar::add-page:horizontal, QScrollBar::sub-page:horizontal {background: none;}"
           "QScrollBar:vertical {border: 0px;background-color: rgb(60, 60, 60);width: 12px;padding: 0px;margin: 0px;}"
           "QScrollBar::handle:vertical {background: rgb(125, 75, 53);margin: 0px 1px 0px 0px;border: 1px solid rgb(20, 20, 20);border-radius: 2px;min-height: 20px;}"
           "QScrollBar::handle:vertical:hover {background: rgb(105, 65, 40);}"
           "QScrollBar::add-line:vertical {border: 0px;background-color: rgba(255, 255, 255, 0);height: 10px;subcontrol-position: top;subcontrol-origin: margin;}"
           "QScrollBar::sub-line:vertical {border: 0px;background-color: rgba(255, 255, 255, 0);height: 20px;subcontrol-position: bottom;subcontrol-origin: margin;}"
           "QScrollBar::up-arrow:vertical, QScrollBar::down-arrow:vertical {border: 0px;width: 3px;height: 3px;}"
           "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical {background: none;}";
}

void apply(QScrollArea *area)
{
    // The sheet is plain ASCII, so Latin-1 decoding loses nothing.
    const QString style = QString::fromLatin1(sheet());
    area->horizontalScrollBar()->setStyleSheet(style);
    area->verticalScrollBar()->setStyleSheet(style);
}

} // namespace ScrollBarStyle

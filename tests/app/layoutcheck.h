#pragma once

// What a user sees of a window, checked through its widgets' geometry (no
// pixels): every control shown is there whole, where the user can reach it
// (inside every widget that holds it, or inside the content of a scroll
// area that can scroll to it), its text has the room it needs, and no text
// lies over another where both show.

#include "widgets/rotatedlabel.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStringList>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QToolButton>
#include <QWidget>

namespace LayoutCheck {

inline QString nameOf(const QWidget *w)
{
    const QString name = w->objectName().isEmpty() ? QStringLiteral("(unnamed)") : w->objectName();
    return QStringLiteral("%1 %2").arg(QLatin1String(w->metaObject()->className()), name);
}

inline QString rectText(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The text a control shows, when it shows one.
inline QString shownText(const QWidget *w)
{
    if (auto *label = qobject_cast<const QLabel *>(w))
        return Qt::mightBeRichText(label->text()) ? QTextDocumentFragment::fromHtml(label->text()).toPlainText()
                                                  : label->text();
    if (auto *tool = qobject_cast<const QToolButton *>(w))
        return tool->toolButtonStyle() == Qt::ToolButtonIconOnly ? QString() : tool->text();
    if (auto *button = qobject_cast<const QAbstractButton *>(w))
        return button->text();
    return QString();
}

inline bool isControl(const QWidget *w)
{
    if (qobject_cast<const QLabel *>(w))
        return !shownText(w).trimmed().isEmpty();
    return qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QLineEdit *>(w)
        || qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractSlider *>(w)
        || qobject_cast<const QAbstractSpinBox *>(w);
}

// A scroll bar is part of its area's frame, the line edit of a spin box or a
// combo box part of that control: they are checked with it.
inline bool isPartOfAnother(const QWidget *w)
{
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
        if (qobject_cast<const QAbstractSpinBox *>(p) || qobject_cast<const QComboBox *>(p))
            return true;
    }
    return qobject_cast<const QScrollBar *>(w) != nullptr;
}

// The scroll area whose viewport `w` is, if any.
inline const QAbstractScrollArea *areaOfViewport(const QWidget *w)
{
    auto *area = qobject_cast<const QAbstractScrollArea *>(w ? w->parentWidget() : nullptr);
    return area && area->viewport() == w ? area : nullptr;
}

// Whether the area can bring every part of its content into view. Only an
// area named to scroll up and down may leave a part out above or below: a
// page's strip of channels scrolls sideways and shows its whole height.
inline bool scrollsTo(const QAbstractScrollArea *area, const QWidget *content, const QRect &part,
                      const QStringList &upAndDown)
{
    const QSize room = area->viewport()->size();
    const QRect shown(content->pos(), content->size());
    const bool wide = part.right() > room.width() - 1 - shown.x() || part.left() < -shown.x();
    const bool tall = part.bottom() > room.height() - 1 - shown.y() || part.top() < -shown.y();
    const bool sideways = area->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff
        && area->horizontalScrollBar()->maximum() >= content->width() - room.width();
    const bool upDown = upAndDown.contains(area->objectName())
        && area->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff
        && area->verticalScrollBar()->maximum() >= content->height() - room.height();
    return (!wide || sideways) && (!tall || upDown);
}

// Where a control is cut: the first widget holding it that leaves part of
// it out, or a scroll area that cannot scroll to it. Empty when whole.
inline QString whereCut(const QWidget *control, const QWidget *root, const QStringList &upAndDown)
{
    if (control->width() <= 0 || control->height() <= 0)
        return QStringLiteral("squeezed to %1").arg(rectText(control->rect()));
    QRect part = control->rect();
    const QWidget *holder = control;
    while (holder != root && holder->parentWidget()) {
        const QWidget *parent = holder->parentWidget();
        part.translate(holder->pos());
        if (const QAbstractScrollArea *area = areaOfViewport(parent)) {
            // `holder` is the area's content: the part must lie in it, and
            // the area must scroll to it; the area as a whole goes on.
            part.translate(-holder->pos());
            if (!holder->rect().contains(part))
                return QStringLiteral("outside %1").arg(nameOf(holder));
            if (!scrollsTo(area, holder, part, upAndDown))
                return QStringLiteral("cut by %1, which does not scroll to it").arg(nameOf(area));
            holder = area;
            part = area->rect();
            continue;
        }
        // One pixel of a border may lie on the holder's edge.
        if (!parent->rect().adjusted(-1, -1, 1, 1).contains(part))
            return QStringLiteral("at %1, outside %2 (%3)").arg(rectText(part), nameOf(parent), rectText(parent->rect()));
        holder = parent;
    }
    return QString();
}

// Whether the control's text has the room it is drawn in.
inline QString whereTextCut(const QWidget *w)
{
    const QString text = shownText(w);
    if (text.trimmed().isEmpty())
        return QString();
    const QFontMetrics metrics(w->font());
    if (dynamic_cast<const RotatedLabel *>(w)) {
        // Upright text: its length runs down the label.
        const QSize needed = metrics.size(Qt::TextSingleLine, text).transposed();
        if (needed.width() > w->width() || needed.height() > w->height())
            return QStringLiteral("upright text \"%1\" needs %2, has %3")
                .arg(text, rectText(QRect(QPoint(), needed)), rectText(w->rect()));
        return QString();
    }
    if (auto *label = qobject_cast<const QLabel *>(w)) {
        if (label->wordWrap() || label->hasScaledContents())
            return QString();
        const QRect room = label->contentsRect();
        int widest = 0;
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (const QString &line : lines)
            widest = std::max(widest, metrics.horizontalAdvance(line));
        if (widest > room.width() + 1)
            return QStringLiteral("text \"%1\" needs %2 px, has %3").arg(text).arg(widest).arg(room.width());
        // The ink of the lines as the label places them: a line's box may
        // run past the label as long as its letters do not.
        const int block = metrics.height() + (lines.size() - 1) * metrics.lineSpacing();
        int top = 0;
        if (label->alignment() & Qt::AlignBottom)
            top = room.height() - block;
        else if (label->alignment() & Qt::AlignVCenter)
            top = (room.height() - block) / 2;
        const QRect first = metrics.tightBoundingRect(lines.first());
        const QRect last = metrics.tightBoundingRect(lines.last());
        const int inkTop = top + metrics.ascent() + first.top();
        const int inkBottom = top + (lines.size() - 1) * metrics.lineSpacing() + metrics.ascent() + last.bottom();
        if (inkTop < -1 || inkBottom > room.height())
            return QStringLiteral("text \"%1\" drawn from %2 to %3 px, has %4 px high")
                .arg(text).arg(inkTop).arg(inkBottom).arg(room.height());
        return QString();
    }
    if (qobject_cast<const QAbstractButton *>(w)) {
        const int needed = metrics.horizontalAdvance(text);
        if (needed > w->width())
            return QStringLiteral("text \"%1\" needs %2 px, has %3").arg(text).arg(needed).arg(w->width());
        if (metrics.ascent() > w->height())
            return QStringLiteral("text \"%1\" is %2 px high, the button %3").arg(text).arg(metrics.ascent()).arg(w->height());
    }
    return QString();
}

// The rectangle a control's text takes, in the window's coordinates; null
// for a control without one.
inline QRect textRect(const QWidget *w)
{
    const QString text = shownText(w);
    if (text.trimmed().isEmpty())
        return QRect();
    QRect r = w->rect();
    if (dynamic_cast<const RotatedLabel *>(w)) {
        // Drawn across the whole label.
    } else if (auto *label = qobject_cast<const QLabel *>(w)) {
        const QFontMetrics metrics(w->font());
        const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
        r = metrics.boundingRect(label->contentsRect(), flags, text) & label->contentsRect();
    }
    return QRect(w->mapTo(w->window(), r.topLeft()), r.size());
}

// The part of a control the user sees, in the window's coordinates: what
// every widget holding it leaves of it (a scroll area's viewport shows
// only the part of its content scrolled into view). Empty when hidden.
inline QRect shownPart(const QWidget *w, const QWidget *root)
{
    if (!w->isVisibleTo(root))
        return QRect();
    QRect part = w->rect();
    const QWidget *holder = w;
    for (; holder != root && holder->parentWidget(); holder = holder->parentWidget()) {
        part.translate(holder->pos());
        part &= holder->parentWidget()->rect();
        if (part.isEmpty())
            return QRect();
    }
    return QRect(holder->mapTo(w->window(), part.topLeft()), part.size());
}

// Everything a user could not see or reach of `root` as it is laid out now;
// `upAndDown` names the scroll areas meant to scroll up and down.
inline QStringList problems(const QWidget *root, const QStringList &upAndDown = {})
{
    QStringList found;
    struct ShownText
    {
        const QWidget *widget;
        QRect rect;  // in the window, the part the user sees
    };
    QList<ShownText> texts;
    const QList<QWidget *> all = root->findChildren<QWidget *>();
    for (const QWidget *w : all) {
        if (!w->isVisibleTo(root) || !isControl(w) || isPartOfAnother(w))
            continue;
        const QString cut = whereCut(w, root, upAndDown);
        if (!cut.isEmpty())
            found << nameOf(w) + QStringLiteral(": ") + cut;
        const QString textCut = whereTextCut(w);
        if (!textCut.isEmpty())
            found << nameOf(w) + QStringLiteral(": ") + textCut;
        const QRect text = textRect(w);
        if (!text.isNull()) {
            const QRect shown = text & shownPart(w, root);
            if (!shown.isEmpty())
                texts.append({w, shown});
        }
    }
    // No text over another where the user sees them, unless one holds the
    // other (a caption on its button).
    for (int i = 0; i < texts.size(); ++i) {
        for (int j = i + 1; j < texts.size(); ++j) {
            const QRect overlap = texts[i].rect & texts[j].rect;
            if (overlap.width() <= 1 || overlap.height() <= 1)
                continue;
            const QWidget *a = texts[i].widget;
            const QWidget *b = texts[j].widget;
            if (a->isAncestorOf(b) || b->isAncestorOf(a))
                continue;
            found << QStringLiteral("%1 and %2: their texts overlap at %3").arg(nameOf(a), nameOf(b), rectText(overlap));
        }
    }
    return found;
}

} // namespace LayoutCheck

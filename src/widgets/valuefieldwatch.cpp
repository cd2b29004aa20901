#include "widgets/valuefieldwatch.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QSpinBox>

namespace {

// The line edit that holds a watched field's text.
QLineEdit *textOf(const QObject *field)
{
    if (auto *box = qobject_cast<const QAbstractSpinBox *>(field))
        return box->findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly);
    return qobject_cast<QLineEdit *>(const_cast<QObject *>(field));
}

bool isEscape(const QEvent *event)
{
    const auto *key = static_cast<const QKeyEvent *>(event);
    return key->key() == Qt::Key_Escape && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// The events through which a user changes a field's text.
bool mayBeginEdit(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:  // a middle-button paste
    case QEvent::ContextMenu:       // its paste
    case QEvent::Drop:
    case QEvent::FocusIn:
        return true;
    default:
        return false;
    }
}

} // namespace

ValueFieldWatch &ValueFieldWatch::instance()
{
    static QPointer<ValueFieldWatch> watch;
    if (!watch)
        watch = new ValueFieldWatch(qApp);
    return *watch;
}

ValueFieldWatch::ValueFieldWatch(QObject *parent) : QObject(parent)
{
    qApp->installEventFilter(this);
}

void ValueFieldWatch::watch(QWidget *field)
{
    QLineEdit *text = textOf(field);
    if (!text || m_shown.contains(field))
        return;
    m_shown.insert(field, text->text());
    connect(field, &QObject::destroyed, this, [this, field] { m_shown.remove(field); });
    // A spin box sets its text anew only where its value's text differs from
    // what was typed: the edit it has taken is over all the same.
    if (auto *box = qobject_cast<QAbstractSpinBox *>(field))
        connect(box, &QAbstractSpinBox::editingFinished, text, [text] { text->setModified(false); });
}

void ValueFieldWatch::leaveOpen(QWidget *control)
{
    if (m_leaveOpen.contains(control))
        return;
    m_leaveOpen.insert(control);
    connect(control, &QObject::destroyed, this, [this, control] { m_leaveOpen.remove(control); });
}

bool ValueFieldWatch::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && !mayBeginEdit(type))
        return false;  // most of what the application delivers
    if (type == QEvent::MouseButtonPress && watched->isWidgetType())
        onPress(static_cast<QWidget *>(watched), static_cast<QMouseEvent *>(event)->globalPos());
    if (!m_shown.contains(watched))
        return false;
    auto *field = static_cast<QWidget *>(watched);
    if (mayBeginEdit(type))
        noteShown(field);
    if (type == QEvent::ShortcutOverride && isEscape(event) && editing(field)) {
        event->accept();  // the window's Escape waits for the next one
        return true;
    }
    if (type == QEvent::KeyPress && isEscape(event))
        return onEscape(field);
    return false;
}

void ValueFieldWatch::noteShown(QWidget *field)
{
    QLineEdit *text = textOf(field);
    if (text && !text->isModified())
        m_shown[field] = text->text();
}

bool ValueFieldWatch::editing(QWidget *field) const
{
    QLineEdit *text = textOf(field);
    return text && text->isModified() && text->text() != m_shown.value(field);
}

bool ValueFieldWatch::onEscape(QWidget *field)
{
    const bool given = editing(field);
    if (given)
        giveBack(field);
    else if (QLineEdit *text = textOf(field))
        text->setModified(false);  // typed back to where it began: no edit
    return given;
}

void ValueFieldWatch::giveBack(QWidget *field)
{
    QLineEdit *text = textOf(field);
    if (auto *box = qobject_cast<QSpinBox *>(field))
        box->setValue(box->value());  // shows the value, reports nothing
    else if (auto *box = qobject_cast<QDoubleSpinBox *>(field))
        box->setValue(box->value());
    else
        text->setText(m_shown.value(field));
    text->setModified(false);
    text->selectAll();
}

// Qt has given the focus by the press's target before the target sees the
// press: a field that still has it was pressed beside, on a part that takes
// no focus. A press the field's own parts pass on to its parents lies in
// the field.
void ValueFieldWatch::onPress(QWidget *pressed, QPoint globalPos)
{
    QWidget *focus = pressed->window()->focusWidget();
    if (!focus || !m_shown.contains(focus) || !focus->hasFocus())
        return;
    if (focus->rect().contains(focus->mapFromGlobal(globalPos)))
        return;
    for (QWidget *w = pressed; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        if (m_leaveOpen.contains(w))
            return;
    }
    QLineEdit *text = textOf(focus);
    if (text && text->isModified())
        focus->clearFocus();  // ends the edit: the field commits
}

/*
 * Keeps the parts a derived strip hands over once its form is built, and works them on its behalf.
 * setTitle needs setLabels first and the link calls need initButtonGroup first, because they go
 * through pointers that are null until then and are not checked. changeEvent keeps the strip
 * current afterwards: a new language rewrites the caption, a new font refits the fields that
 * fitFields stored.
 */
#include "pages/channelstrip.h"

#include "pages/fieldwidth.h"
#include "pages/striplinkbuttons.h"
#include "widgets/fieldcommit.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>

ChannelStrip::ChannelStrip(QWidget *parent) : QWidget(parent) {}

ChannelStrip::~ChannelStrip()
{
    // The classes built on this one destroy nothing of their own before it,
    // so no field's late end of editing reaches a half-destroyed strip.
    dropUnfinishedEdits(this);
}

void ChannelStrip::setLabels(QLabel *title, QLabel *caption, const char *captionText)
{
    m_title = title;
    m_caption = caption;
    // Only the pointer is kept, so the characters must outlive the strip, as those of a string
    // literal do.
    m_captionText = captionText;
}

QButtonGroup *ChannelStrip::initButtonGroup(const QList<QAbstractButton *> &buttons, int firstChannel)
{
    m_links.reset(new StripLinkButtons(this, buttons, firstChannel));
    return m_links->group();
}

bool ChannelStrip::toggleLink(int id) { return m_links->toggle(id); }

void ChannelStrip::setTitle(const QString &text) { m_title->setText(text); }
void ChannelStrip::setLinkStyle(int id, const QString &styleSheet) { m_links->setStyle(id, styleSheet); }
void ChannelStrip::setLinkState(int id, bool state) { m_links->setState(id, state); }
void ChannelStrip::setLinkEnabled(int id, bool enabled) { m_links->setEnabled(id, enabled); }
void ChannelStrip::applyChannelCount() { m_links->applyChannelCount(); }

void ChannelStrip::retranslate()
{
    // A language change can arrive before setLabels, while there is no caption yet.
    if (m_caption)
        m_caption->setText(QCoreApplication::translate("QLabel", m_captionText));
}

void ChannelStrip::fitFields(const QList<FittedField> &fields)
{
    // Stored before the refit, which reads m_fields and not the argument.
    m_fields = fields;
    for (const FittedField &f : fields)
        watchValueFields(f.field);
    refitFields();
}

void ChannelStrip::refitFields()
{
    for (const FittedField &f : m_fields)
        fitFieldWidth(f.field, f.widest, f.formMinimum);
}

void ChannelStrip::finishEdit(QLineEdit *field, const std::function<void(const QString &)> &commit)
{
    finishFieldEdit(field, m_committing, commit);
}

void ChannelStrip::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    else if (event->type() == QEvent::FontChange)  // no fields yet while the form is being built
        refitFields();
    // The base class gets the event in either case, so its own handling is not lost.
    QWidget::changeEvent(event);
}

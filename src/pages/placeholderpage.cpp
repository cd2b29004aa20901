/*
 * A widget with one centred label: the name passed to the constructor stays on the first line, and
 * each channel or note shown later replaces the second.
 */
#include "pages/placeholderpage.h"

#include <QLabel>
#include <QVBoxLayout>

PlaceholderPage::PlaceholderPage(const QString &className, QWidget *parent)
    : QWidget(parent), m_className(className)
{
    setObjectName(className);
    m_label = new QLabel(className, this);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setStyleSheet(QStringLiteral("color: rgb(200, 200, 200);"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
}

void PlaceholderPage::showChannel(TypeNumCH channel)
{
    // Kept apart from the text, so shownChannel() still answers after a later showNote() has
    // replaced the line.
    m_channel = channel;
    showNote(QStringLiteral("channel %1.%2").arg(channel.type).arg(channel.number));
}

void PlaceholderPage::showNote(const QString &note)
{
    m_label->setText(m_className + QStringLiteral("\n") + note);
}

/*
 * Builds a frameless window around one label and one button; a subclass calls noteRefresh, which
 * counts the call and rewrites the label with the new total.
 */
#include "dialogs/placeholderdialog.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

PlaceholderDialog::PlaceholderDialog(const QString &className, QWidget *parent)
    : QWidget(parent), m_className(className)
{
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);
    setWindowTitle(className);
    setStyleSheet(QStringLiteral("background-color: rgb(43, 43, 43); color: white;"));
    resize(400, 300);
    m_label = new QLabel(className, this);
    m_label->setAlignment(Qt::AlignCenter);
    auto *close = new QPushButton(QStringLiteral("Close"), this);
    // Hiding keeps the object alive, so the refresh count carries on when the window is shown
    // again.
    connect(close, &QPushButton::clicked, this, &QWidget::hide);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(close);
}

void PlaceholderDialog::noteRefresh()
{
    ++m_refreshes;
    m_label->setText(QStringLiteral("%1\nrefreshed %2 times").arg(m_className).arg(m_refreshes));
}

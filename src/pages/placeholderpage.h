#pragma once

#include "core/typenumch.h"

#include <QWidget>

class QLabel;

// Stand-in for a page that is not built yet: shows its class name and the
// channel it was given, so the main window's navigation can be seen and
// tested. The real pages replace it and keep the same operations.
class PlaceholderPage : public QWidget
{
    Q_OBJECT

public:
    PlaceholderPage(const QString &className, QWidget *parent);

    // The channel the main window gave the page last.
    TypeNumCH shownChannel() const { return m_channel; }

protected:
    void showChannel(TypeNumCH channel);
    void showNote(const QString &note);

private:
    QString m_className;
    TypeNumCH m_channel;
    QLabel *m_label = nullptr;
};

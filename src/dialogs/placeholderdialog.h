#pragma once

#include <QWidget>

class QLabel;

// Stand-in for a dialog that is not built yet: a parentless window that shows
// its class name and hides when closed. The real dialogs replace it and keep
// the same operations.
class PlaceholderDialog : public QWidget
{
    Q_OBJECT

public:
    PlaceholderDialog(const QString &className, QWidget *parent);

    // How often the main window refreshed the dialog.
    int refreshCount() const { return m_refreshes; }

protected:
    void noteRefresh();

private:
    QString m_className;
    QLabel *m_label = nullptr;
    int m_refreshes = 0;
};

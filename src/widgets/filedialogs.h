#pragma once

#include <QString>

#include <functional>

class QWidget;

// Every file dialog of the program goes through here, so that tests can pick
// the file without a modal loop.
class FileDialogs
{
public:
    // QFileDialog::getOpenFileName; empty when cancelled.
    static QString getOpenFileName(QWidget *parent, const QString &caption,
                                   const QString &directory, const QString &filter);

    // Test seam, not for users: the hook answers in place of the dialog; an
    // empty function brings the real dialog back.
    using OpenHook = std::function<QString(QWidget *parent, const QString &caption,
                                           const QString &directory, const QString &filter)>;
    static void setOpenHookForTests(OpenHook hook);
};

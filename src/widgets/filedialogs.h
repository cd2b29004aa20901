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
    // A save dialog as QFileDialog::getSaveFileName; empty when cancelled.
    // A name typed without a suffix gets `defaultSuffix` (when given) before
    // the dialog checks it, so that overwriting "show.em" by typing "show"
    // is asked about as overwriting "show.em" by its full name is.
    static QString getSaveFileName(QWidget *parent, const QString &caption,
                                   const QString &directory, const QString &filter,
                                   const QString &defaultSuffix = QString());

    // Test seams, not for users: a hook answers in place of its dialog; an
    // empty function brings the real dialog back.
    using Hook = std::function<QString(QWidget *parent, const QString &caption,
                                       const QString &directory, const QString &filter)>;
    using OpenHook = Hook;
    static void setOpenHookForTests(Hook hook);
    static void setSaveHookForTests(Hook hook);
};

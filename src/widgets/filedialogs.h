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
    // A name that does not end in `defaultSuffix` (when given) gets it, as
    // withSuffix gives it, before the dialog checks the name, so that
    // overwriting "show.em" by typing "show" is asked about as overwriting
    // "show.em" by its full name is ("v1.2" becomes "v1.2.em" too).
    static QString getSaveFileName(QWidget *parent, const QString &caption,
                                   const QString &directory, const QString &filter,
                                   const QString &defaultSuffix = QString());

    // The path with ".suffix" added unless its file name already ends in it
    // (in any case): "show" and "Venue v1.2" get it, "Hall.EM" keeps its
    // own, "show." becomes "show.em". A path naming no file is kept.
    static QString withSuffix(const QString &path, const QString &suffix);

    // Test seams, not for users: a hook answers in place of its dialog; an
    // empty function brings the real dialog back.
    using Hook = std::function<QString(QWidget *parent, const QString &caption,
                                       const QString &directory, const QString &filter)>;
    using OpenHook = Hook;
    static void setOpenHookForTests(Hook hook);
    static void setSaveHookForTests(Hook hook);
};

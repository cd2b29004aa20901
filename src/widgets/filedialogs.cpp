#include "widgets/filedialogs.h"

#include <QFileDialog>

namespace {
FileDialogs::Hook &openHook()
{
    static FileDialogs::Hook hook;
    return hook;
}

FileDialogs::Hook &saveHook()
{
    static FileDialogs::Hook hook;
    return hook;
}
}

QString FileDialogs::getOpenFileName(QWidget *parent, const QString &caption,
                                     const QString &directory, const QString &filter)
{
    if (openHook())
        return openHook()(parent, caption, directory, filter);
    return QFileDialog::getOpenFileName(parent, caption, directory, filter);
}

QString FileDialogs::getSaveFileName(QWidget *parent, const QString &caption,
                                     const QString &directory, const QString &filter,
                                     const QString &defaultSuffix)
{
    if (saveHook())
        return saveHook()(parent, caption, directory, filter);
    QFileDialog dialog(parent, caption, directory, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(defaultSuffix);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}

void FileDialogs::setOpenHookForTests(Hook hook)
{
    openHook() = std::move(hook);
}

void FileDialogs::setSaveHookForTests(Hook hook)
{
    saveHook() = std::move(hook);
}

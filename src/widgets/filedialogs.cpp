#include "widgets/filedialogs.h"

#include <QFileDialog>

namespace {
FileDialogs::OpenHook &openHook()
{
    static FileDialogs::OpenHook hook;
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

void FileDialogs::setOpenHookForTests(OpenHook hook)
{
    openHook() = std::move(hook);
}

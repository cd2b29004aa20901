#include "widgets/filedialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>

namespace {

// A save dialog whose chosen name always ends in its suffix: the name is
// completed before the dialog's own check, so that replacing "v1.2.em" by
// typing "v1.2" is asked about as replacing it by its full name is.
class SuffixedSaveDialog : public QFileDialog
{
public:
    SuffixedSaveDialog(QWidget *parent, const QString &caption, const QString &directory,
                       const QString &filter, const QString &suffix)
        : QFileDialog(parent, caption, directory, filter)
        , m_suffix(suffix)
    {
    }

    void accept() override
    {
        // The name field of Qt's own dialog (a native one has none: its
        // name is completed by the caller afterwards). A folder's name is
        // left for the dialog to open.
        auto *field = findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        const QString typed = field ? field->text() : QString();
        if (!m_suffix.isEmpty() && !typed.isEmpty() && !typed.contains(QLatin1Char('"'))
            && !QFileInfo(directory().absoluteFilePath(typed)).isDir()) {
            const QString completed = FileDialogs::withSuffix(typed, m_suffix);
            if (completed != typed)
                field->setText(completed);
        }
        QFileDialog::accept();
    }

private:
    QString m_suffix;
};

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
    SuffixedSaveDialog dialog(parent, caption, directory, filter, defaultSuffix);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(defaultSuffix);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}

QString FileDialogs::withSuffix(const QString &path, const QString &suffix)
{
    const QString name = QFileInfo(path).fileName();
    if (suffix.isEmpty() || name.isEmpty() || name.endsWith(QLatin1Char('.') + suffix, Qt::CaseInsensitive))
        return path;
    return path.endsWith(QLatin1Char('.')) ? path + suffix : path + QLatin1Char('.') + suffix;
}

void FileDialogs::setOpenHookForTests(Hook hook)
{
    openHook() = std::move(hook);
}

void FileDialogs::setSaveHookForTests(Hook hook)
{
    saveHook() = std::move(hook);
}

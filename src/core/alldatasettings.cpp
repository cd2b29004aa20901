/*
 * Reads and writes single values in the config group of an INI file, opening a new QSettings on
 * each call and refusing an empty file name or key.
 */
#include "core/alldata.h"

#include <QSettings>

const QString AllData::settingsFile = QStringLiteral("./translations/user.ini");

bool AllData::readIni(const QString &fileName, const QString &key, QString &value)
{
    // Cleared first, so a failed read leaves no old text behind.
    value.clear();
    if (fileName.isEmpty() || key.isEmpty())
        return false;
    QSettings settings(fileName, QSettings::IniFormat);
    settings.setIniCodec("UTF-8");
    value = settings.value(QStringLiteral("config/") + key, QVariant()).toString();
    // A missing key and one stored as empty text both return false.
    return !value.isEmpty();
}

bool AllData::writeIni(const QString &fileName, const QString &key, const QString &value)
{
    if (fileName.isEmpty() || key.isEmpty())
        return false;
    QSettings settings(fileName, QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("config"));
    settings.setValue(key, value);
    settings.endGroup();
    // Report a failed write instead of pretending it worked.
    settings.sync();
    return settings.status() == QSettings::NoError;
}

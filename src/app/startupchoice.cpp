/*
 * Cuts the lock setting at its first dashes and picks the opening view from the two parts, judging
 * the flag before the password: "abc-1" opens the main window, "abc-0" the login.
 */
#include "app/startupchoice.h"

QString passwordFlag(const QString &setting)
{
    const int dash = setting.indexOf(QLatin1Char('-'));
    if (dash < 0)
        return QString();
    return setting.mid(dash + 1).section(QLatin1Char('-'), 0, 0);
}

QString passwordPart(const QString &setting)
{
    return setting.section(QLatin1Char('-'), 0, 0);
}

StartupView startupViewFor(const QString &setting)
{
    if (setting.isEmpty())
        return StartupView::MainWindow;
    const QString flag = passwordFlag(setting);
    if (flag == QLatin1String("1"))
        return StartupView::MainWindow;
    // Both "abc" and "abc-" end here.
    if (flag.isEmpty())
        return StartupView::MainWindowClearingSetting;
    if (passwordPart(setting).isEmpty())
        return StartupView::MainWindow;
    return StartupView::Login;
}

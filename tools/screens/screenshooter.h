#pragma once

#include <QDir>
#include <QList>
#include <QObject>
#include <QSet>
#include <QSize>
#include <QString>

#include <functional>

class CBridge;
class QAbstractButton;
class QWidget;

// Walks the started program and writes one picture per window, page and
// dialog: the main window, every page the main window hosts (reached through
// its own navigation buttons, so each is loaded as a user would see it), the
// six dialogs opened from their buttons, the firmware update dialog opened
// from the Project menu (after a disconnect), and the login dialog. With
// more than one window size, the window and its pages of each size go into
// a folder of their own named after it ("1287x515"), the dialogs (whose
// size is their own) into the folder itself.
class ScreenShooter : public QObject
{
    Q_OBJECT

public:
    struct Options
    {
        // The main window's sizes; an empty size stands for the window's
        // minimum. By default the size the form is drawn at, the minimum and
        // a common laptop screen.
        QList<QSize> windowSizes{QSize(1415, 877), QSize(), QSize(1366, 768)};
        bool chinese = false;  // switch to Chinese through the language menu first
    };

    ScreenShooter(CBridge &bridge, const QDir &folder, const Options &options,
                  QObject *parent = nullptr);

    // Waits until the window is ready (connected, or done trying), then takes
    // the pictures and ends the event loop: 0 when every picture was written.
    void begin();

private:
    void waitUntilReady();
    bool switchToChinese();
    void showEveryPageOnce();
    void takePictures();
    void pictureWindowAt(QSize size, const QDir &folder);
    void pictureVisiblePages(const QDir &folder);
    void pictureDialogs();
    void pictureOpened(const char *name, const std::function<void()> &open);
    void disconnectDevice();
    void pictureLogin();
    bool save(QWidget *widget, const QString &name, const QDir &folder);
    QString pageName(QWidget *page) const;
    QList<QWidget *> findPages() const;
    QList<QAbstractButton *> navigationButtons() const;
    void settle();

    CBridge &m_bridge;
    QDir m_folder;
    Options m_options;
    QList<QWidget *> m_pages;
    QSet<QWidget *> m_pictured;
    int m_waitedMs = 0;
    QSet<QString> m_written;
    int m_failures = 0;
};

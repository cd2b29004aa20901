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
// from the Project menu (after a disconnect), and the login dialog.
class ScreenShooter : public QObject
{
    Q_OBJECT

public:
    struct Options
    {
        QSize windowSize{1415, 877};  // the size the main window's form is drawn at
        bool chinese = false;         // switch to Chinese through the language menu first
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
    void pictureVisiblePages();
    void pictureDialogs();
    void pictureOpened(const char *name, const std::function<void()> &open);
    void disconnectDevice();
    void pictureLogin();
    bool save(QWidget *widget, const QString &name);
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

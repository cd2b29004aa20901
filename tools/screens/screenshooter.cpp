#include "screens/screenshooter.h"

#include "app/cbridge.h"
#include "app/mainwindow.h"
#include "core/alldata.h"
#include "dialogs/loginview.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTextStream>
#include <QThread>
#include <QTimer>
#include <QToolButton>

namespace {
constexpr int readyPollMs = 50;
constexpr int readyLimitMs = 20000;

// The buttons of the six dialogs, in the title bar and the function area.
const char *const dialogButtons[] = {"ToolBtn_Groups", "ToolBtn_Setting", "ToolBtn_Copy",
                                     "ToolBtn_Signal", "toolButton_Save", "toolButton_Load"};
// The dialogs opened from a menu: the entries' object names.
const char *const dialogActions[] = {"firmwareUpdateAction"};

// Dialogs with more than one page: the tab that shows another page, the name
// its picture takes, and the tab that brings the first page back.
struct OtherPage
{
    const char *dialogClass;
    const char *tab;
    const char *suffix;
    const char *firstTab;
};
const OtherPage otherPages[] = {
    {"SettingView", "toolButton_network", "_network", "toolButton_system"},
};

bool isProgramClass(const QObject *o)
{
    return !QLatin1String(o->metaObject()->className()).startsWith(QLatin1Char('Q'));
}

QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}
}

ScreenShooter::ScreenShooter(CBridge &bridge, const QDir &folder, const Options &options,
                             QObject *parent)
    : QObject(parent), m_bridge(bridge), m_folder(folder), m_options(options)
{
}

void ScreenShooter::begin()
{
    QTimer::singleShot(0, this, &ScreenShooter::waitUntilReady);
}

void ScreenShooter::waitUntilReady()
{
    MainWindow *window = m_bridge.mainWindow;
    const QWidget *busy = window->findChild<QWidget *>(QStringLiteral("busyLabel"));
    const bool ready = window->isEnabled() && (!busy || busy->isHidden());
    if (!ready && m_waitedMs < readyLimitMs) {
        m_waitedMs += readyPollMs;
        QTimer::singleShot(readyPollMs, this, &ScreenShooter::waitUntilReady);
        return;
    }
    if (!ready)
        out() << "screens: the window is still busy after " << readyLimitMs << " ms\n";
    takePictures();
}

// The first entry of the language button's menu is Chinese; choosing it
// installs that translation as a user's choice would.
bool ScreenShooter::switchToChinese()
{
    auto *button = m_bridge.mainWindow->findChild<QToolButton *>(QStringLiteral("ToolBtn_Language"));
    QMenu *menu = button ? button->menu() : nullptr;
    if (!menu || menu->actions().isEmpty()) {
        out() << "screens: no language menu\n";
        ++m_failures;
        return false;
    }
    menu->actions().first()->trigger();
    settle();
    return true;
}

void ScreenShooter::settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

bool ScreenShooter::save(QWidget *widget, const QString &name, const QDir &folder)
{
    const QString path = folder.filePath(name + QStringLiteral(".png"));
    // A page is pictured as it shows inside its window, background included,
    // the window's body scrolled to it when the window is too short for all.
    QWidget *window = widget->window();
    for (QWidget *holder = widget->parentWidget(); holder && holder != window; holder = holder->parentWidget()) {
        auto *body = qobject_cast<QScrollArea *>(holder);
        if (body && body->objectName() == QLatin1String("scrollArea_Body")) {
            body->ensureWidgetVisible(widget, 0, 0);
            settle();
        }
    }
    const QPixmap picture = widget == window
        ? widget->grab()
        : window->grab(QRect(widget->mapTo(window, QPoint(0, 0)), widget->size()));
    if (!picture.save(path)) {
        out() << "screens: cannot write " << path << "\n";
        ++m_failures;
        return false;
    }
    m_written.insert(path);
    return true;
}

// The pages: the widgets of the program's own classes inside the main window
// that no other such widget holds (their own parts are not pages).
QList<QWidget *> ScreenShooter::findPages() const
{
    QList<QWidget *> pages;
    MainWindow *window = m_bridge.mainWindow;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!isProgramClass(w))
            continue;
        bool nested = false;
        for (QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget())
            nested = nested || isProgramClass(p);
        if (!nested)
            pages << w;
    }
    return pages;
}

// The checkable buttons that switch pages: every one of the window's own
// except the channel buttons (which change channels, not pages).
QList<QAbstractButton *> ScreenShooter::navigationButtons() const
{
    static const QRegularExpression channelButton(QStringLiteral("^ToolBtn_(In|Out)\\d$"));
    QList<QAbstractButton *> buttons;
    for (QAbstractButton *b : m_bridge.mainWindow->findChildren<QAbstractButton *>()) {
        if (!b->isCheckable() || channelButton.match(b->objectName()).hasMatch())
            continue;
        bool inPage = false;
        for (QWidget *page : m_pages)
            inPage = inPage || page->isAncestorOf(b);
        if (!inPage)
            buttons << b;
    }
    return buttons;
}

// Lower-case class name; a class shown on both the input and the output
// side gets _in or _out by the side of the equalizer area it sits on.
QString ScreenShooter::pageName(QWidget *page) const
{
    const QString base = QString::fromLatin1(page->metaObject()->className()).toLower();
    int same = 0;
    for (QWidget *p : m_pages)
        same += p->metaObject() == page->metaObject();
    if (same < 2)
        return base;
    MainWindow *window = m_bridge.mainWindow;
    const QWidget *area = window->findChild<QWidget *>(QStringLiteral("widget_EQ"));
    const int middle = area ? area->mapTo(window, area->rect().center()).x() : window->width() / 2;
    const int x = page->mapTo(window, page->rect().center()).x();
    return base + (x < middle ? QStringLiteral("_in") : QStringLiteral("_out"));
}

// Every page shown now, pictured again after each button: the last picture
// is the page as the button that shows it loaded it.
void ScreenShooter::pictureVisiblePages(const QDir &folder)
{
    for (QWidget *page : m_pages) {
        if (page->isVisible() && save(page, pageName(page), folder))
            m_pictured.insert(page);
    }
}

void ScreenShooter::pictureDialogs()
{
    MainWindow *window = m_bridge.mainWindow;
    for (const char *name : dialogButtons) {
        auto *button = window->findChild<QAbstractButton *>(QLatin1String(name));
        if (!button) {
            out() << "screens: no button " << name << "\n";
            ++m_failures;
            continue;
        }
        pictureOpened(name, [button] { button->click(); });
    }
    // The firmware update is refused while the device is connected: the
    // device is disconnected first, as a user would.
    disconnectDevice();
    for (const char *name : dialogActions) {
        auto *action = window->findChild<QAction *>(QLatin1String(name));
        if (!action) {
            out() << "screens: no menu entry " << name << "\n";
            ++m_failures;
            continue;
        }
        pictureOpened(name, [action] { action->trigger(); });
    }
}

// Opens a dialog as `open` does and pictures the window that appeared (and
// its other pages), then hides it again.
void ScreenShooter::pictureOpened(const char *name, const std::function<void()> &open)
{
    MainWindow *window = m_bridge.mainWindow;
    QSet<QWidget *> before;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible())
            before.insert(w);
    }
    open();
    settle();
    QWidget *dialog = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && !before.contains(w) && w != window)
            dialog = w;
    }
    if (!dialog) {
        out() << "screens: " << name << " opened nothing\n";
        ++m_failures;
        return;
    }
    const QString className = QString::fromLatin1(dialog->metaObject()->className());
    save(dialog, className.toLower(), m_folder);
    for (const OtherPage &other : otherPages) {
        if (className != QLatin1String(other.dialogClass))
            continue;
        auto *tab = dialog->findChild<QAbstractButton *>(QLatin1String(other.tab));
        auto *firstTab = dialog->findChild<QAbstractButton *>(QLatin1String(other.firstTab));
        if (!tab || !firstTab) {
            out() << "screens: " << className << " has no tab " << other.tab << "\n";
            ++m_failures;
            continue;
        }
        tab->click();
        settle();
        save(dialog, className.toLower() + QLatin1String(other.suffix), m_folder);
        firstTab->click();
    }
    dialog->hide();
}

void ScreenShooter::disconnectDevice()
{
    MainWindow *window = m_bridge.mainWindow;
    if (AllData::connectionCopy().ip.isEmpty())
        return;
    if (auto *connect = window->findChild<QAbstractButton *>(QStringLiteral("ToolBtn_connect")))
        connect->click();
    // The window is disabled until the transport has closed.
    QElapsedTimer clock;
    clock.start();
    while (!window->isEnabled() && clock.elapsed() < readyLimitMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, readyPollMs);
        QThread::msleep(5);
    }
    settle();
}

void ScreenShooter::pictureLogin()
{
    LoginView *login = m_bridge.loginView();
    login->resize(350, 350);
    login->show();
    login->readPassword();
    settle();
    save(login, QString::fromLatin1(login->metaObject()->className()).toLower(), m_folder);
    login->hide();
}

// The window builds a page the first time it is shown: every page is shown
// once, then the pages the start shows are brought back, so that all are
// there (and their buttons known) before the pages are pictured.
void ScreenShooter::showEveryPageOnce()
{
    m_pages = findPages();
    QList<QAbstractButton *> shownAtStart;
    const QList<QAbstractButton *> buttons = navigationButtons();
    for (QAbstractButton *button : buttons) {
        if (button->isChecked())
            shownAtStart << button;
    }
    for (QAbstractButton *button : buttons) {
        button->click();
        settle();
    }
    for (QAbstractButton *button : shownAtStart) {
        button->click();
        settle();
    }
}

// The window at one size and every page it hosts, each as the button that
// shows it leaves it.
void ScreenShooter::pictureWindowAt(QSize size, const QDir &folder)
{
    MainWindow *window = m_bridge.mainWindow;
    window->resize(size);
    settle();
    save(window, QStringLiteral("mainwindow"), folder);
    m_pictured.clear();
    pictureVisiblePages(folder);
    for (QAbstractButton *button : navigationButtons()) {
        button->click();
        settle();
        pictureVisiblePages(folder);
    }
    for (QWidget *page : m_pages) {
        if (!m_pictured.contains(page)) {
            out() << "screens: no button shows " << page->objectName() << "\n";
            ++m_failures;
        }
    }
}

void ScreenShooter::takePictures()
{
    MainWindow *window = m_bridge.mainWindow;
    if (m_options.chinese)
        switchToChinese();
    window->showNormal();
    settle();
    showEveryPageOnce();
    m_pages = findPages();
    const bool folderEach = m_options.windowSizes.size() > 1;
    for (QSize size : m_options.windowSizes) {
        if (size.isEmpty())
            size = window->minimumSize();
        QDir folder = m_folder;
        if (folderEach) {
            const QString name = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
            if (!m_folder.mkpath(name)) {
                out() << "screens: cannot create " << m_folder.filePath(name) << "\n";
                ++m_failures;
                continue;
            }
            folder = QDir(m_folder.filePath(name));
        }
        pictureWindowAt(size, folder);
    }
    pictureDialogs();
    pictureLogin();

    out() << m_written.size() << " pictures in " << m_folder.absolutePath() << "\n";
    out().flush();
    QCoreApplication::exit(m_failures ? 1 : 0);
}

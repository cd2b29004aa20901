#include "dialogs/loginview.h"

#include "core/alldata.h"
#include "dialogs/dialogslogging.h"
#include "dialogs/lockrules.h"
#include "widgets/dialogkeys.h"
#include "widgets/framehelper.h"
#include "widgets/messageboxes.h"

#include "ui_loginview.h"

#include <QKeyEvent>
#include <QLabel>

namespace {
const QString windowTitleText = QStringLiteral("VX36-DSP RIRARUDOZ");
constexpr int keyIconHeight = 22;
}

LoginView::LoginView(QWidget *parent) : QWidget(parent), ui(new Ui::LoginView), frame(new FrameHelper(this))
{
    ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);
    setWindowTitle(windowTitleText);
    ui->lineEdit_password->installEventFilter(this);
    ui->lineEdit_password->setFocus();
    new DialogKeys(this, ui->toolButton_close);
    // The key picture keeps its proportions in the field's height.
    const QPixmap key(QStringLiteral(":/img/image/user_key.png"));
    if (!key.isNull()) {
        const qreal ratio = devicePixelRatioF();
        QPixmap scaled = key.scaledToHeight(qRound(keyIconHeight * ratio), Qt::SmoothTransformation);
        scaled.setDevicePixelRatio(ratio);
        ui->label_icon->setPixmap(scaled);
    }
    // Any password the settings dialog can set can be typed here: no
    // validator narrows the field.
    readPassword();
    retranslate();
}

LoginView::~LoginView()
{
    delete ui;
}

void LoginView::readPassword()
{
    QString value;
    AllData::readIni(AllData::settingsFile, QStringLiteral("PASSWORD"), value);
    storedPassword = LockRules::loginStoredForm(value);
}

void LoginView::retranslate()
{
    const bool chinese = AllData::languageIndex == 0;
    ui->label_title->setText(chinese ? QStringLiteral("登录界面") : QStringLiteral("Login In"));
    ui->pushButton_Login->setText(chinese ? QStringLiteral("登录") : QStringLiteral("Login"));
}

void LoginView::warn(const char *source)
{
    MessageBoxes::warning(this, windowTitle(), QLabel::tr(source));
}

void LoginView::on_pushButton_Login_clicked()
{
    const LockRules::LoginOutcome outcome = LockRules::decideLogin(storedPassword, ui->lineEdit_password->text());
    if (outcome.accepted) {
        // The lock stays on for the next start. A file that cannot be
        // written still holds a lock that is on, so the login goes on, and
        // the user learns that the setting was not saved.
        const QString value = LockRules::passwordValue(outcome.formToWrite, true);
        const bool saved = AllData::writeIni(AllData::settingsFile, QStringLiteral("PASSWORD"), value);
        if (saved)
            storedPassword = outcome.formToWrite;
        else
            qCWarning(lcDialogsLock) << "login: the password setting could not be written";
        emit sigKeyState(true);
        emit sigShowMainWindow();
        if (!saved)
            warn(LockRules::messageSource(LockRules::Message::SettingNotSaved));
        close();
    } else {
        warn(LockRules::messageSource(outcome.message));
    }
    ui->lineEdit_password->clear();
}

void LoginView::on_toolButton_close_clicked()
{
    close();
}

// Return and Enter log in; the key then reaches the field as usual.
bool LoginView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->lineEdit_password && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            on_pushButton_Login_clicked();
    }
    return QWidget::eventFilter(watched, event);
}

void LoginView::mousePressEvent(QMouseEvent *event)
{
    frame->mousePress(event);
}

void LoginView::mouseReleaseEvent(QMouseEvent *event)
{
    frame->mouseRelease(event);
}

void LoginView::mouseMoveEvent(QMouseEvent *event)
{
    frame->mouseMove(event);
}

bool LoginView::nativeEvent(const QByteArray &eventType, void *message, long *result)
{
    if (const std::optional<bool> answer = frame->nativeEvent(eventType, message, result))
        return *answer;
    return QWidget::nativeEvent(eventType, message, result);
}

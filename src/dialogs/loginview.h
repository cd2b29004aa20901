#pragma once

#include <QString>
#include <QWidget>

#include <optional>

class FrameHelper;

namespace Ui {
class LoginView;
}

// The password dialog that guards the program while its lock is on. A right
// password keeps the lock on for the next start, reports the lock in force
// (sigKeyState), lets the main window open (sigShowMainWindow) and closes
// the dialog.
class LoginView : public QWidget
{
    Q_OBJECT

public:
    explicit LoginView(QWidget *parent = nullptr);
    ~LoginView() override;

    // Loads the stored form of the password from the settings file.
    void readPassword();
    // The captions of the language in AllData::languageIndex.
    void retranslate();

signals:
    void sigKeyState(bool state);
    void sigShowMainWindow();

private slots:
    void on_toolButton_close_clicked();
    void on_pushButton_Login_clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    bool nativeEvent(const QByteArray &eventType, void *message, long *result) override;

private:
    void warn(const char *source);

    Ui::LoginView *ui;
    QString storedPassword;
    FrameHelper *frame;
};

#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QProgressBar;
class QPushButton;
class UpdateThread;

// Lets the user pick a firmware image and send it to the device through the
// USB-serial adapter, showing the progress; it cannot be closed while a
// transfer runs. Built in code; the worker runs in a thread of its own.
class UpdateDialog : public QDialog
{
    Q_OBJECT

public:
    explicit UpdateDialog(QWidget *parent = nullptr);
    ~UpdateDialog() override;

    static constexpr int baudRateForUpdate = 115200;

signals:
    void ReadyWrite(QString file, QString portName, int baudRate);
    void closeSerial();

public slots:
    void reject() override;

private slots:
    void on_file_select_clicked();
    void on_updata_clicked();
    void UpData_wait(int percent);
    void error_window(int code);

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void buildForm();
    void retranslateTitle();
    void retranslateButtons(const char *context);
    void inform(const QString &text);
    bool refuseWhileRunning();

    QString m_portName;
    int m_baudRate = 0;
    QProgressBar *m_progressBar = nullptr;
    QPushButton *m_fileSelect = nullptr;
    QPushButton *m_update = nullptr;
    QLabel *m_fileLabel = nullptr;
    UpdateThread *m_worker = nullptr;  // gone once the application has quit
    int m_stopAtQuit = 0;
    bool m_running = false;  // from the update button to completion or an error
};

/*
 * Drives a firmware update from a small form. The chosen path lives in the label alone; the update
 * button disables the dialog, sets m_running and hands path, port and baud rate to the worker
 * through ReadyWrite. The worker answers with progress and error signals, and either a progress of
 * 100 or an error enables the dialog again. While m_running holds, the close event and Escape are
 * both refused with a message.
 */
#include "app/updatedialog.h"

#include "core/threadstop.h"
#include "widgets/filedialogs.h"
#include "widgets/messageboxes.h"
#include "link/serialportlist.h"
#include "link/updateport.h"
#include "link/updatethread.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Looks the text up under the context QLabel, whichever widget shows it; without a matching
// translation Qt returns the source text.
QString labelText(const char *text)
{
    return QCoreApplication::translate("QLabel", text);
}
}

UpdateDialog::UpdateDialog(QWidget *parent)
    : QDialog(parent)
{
    buildForm();
    // Connects the two click slots by matching their names to the object names "file_select" and
    // "updata", so it must follow buildForm, and renaming a button's object or its slot cuts the
    // link.
    QMetaObject::connectSlotsByName(this);
    retranslateTitle();
    setWindowFlags(Qt::WindowCloseButtonHint);
    m_progressBar->setValue(0);
    m_progressBar->setRange(0, 100);

    m_worker = new UpdateThread(this);
    // The worker's thread ends with the application, as the program's other
    // threads do, even when the dialog lives on to the end of the process.
    m_stopAtQuit = stopThreadAtQuit(this, [this] {
        delete m_worker;
        // Cleared so that the destructor's delete, which may come later, does nothing.
        m_worker = nullptr;
    });
    connect(this, &UpdateDialog::ReadyWrite, m_worker, &UpdateThread::init);
    // Connected ahead of UpData_wait: at 100 the bar takes the full value first and is set back to
    // 0 afterwards. The other order would leave it at 100.
    connect(m_worker, &UpdateThread::progress, m_progressBar, &QProgressBar::setValue);
    connect(m_worker, &UpdateThread::progress, this, &UpdateDialog::UpData_wait);
    connect(m_worker, &UpdateThread::error, this, &UpdateDialog::error_window);
    connect(this, &UpdateDialog::closeSerial, m_worker, &UpdateThread::closeSerial);
}

UpdateDialog::~UpdateDialog()
{
    // The quit handler captures this dialog, so it is withdrawn before the members it uses go.
    cancelStopAtQuit(m_stopAtQuit);
    delete m_worker;  // first: joins the worker's thread before the widgets go
}

void UpdateDialog::buildForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("UpdateDialog"));
    resize(600, 78);

    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    auto *horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    auto *horizontalLayout2 = new QHBoxLayout;
    horizontalLayout2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout2->setSpacing(15);
    horizontalLayout->addLayout(horizontalLayout2);

    m_progressBar = new QProgressBar(this);
    m_progressBar->setObjectName(QStringLiteral("progressBar"));
    m_progressBar->setRange(0, 100);
    m_progressBar->setValue(0);
    horizontalLayout->addWidget(m_progressBar);

    m_fileSelect = new QPushButton(this);
    m_fileSelect->setObjectName(QStringLiteral("file_select"));
    m_fileSelect->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    horizontalLayout->addWidget(m_fileSelect);

    m_update = new QPushButton(this);
    m_update->setObjectName(QStringLiteral("updata"));
    m_update->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_update->setMinimumSize(0, 0);
    m_update->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    horizontalLayout->addWidget(m_update);
    verticalLayout->addLayout(horizontalLayout);

    m_fileLabel = new QLabel(this);
    m_fileLabel->setObjectName(QStringLiteral("label_address"));
    m_fileLabel->setMinimumHeight(30);
    m_fileLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_fileLabel->setWordWrap(true);
    verticalLayout->addWidget(m_fileLabel);

    retranslateButtons("UpdateDialog");
}

void UpdateDialog::retranslateTitle()
{
    setWindowTitle(labelText("固件更新"));
}

// The context is part of the lookup key: the form is built with "UpdateDialog", a language change
// passes "QLabel", so a button text needs its translation under both.
void UpdateDialog::retranslateButtons(const char *context)
{
    m_fileSelect->setText(QCoreApplication::translate(context, "文件选择"));
    m_update->setText(QCoreApplication::translate(context, "更新"));
}

void UpdateDialog::inform(const QString &text)
{
    MessageBoxes::information(this, windowTitle(), text, QMessageBox::Ok);
}

void UpdateDialog::on_file_select_clicked()
{
    const QString path = FileDialogs::getOpenFileName(
        this, labelText("打开数据"), QString(),
        QCoreApplication::translate("UpdateDialog", "Ember Files(*.bin)"));
    // An empty path replaces an earlier choice, and the update button then asks for a file again.
    m_fileLabel->setText(path);
}

void UpdateDialog::on_updata_clicked()
{
    if (m_fileLabel->text().isEmpty()) {
        inform(labelText("请先选择更新文件!"));
        return;
    }
    setEnabled(false);
    m_portName = UpdatePort::choose(SerialPortList::availablePorts(), m_portName);
    m_baudRate = baudRateForUpdate;
    // Set before the emit, since an answer arriving during it clears the flag; setting it
    // afterwards would leave the dialog refusing to close.
    m_running = true;
    emit ReadyWrite(m_fileLabel->text(), m_portName, m_baudRate);
}

void UpdateDialog::UpData_wait(int percent)
{
    // Progress below 100 only moves the bar; 100 is the one sign of completion.
    if (percent < 100)
        return;
    emit closeSerial();
    m_running = false;
    setEnabled(true);
    inform(labelText("更新已经完成"));
    m_progressBar->setValue(0);
}

void UpdateDialog::error_window(int code)
{
    QString text;
    switch (code) {
    case 1: text = labelText("文件传输头文件出错"); break;
    case 2: text = labelText("帧数出错"); break;
    case 3: text = labelText("校验和出错"); break;
    case 4: text = labelText("设备没有响应"); break;
    case 5: text = labelText("设备出现错"); break;
    case 6: text = labelText("固件文件无法读取或为空"); break;
    case 7: text = labelText("固件文件不是普通文件!"); break;
    case 8: text = labelText("固件文件过大!"); break;
    case 9: text = labelText("固件文件在更新时被改动，更新未完成。请等文件复制完成后再更新!"); break;
    // A code outside 1..9 shows a box without text, but still unlocks the dialog.
    default: break;
    }
    m_running = false;
    inform(text);
    setEnabled(true);
}

bool UpdateDialog::refuseWhileRunning()
{
    if (!m_running)
        return false;
    inform(labelText("请等待固件更新完成!"));
    return true;
}

void UpdateDialog::closeEvent(QCloseEvent *event)
{
    // QDialog::closeEvent calls reject on a visible dialog, so leaving here keeps the refusal to
    // one message.
    if (refuseWhileRunning()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void UpdateDialog::reject()
{
    // Escape comes here without a close event.
    if (refuseWhileRunning())
        return;
    QDialog::reject();
}

void UpdateDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        // The boxes take the title as it is then; the chosen file's path and
        // the progress are no texts to translate.
        retranslateTitle();
        retranslateButtons("QLabel");
    }
    QDialog::changeEvent(event);
}

#include "widgets/filedialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

// The real save dialog, driven from inside its modal loop: the name is typed
// into its field and the dialog asked to accept it, as a user's Return does.
class TestFileDialogs : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    // Runs `step` once the modal widget of type W is up (polled by a timer,
    // since the dialog's exec() does not return until it is answered).
    template <typename W>
    static void whenShown(std::function<void(W *)> step)
    {
        auto *timer = new QTimer(qApp);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, step] {
            if (auto *widget = qobject_cast<W *>(QApplication::activeModalWidget())) {
                timer->stop();
                timer->deleteLater();
                step(widget);
            }
        });
        timer->start(10);
    }

    static void typeAndAccept(QFileDialog *dialog, const QString &name)
    {
        auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(field);
        field->setText(name);
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
    }

    void aNameWithoutSuffixGetsTheDefaultOne()
    {
        whenShown<QFileDialog>([](QFileDialog *dialog) { typeAndAccept(dialog, QStringLiteral("new")); });
        const QString chosen = FileDialogs::getSaveFileName(nullptr, QStringLiteral("Save"), dir.path(),
                                                            QStringLiteral("Files(*.em)"), QStringLiteral("em"));
        QCOMPARE(chosen, dir.filePath(QStringLiteral("new.em")));
    }

    // "show" typed where "show.em" exists: the dialog asks before the file
    // is replaced, and No keeps the dialog open (it is then cancelled).
    void overwritingByTheShortNameIsAsked()
    {
        QFile existing(dir.filePath(QStringLiteral("show.em")));
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.close();

        bool asked = false;
        whenShown<QFileDialog>([&asked](QFileDialog *dialog) {
            typeAndAccept(dialog, QStringLiteral("show"));
            whenShown<QMessageBox>([&asked, dialog](QMessageBox *box) {
                asked = true;
                box->button(QMessageBox::No)->click();
                QTimer::singleShot(0, dialog, &QDialog::reject);
            });
        });
        const QString chosen = FileDialogs::getSaveFileName(nullptr, QStringLiteral("Save"), dir.path(),
                                                            QStringLiteral("Files(*.em)"), QStringLiteral("em"));
        QVERIFY(asked);
        QVERIFY(chosen.isEmpty());
    }
};

QTEST_MAIN(TestFileDialogs)
#include "tst_filedialogs.moc"

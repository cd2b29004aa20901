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

    // A dot in the name is no suffix: "v1.2" is saved as "v1.2.em", and a
    // name that ends in the suffix, in any case, keeps it.
    void aDottedNameGetsTheSuffix_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("a version") << "Venue v1.2" << "Venue v1.2.em";
        QTest::newRow("another suffix") << "show.bak" << "show.bak.em";
        QTest::newRow("the suffix in capitals") << "Hall.EM" << "Hall.EM";
    }
    void aDottedNameGetsTheSuffix()
    {
        QFETCH(QString, typed);
        QFETCH(QString, chosen);
        whenShown<QFileDialog>([typed](QFileDialog *dialog) { typeAndAccept(dialog, typed); });
        const QString got = FileDialogs::getSaveFileName(nullptr, QStringLiteral("Save"), dir.path(),
                                                         QStringLiteral("Files(*.em)"), QStringLiteral("em"));
        QCOMPARE(got, dir.filePath(chosen));
    }

    // "show" or "v1.2" typed where "show.em" or "v1.2.em" exists: the
    // dialog asks before the file is replaced, and No keeps the dialog open
    // (it is then cancelled).
    void overwritingByTheShortNameIsAsked_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("existing");
        QTest::newRow("no suffix") << "show" << "show.em";
        QTest::newRow("a dotted name") << "v1.2" << "v1.2.em";
    }
    void overwritingByTheShortNameIsAsked()
    {
        QFETCH(QString, typed);
        QFETCH(QString, existing);
        QFile file(dir.filePath(existing));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();

        bool asked = false;
        whenShown<QFileDialog>([&asked, typed](QFileDialog *dialog) {
            typeAndAccept(dialog, typed);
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

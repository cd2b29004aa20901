#include "dialogs/ipaddrview.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

// The editor in an active window between two other fields, so that focus
// moves can be seen.
class TestIpAddrView : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWidget> window;
    QLineEdit *before = nullptr;
    IpAddrView *editor = nullptr;
    QLineEdit *after = nullptr;

    QLineEdit *field(int i) const { return editor->octetEdit(i); }
    QStringList fields() const
    {
        QStringList texts;
        for (int i = 0; i < 4; ++i)
            texts << field(i)->text();
        return texts;
    }
    // -2 before the editor, -1 after it, else the field with the focus.
    int focusIndex() const
    {
        QWidget *focus = QApplication::focusWidget();
        if (focus == before)
            return -2;
        if (focus == after)
            return -1;
        for (int i = 0; i < 4; ++i)
            if (focus == field(i))
                return i;
        return -3;
    }

private slots:
    void init()
    {
        window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(window.get());
        before = new QLineEdit(window.get());
        editor = new IpAddrView(window.get());
        after = new QLineEdit(window.get());
        layout->addWidget(before);
        layout->addWidget(editor);
        layout->addWidget(after);
        window->resize(400, 160);
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    void cleanup() { window.reset(); }

    void form()
    {
        QCOMPARE(editor->getIP(), QString());
        for (const char *name : {"doc1", "doc2", "doc3"}) {
            auto *dot = editor->findChild<QLineEdit *>(QLatin1String(name));
            QVERIFY(dot);
            QVERIFY(!dot->isEnabled());
            QCOMPARE(dot->text(), QStringLiteral("."));
        }
        // The dots take no focus: Tab runs through the four fields.
        field(0)->setFocus();
        for (int i = 1; i < 4; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(focusIndex(), i);
        }
    }

    void setIP_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QStringList>("fields");  // after both calls
        QTest::addColumn<int>("changes");         // ipChanged by the second call
        const QStringList filled{"192", "168", "1", "100"};
        QTest::newRow("same again") << "192.168.1.100" << "192.168.1.100" << filled << 0;
        QTest::newRow("three numbers") << "192.168.1.100" << "192.168.1" << filled << 0;
        QTest::newRow("above 255") << "192.168.1.100" << "192.168.1.256" << filled << 0;
        QTest::newRow("empty octet") << "192.168.1.100" << "192.168..7" << filled << 0;
        QTest::newRow("new address") << "192.168.1.100" << "10.0.1.100" << QStringList{"10", "0", "1", "100"} << 2;
        QTest::newRow("leading zeros kept") << "192.168.1.100" << "192.168.001.010"
                                            << QStringList{"192", "168", "001", "010"} << 2;
    }
    void setIP()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QStringList, fields);
        QFETCH(int, changes);
        editor->setIP(first);
        QCOMPARE(editor->getIP(), first);
        QSignalSpy changed(editor, &IpAddrView::ipChanged);
        editor->setIP(second);
        QCOMPARE(this->fields(), fields);
        QCOMPARE(editor->getIP(), fields.join(QLatin1Char('.')));
        QCOMPARE(changed.count(), changes);
        if (changes)
            QCOMPARE(changed.last().at(0).toString(), editor->getIP());
    }

    // Octets below 100 written with three digits do not move the focus;
    // a complete octet set by code does.
    void setIPMovesFocusOnlyForCompleteOctets()
    {
        before->setFocus();
        editor->setIP(QStringLiteral("10.20.001.099"));
        QCOMPARE(focusIndex(), -2);
        QCOMPARE(fields(), (QStringList{"10", "20", "001", "099"}));
        editor->setIP(QStringLiteral("10.20.1.200"));
        QCOMPARE(focusIndex(), 0);
    }

    // Keys typed into one field, then where the focus is, what the fields
    // hold and what the last ipChanged carried.
    void typing_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("prefill");  // setIP before typing, or empty
        QTest::addColumn<bool>("emptyStart");  // the start field emptied first
        QTest::addColumn<QString>("keys");     // "<" is a Backspace
        QTest::addColumn<int>("focus");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("three digits move on") << 0 << "" << false << "192" << 1 << QStringList{"192", "", "", ""};
        QTest::newRow("two digits stay") << 0 << "" << false << "99" << 0 << QStringList{"99", "", "", ""};
        QTest::newRow("dot moves on") << 0 << "" << false << "99." << 1 << QStringList{"99", "", "", ""};
        QTest::newRow("sixth key refused") << 0 << "" << false << "256" << 0 << QStringList{"25", "", "", ""};
        QTest::newRow("300 refused") << 0 << "" << false << "300" << 0 << QStringList{"30", "", "", ""};
        QTest::newRow("letters refused") << 0 << "" << false << "1a-" << 0 << QStringList{"1", "", "", ""};
        QTest::newRow("a whole address") << 0 << "" << false << "10.0.20.255" << -1 << QStringList{"10", "0", "20", "255"};
        QTest::newRow("dot after the last field") << 3 << "" << false << "7." << -1 << QStringList{"", "", "", "7"};
        QTest::newRow("backspace in an empty field") << 2 << "1.2.3.4" << true << "<" << 1 << QStringList{"1", "2", "", "4"};
        QTest::newRow("backspace on one character") << 2 << "1.2.3.4" << false << "<<" << 0 << QStringList{"1", "", "", "4"};
        QTest::newRow("backspace in a full field") << 1 << "1.200.3.4" << false << "<" << 1 << QStringList{"1", "20", "3", "4"};
        QTest::newRow("backspace in the first field") << 0 << "" << false << "5<" << -2 << QStringList{"", "", "", ""};
    }
    void typing()
    {
        QFETCH(int, start);
        QFETCH(QString, prefill);
        QFETCH(bool, emptyStart);
        QFETCH(QString, keys);
        QFETCH(int, focus);
        QFETCH(QStringList, fields);
        if (!prefill.isEmpty())
            editor->setIP(prefill);
        field(start)->setFocus();
        if (emptyStart)
            field(start)->clear();
        field(start)->end(false);
        QSignalSpy changed(editor, &IpAddrView::ipChanged);
        for (QChar key : keys) {
            QWidget *target = QApplication::focusWidget();
            if (key == QLatin1Char('<'))
                QTest::keyClick(target, Qt::Key_Backspace);
            else
                QTest::keyClicks(target, QString(key));
        }
        QCOMPARE(focusIndex(), focus);
        QCOMPARE(this->fields(), fields);
        QCOMPARE(editor->getIP(), fields.join(QLatin1Char('.')));
        if (!changed.isEmpty())
            QCOMPARE(changed.last().at(0).toString(), editor->getIP());
    }

    // An address typed key by key over an old one, as a user selects the
    // first field and types: a "." right after a complete octet passed the
    // focus on stays in the field it reached, so each octet lands in its
    // own field. The focus leaves the editor only after a three-digit last
    // octet.
    void typingOverAnOldAddress_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("focus");
        for (const char *address : {"192.168.1.100", "10.0.0.7", "127.0.0.1", "8.8.8.8", "255.255.255.0"}) {
            const QString text = QLatin1String(address);
            QTest::newRow(address) << text << (text.endsWith(QLatin1String(".100")) ? -1 : 3);
        }
        // The "." that ends a complete third octet stays in the last field.
        QTest::newRow("into the last field after a complete octet") << "1.2.255.4" << 3;
    }
    void typingOverAnOldAddress()
    {
        QFETCH(QString, typed);
        QFETCH(int, focus);
        editor->setIP(QStringLiteral("172.16.254.3"));
        QSignalSpy changed(editor, &IpAddrView::ipChanged);
        field(0)->setFocus();
        QTest::keyClick(field(0), Qt::Key_A, Qt::ControlModifier);
        for (QChar key : typed)
            QTest::keyClicks(QApplication::focusWidget(), QString(key));
        QCOMPARE(editor->getIP(), typed);
        QCOMPARE(fields(), typed.split(QLatin1Char('.')));
        QCOMPARE(changed.last().at(0).toString(), typed);
        QCOMPARE(focusIndex(), focus);
    }

    // Only the first key after the focus passed on is taken as the end of
    // the octet: a "." after a digit typed there, or in a field the user
    // chose, steps on as always; and a second "." steps on.
    void onlyTheFirstKeyAfterPassingOnEndsTheOctet_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("focus");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("a digit, then a dot") << "1925." << 2 << QStringList{"192", "5", "", ""};
        QTest::newRow("two dots") << "192.." << 2 << QStringList{"192", "", "", ""};
        QTest::newRow("a dot after the last field") << "1.2.3.255." << -1 << QStringList{"1", "2", "3", "255"};
    }
    void onlyTheFirstKeyAfterPassingOnEndsTheOctet()
    {
        QFETCH(QString, keys);
        QFETCH(int, focus);
        QFETCH(QStringList, fields);
        field(0)->setFocus();
        for (QChar key : keys)
            QTest::keyClicks(QApplication::focusWidget(), QString(key));
        QCOMPARE(focusIndex(), focus);
        QCOMPARE(this->fields(), fields);
    }

    // The focus passed on by itself, then the user clicked into another
    // field: a "." there steps on as always.
    void aDotInAFieldChosenAfterwardsStepsOn()
    {
        field(0)->setFocus();
        QTest::keyClicks(field(0), QStringLiteral("192"));
        QCOMPARE(focusIndex(), 1);
        QTest::mouseClick(field(2), Qt::LeftButton);
        QCOMPARE(focusIndex(), 2);
        QTest::keyClicks(field(2), QStringLiteral("."));
        QCOMPARE(focusIndex(), 3);
        // Set by code, a complete octet passes the focus on as well, but no
        // key ended it: the next "." in the field reached steps on.
        before->setFocus();
        editor->setIP(QStringLiteral("10.20.30.200"));
        QCOMPARE(focusIndex(), 0);
        QTest::keyClicks(field(0), QStringLiteral("."));
        QCOMPARE(focusIndex(), 1);
    }

    // An emptied field leaves two dots in a row, in getIP and in ipChanged.
    void emptiedFieldLeavesAGap()
    {
        editor->setIP(QStringLiteral("192.168.1.100"));
        QSignalSpy changed(editor, &IpAddrView::ipChanged);
        field(2)->setFocus();
        field(2)->end(false);
        QTest::keyClick(field(2), Qt::Key_Backspace);
        QCOMPARE(editor->getIP(), QStringLiteral("192.168..100"));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toString(), QStringLiteral("192.168..100"));
    }

    void clearEmptiesAndFocusesTheFirstField()
    {
        editor->setIP(QStringLiteral("10.0.0.5"));
        after->setFocus();
        // A field already empty reports nothing.
        field(1)->clear();
        QSignalSpy changed(editor, &IpAddrView::ipChanged);
        editor->clear();
        QCOMPARE(fields(), (QStringList{"", "", "", ""}));
        QCOMPARE(changed.count(), 3);
        QCOMPARE(changed.last().at(0).toString(), QStringLiteral("..."));
        QCOMPARE(editor->getIP(), QStringLiteral("..."));
        QCOMPARE(focusIndex(), 0);
        // The same address is taken again after clearing.
        editor->setIP(QStringLiteral("10.0.0.5"));
        QCOMPARE(fields(), (QStringList{"10", "0", "0", "5"}));
    }
};

QTEST_MAIN(TestIpAddrView)
#include "tst_ipaddrview.moc"

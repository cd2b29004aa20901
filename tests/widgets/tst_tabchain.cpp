// The Tab chain set from parts: the controls below a widget in the chain's
// order, and an order that also places the controls that take no focus now.

#include "widgets/tabchain.h"

#include <QApplication>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {

QStringList names(const QList<QWidget *> &widgets)
{
    QStringList out;
    for (QWidget *w : widgets)
        out << w->objectName();
    return out;
}

template <class T>
T *make(QWidget *parent, const char *name)
{
    auto *w = new T(parent);
    w->setObjectName(QLatin1String(name));
    parent->layout()->addWidget(w);
    return w;
}

}  // namespace

class TestTabChain : public QObject
{
    Q_OBJECT

private slots:
    void controlsBelowInChainOrder()
    {
        QWidget window;
        new QVBoxLayout(&window);
        auto *part = make<QWidget>(&window, "part");
        new QVBoxLayout(part);
        make<QLineEdit>(&window, "outside");
        make<QLineEdit>(part, "first");
        make<QSpinBox>(part, "spin");  // its own field passes the focus to it
        make<QWidget>(part, "plain");  // takes no focus
        make<QToolButton>(part, "hidden")->hide();
        make<QLineEdit>(part, "last");
        QWidget::setTabOrder(part->findChild<QWidget *>("last"), part->findChild<QWidget *>("first"));
        QCOMPARE(names(TabChain::controlsBelow(part)), (QStringList{"spin", "hidden", "last", "first"}));
        QCOMPARE(names(TabChain::controlsBelow(&window)), (QStringList{"outside", "spin", "hidden", "last", "first"}));
    }

    // A button that is not its row's Tab stop now keeps its place for when
    // it is again, and its policy.
    void followPlacesWhatTakesNoFocusNow()
    {
        QWidget window;
        new QVBoxLayout(&window);
        auto *a = make<QLineEdit>(&window, "a");
        auto *c = make<QLineEdit>(&window, "c");
        auto *b = make<QToolButton>(&window, "b");
        auto *d = make<QLineEdit>(&window, "d");
        b->setFocusPolicy(Qt::NoFocus);
        TabChain::follow({d, a, b, c});
        QCOMPARE(b->focusPolicy(), Qt::NoFocus);

        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        const auto stops = [&] {
            d->setFocus(Qt::TabFocusReason);
            QStringList visited;
            for (int i = 0; i < 4; ++i) {
                QTest::keyClick(window.windowHandle(), Qt::Key_Tab);
                visited << QApplication::focusWidget()->objectName();
            }
            return visited;
        };
        QCOMPARE(stops(), (QStringList{"a", "c", "d", "a"}));
        b->setFocusPolicy(Qt::TabFocus);
        QCOMPARE(stops(), (QStringList{"a", "b", "c", "d"}));
    }
};

QTEST_MAIN(TestTabChain)
#include "tst_tabchain.moc"

#include "widgets/scrollintoview.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

namespace {

// The part of `control` that shows through the viewport of `area`.
QRect shownPart(QWidget *control, QScrollArea *area)
{
    const QRect rect(control->mapTo(area->viewport(), QPoint(0, 0)), control->size());
    return rect.intersected(area->viewport()->rect());
}

}  // namespace

class TestScrollIntoView : public QObject
{
    Q_OBJECT

private slots:
    // A field inside a scroll area inside another (a page's bands in the
    // body of a short window), both scrolled away from it, its text cursor
    // at the end of a long text: every area shows the whole field, also its
    // left part, which a click may hit.
    void theWholeFieldShowsInEveryArea()
    {
        QScrollArea outer;
        outer.setFixedSize(300, 120);
        auto *outerContent = new QWidget;
        outerContent->setFixedSize(1200, 400);
        auto *inner = new QScrollArea(outerContent);
        inner->setGeometry(400, 200, 500, 80);
        auto *innerContent = new QWidget;
        innerContent->setFixedSize(1500, 60);
        auto *field = new QLineEdit(QString(40, QLatin1Char('8')), innerContent);
        field->setGeometry(700, 10, 220, 25);
        field->setCursorPosition(field->text().size());
        inner->setWidget(innerContent);
        outer.setWidget(outerContent);
        outer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&outer));
        inner->horizontalScrollBar()->setValue(1000);

        ScrollIntoView::reveal(field);

        QCOMPARE(shownPart(field, inner), QRect(field->mapTo(inner->viewport(), QPoint(0, 0)), field->size()));
        QCOMPARE(shownPart(field, &outer).size(), QSize(220, 25));
    }

    // A control larger than its area shows its left and top end.
    void aLargerControlShowsItsStart()
    {
        QScrollArea area;
        area.setFixedSize(150, 80);
        auto *content = new QWidget;
        content->setFixedSize(1000, 600);
        auto *field = new QLineEdit(content);
        field->setGeometry(400, 300, 400, 200);
        area.setWidget(content);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));

        ScrollIntoView::reveal(field);

        const QPoint at = field->mapTo(area.viewport(), QPoint(0, 0));
        QVERIFY2(at.x() >= 0 && at.x() < 20 && at.y() >= 0 && at.y() < 20, qPrintable(QStringLiteral("%1,%2").arg(at.x()).arg(at.y())));
    }
};

QTEST_MAIN(TestScrollIntoView)
#include "tst_scrollintoview.moc"

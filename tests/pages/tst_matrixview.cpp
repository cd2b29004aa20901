// The routing-matrix page under synthetic clicks: records, route flags, the
// diagram's routes and the messages; reloads from the records by model.

#include "core/alldata.h"
#include "core/codecfixture.h"
#include "pages/matrix/matrix_view.h"
#include "widgets/changeeventprobe.h"
#include "widgets/pdwidget.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

QByteArray model(int outputs)
{
    return QByteArray("\xA4", 1) + char(outputs);
}

// Crosspoint cell containers by cell id, as the page's grid holds them.
constexpr int containers[32] = {2,  5,  6,  7,  8,  9,  10, 24, 3,  11, 12, 14, 15, 16, 17, 25,
                                4,  13, 18, 19, 20, 21, 22, 26, 27, 28, 29, 30, 31, 32, 33, 34};

quint8 crosspoint(int id)
{
    AllData::Guard guard;
    return AllData::channels[id / 8].matrix[id % 8];
}

void setCrosspoint(int id, quint8 value)
{
    AllData::Guard guard;
    AllData::channels[id / 8].matrix[id % 8] = value;
}

} // namespace

class TestMatrixView : public QObject
{
    Q_OBJECT

    std::unique_ptr<Matrix_View> page;
    std::unique_ptr<QSignalSpy> messages;

    QPushButton *button(int id) const { return page->findChild<QPushButton *>(MatrixCells::buttonName(id)); }
    QWidget *cell(int id) const
    {
        return page->findChild<QWidget *>(QStringLiteral("widget_push_%1").arg(containers[id]));
    }
    PDWidget *diagram() const { return page->findChild<PDWidget *>(QStringLiteral("widget_view")); }
    QLabel *label(const char *name) const { return page->findChild<QLabel *>(QLatin1String(name)); }

    MessageCtl messageAt(int k) const { return messages->at(k).at(1).value<MessageCtl>(); }

    void click(int id) { QTest::mouseClick(button(id), Qt::LeftButton); }

    // Page, records, flags and diagram agree on every cell.
    void verifyCells(const QSet<int> &on) const
    {
        for (int id = 0; id < 32; ++id) {
            const bool expected = on.contains(id);
            QVERIFY2(page->isCellOn(id) == expected, qPrintable(QString::number(id)));
            QVERIFY2(button(id)->isChecked() == expected, qPrintable(QString::number(id)));
            QVERIFY2(matrixRouteDrawn[id] == expected, qPrintable(QString::number(id)));
            QVERIFY2(diagram()->routeList(id / 8).contains(id % 8) == expected, qPrintable(QString::number(id)));
        }
    }

private slots:
    void init()
    {
        CodecFixture::resetState();
        AllData::setModelCode(AllData::initialModelCode);
        for (bool &drawn : matrixRouteDrawn)
            drawn = false;
        page.reset(new Matrix_View);
        page->resize(1118, 317);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        messages.reset(new QSignalSpy(page.get(), &Matrix_View::sigDataChange));
    }

    void cleanup()
    {
        messages.reset();
        page.reset();
    }

    // The form's buttons carry the ids of their names. Construction changes
    // no crosspoint byte (the window builds the page when it is first shown,
    // after a dump or a project may have set routes) and shows the stored
    // routes, before a device has named its model too.
    void construction()
    {
        setCrosspoint(5, 1);
        setCrosspoint(30, 1);
        page.reset(new Matrix_View);
        for (int id = 0; id < 32; ++id) {
            QCOMPARE(crosspoint(id), quint8(id == 5 || id == 30 ? 1 : 0));
            QCOMPARE(page->isCellOn(id), id == 5 || id == 30);
            QVERIFY(button(id)->isCheckable());
            QVERIFY(button(id)->text().isEmpty());
            QVERIFY(!cell(id)->isHidden());
        }
        QCOMPARE(button(0)->objectName(), QStringLiteral("pushButton_A1"));
        QCOMPARE(button(31)->objectName(), QStringLiteral("pushButton_D8"));
    }

    // Built once a model is known, the page shows the stored routes.
    void constructionShowsTheStoredRoutes()
    {
        AllData::setModelCode(QByteArray::fromHex("a408"));
        setCrosspoint(5, 1);
        setCrosspoint(30, 3);  // any non-zero value is a route
        page.reset(new Matrix_View);
        for (int id = 0; id < 32; ++id) {
            QCOMPARE(page->isCellOn(id), id == 5 || id == 30);
            QCOMPARE(crosspoint(id), quint8(id == 5 ? 1 : id == 30 ? 3 : 0));
        }
    }

    // A click toggles one route: button, page copy, record byte, diagram and
    // flag, then one "UI_MATRIX" message naming the crosspoint.
    void clickTogglesOneCrosspoint_data()
    {
        QTest::addColumn<int>("id");
        QTest::newRow("C5") << 20;
        QTest::newRow("A1") << 0;
        QTest::newRow("D8") << 31;
        QTest::newRow("B7") << 14;
    }

    void clickTogglesOneCrosspoint()
    {
        QFETCH(int, id);
        QSignalSpy never(page.get(), &Matrix_View::sigButtonChangeNum);
        const int input = id / 8;
        const int output = id % 8;
        click(id);
        verifyCells({id});
        QCOMPARE(crosspoint(id), quint8(1));
        QCOMPARE(messages->size(), 1);
        QCOMPARE(messages->at(0).at(0).toString(), QStringLiteral("UI_MATRIX"));
        MessageCtl msg = messageAt(0);
        QCOMPARE(int(msg.command), int(CMD_MATRIX));
        QCOMPARE(msg.channel, (TypeNumCH{0, quint8(input)}));
        QCOMPARE(msg.channel2, (TypeNumCH{1, quint8(output)}));
        QCOMPARE(msg.value, -1);
        QVERIFY(msg.channelList.isEmpty());

        click(id);
        verifyCells({});
        QCOMPARE(crosspoint(id), quint8(0));
        QCOMPARE(messages->size(), 2);
        msg = messageAt(1);
        QCOMPARE(int(msg.command), int(CMD_MATRIX));
        QCOMPARE(msg.channel, (TypeNumCH{0, quint8(input)}));
        QCOMPARE(msg.channel2, (TypeNumCH{1, quint8(output)}));
        QCOMPARE(never.size(), 0);
    }

    // The page's copy decides, not the button: a button checked behind the
    // page's back is still switched on by its click.
    void pageCopyDecides()
    {
        button(9)->setChecked(true);
        click(9);
        verifyCells({9});
        QCOMPARE(crosspoint(9), quint8(1));
    }

    // Other crosspoints keep their state; the records carry only 0 and 1.
    void clicksAreIndependent()
    {
        AllData::setModelCode(model(8));
        page->refresh();
        for (int id : {0, 9, 18, 27, 7})
            click(id);
        click(18);
        verifyCells({0, 9, 27, 7});
        for (int id = 0; id < 32; ++id)
            QCOMPARE(crosspoint(id), quint8(QSet<int>{0, 9, 27, 7}.contains(id)));
        QCOMPARE(messages->size(), 6);
    }

    void resetClearsEveryCrosspoint()
    {
        AllData::setModelCode(model(8));
        page->refresh();
        for (int id : {1, 12, 20, 31})
            click(id);
        messages->clear();
        QTest::mouseClick(page->findChild<QPushButton *>(QStringLiteral("pushButton_reset")), Qt::LeftButton);
        verifyCells({});
        for (int id = 0; id < 32; ++id)
            QCOMPARE(crosspoint(id), quint8(0));
        for (int input = 0; input < 4; ++input)
            QVERIFY(diagram()->routeList(input).isEmpty());
        QCOMPARE(messages->size(), 1);
        QCOMPARE(messages->at(0).at(0).toString(), QStringLiteral("UI_MATRIX"));
        const MessageCtl msg = messageAt(0);
        QCOMPARE(int(msg.command), int(CMD_MATRIX_RESET));
        QCOMPARE(msg.channel, (TypeNumCH{0, 0}));
        QCOMPARE(msg.channel2, (TypeNumCH{1, 0}));
        QCOMPARE(msg.value, -1);
    }

    // On a smaller model RESET clears the crosspoints it shows; a route to
    // or from a channel it lacks, shown nowhere, stays in the records.
    void resetKeepsTheRoutesOfChannelsTheModelLacks()
    {
        {
            AllData::Guard guard;
            for (int input = 0; input < 4; ++input)
                for (int output = 0; output < 8; ++output)
                    AllData::channels[input].matrix[output] = 1;
        }
        AllData::setModelCode(model(6));
        page->refresh();
        messages->clear();
        QTest::mouseClick(page->findChild<QPushButton *>(QStringLiteral("pushButton_reset")), Qt::LeftButton);
        for (int id = 0; id < 32; ++id) {
            const bool shown = id / 8 < 3 && id % 8 < 6;
            QVERIFY2(crosspoint(id) == quint8(shown ? 0 : 1), qPrintable(QString::number(id)));
        }
        for (int input = 0; input < 3; ++input)
            for (int output : diagram()->routeList(input))
                QVERIFY2(output >= 6, qPrintable(QStringLiteral("%1 to %2").arg(input).arg(output)));
        QCOMPARE(messages->size(), 1);
        QCOMPARE(int(messageAt(0).command), int(CMD_MATRIX_RESET));
    }

    // Before any device has named its model a refresh mirrors the records
    // all the same, on every cell and in the diagram, and sends nothing.
    void refreshBeforeTheModel()
    {
        click(3);
        messages->clear();
        setCrosspoint(3, 0);
        setCrosspoint(12, 1);
        page->refresh();
        verifyCells({12});
        for (int id = 0; id < 32; ++id)
            QVERIFY(!cell(id)->isHidden());
        QVERIFY(diagram()->hasPicture());
        QVERIFY(messages->isEmpty());
    }

    // A refresh mirrors the records, any non-zero byte as a route, and sends
    // nothing; a route the device reports gone leaves the diagram.
    void refreshMirrorsTheRecords()
    {
        AllData::setModelCode(model(8));
        click(20);
        messages->clear();
        setCrosspoint(20, 0);
        setCrosspoint(2, 2);
        setCrosspoint(29, 0xFF);
        page->refresh();
        verifyCells({2, 29});
        QCOMPARE(messages->size(), 0);
        QVERIFY(diagram()->hasPicture());
        QCOMPARE(crosspoint(2), quint8(2));  // the page does not rewrite what it reads
    }

    // Visibility by model: rows and columns the model lacks are hidden,
    // their labels with them; hidden cells are reloaded all the same.
    void visibilityByModel_data()
    {
        QTest::addColumn<int>("outputs");
        QTest::addColumn<QStringList>("hiddenLabels");
        QTest::newRow("8") << 8 << QStringList();
        QTest::newRow("6") << 6 << QStringList{"label_D", "label_inD", "label_out7", "label_out8"};
        QTest::newRow("4") << 4
                           << QStringList{"label_C", "label_D", "label_inC", "label_inD", "label_out5",
                                          "label_out6", "label_out7", "label_out8"};
    }

    void visibilityByModel()
    {
        QFETCH(int, outputs);
        QFETCH(QStringList, hiddenLabels);
        setCrosspoint(31, 1);  // D8: hidden on the smaller models
        AllData::setModelCode(model(outputs));
        page->refresh();
        for (int id = 0; id < 32; ++id) {
            const bool shown = id / 8 < outputs / 2 && id % 8 < outputs;
            QVERIFY2(cell(id)->isHidden() == !shown, qPrintable(MatrixCells::buttonName(id)));
        }
        for (const char *name : {"label_ch", "label_A", "label_B", "label_C", "label_D", "label_inA", "label_inB",
                                 "label_inC", "label_inD", "label_out1", "label_out2", "label_out3", "label_out4",
                                 "label_out5", "label_out6", "label_out7", "label_out8"})
            QVERIFY2(label(name)->isHidden() == hiddenLabels.contains(QLatin1String(name)), name);
        verifyCells({31});
    }

    // Going from a smaller model to a larger one shows the cells again; an
    // output count the page does not know keeps the visibility but reloads.
    void modelChanges()
    {
        AllData::setModelCode(model(4));
        page->refresh();
        QVERIFY(cell(20)->isHidden());
        AllData::setModelCode(model(6));
        page->refresh();
        QVERIFY(!cell(20)->isHidden());  // C5
        QVERIFY(!label("label_inC")->isHidden());
        QVERIFY(cell(24)->isHidden());  // D1
        setCrosspoint(24, 1);
        AllData::setModelCode(model(5));
        page->refresh();
        QVERIFY(cell(24)->isHidden());
        QVERIFY(!cell(20)->isHidden());
        verifyCells({24});
    }

    // Captions come from the context "QLabel" at every language change; the
    // colour dots and the crosspoints stay without text. Every change event
    // reaches QWidget as well.
    void languageChange()
    {
        ChangeEvents::LabelTranslator translator;
        QCoreApplication::installTranslator(&translator);
        ChangeEvents::changeLanguage(*page);
        QCOMPARE(label("label_ch")->text(), QStringLiteral("zh:CH"));
        QCOMPARE(label("label_inC")->text(), QStringLiteral("zh:IN C"));
        QCOMPARE(label("label_out8")->text(), QStringLiteral("zh:OUT 8"));
        QCOMPARE(page->findChild<QPushButton *>(QStringLiteral("pushButton_reset"))->text(), QStringLiteral("zh:RESET"));
        QVERIFY(label("label_A")->text().isEmpty());
        QVERIFY(button(5)->text().isEmpty());
        QCoreApplication::removeTranslator(&translator);
        ChangeEvents::changeLanguage(*page);
        QCOMPARE(label("label_ch")->text(), QStringLiteral("CH"));
        QCOMPARE(messages->size(), 0);
        QVERIFY(ChangeEvents::passesChangeEventsOn(*page));
    }
};

QTEST_MAIN(TestMatrixView)
#include "tst_matrixview.moc"

#include "core/messagekind.h"

#include <QtTest>

Q_DECLARE_METATYPE(MessageKind)

namespace {
enum Group { Edit, FollowUp, Report };
}
Q_DECLARE_METATYPE(Group)

class TestMessageKind : public QObject
{
    Q_OBJECT

private slots:
    void classify_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<MessageKind>("kind");
        QTest::addColumn<Group>("group");
        using K = MessageKind;
        auto row = [](const char *key, K kind, Group group) {
            QTest::newRow(key) << QString::fromLatin1(key) << kind << group;
        };

        // Every key the pages and dialogs send.
        row("UI_DEVICE", K::DeviceIdEdit, Edit);
        row("UI_COPY", K::ChannelCopy, Edit);
        row("UI_DEQ", K::DeqEdit, Edit);
        row("UI_GEQ", K::GeqEdit, Edit);
        row("UI_PEQ", K::PeqEdit, Edit);
        row("UI_EQ_DEQ", K::CurveDeqEdit, Edit);
        row("UI_EQ_GEQ", K::CurveGeqEdit, Edit);
        row("UI_EQ_PEQ_IN", K::CurveInputPeqEdit, Edit);
        row("UI_EQ_PEQ_AUX", K::CurveOutputPeqEdit, Edit);
        row("UI_SENDFIR", K::FirPreview, Edit);
        row("UI_FIR", K::FirEdit, Edit);
        row("UI_GAIN", K::GainEdit, Edit);
        row("UI_DELAY", K::DelayEdit, Edit);
        row("UI_LINK", K::LinkEdit, Edit);
        row("UI_SIGNAL", K::GeneratorEdit, Edit);
        row("UI_CALL_MODE", K::PresetStore, Edit);
        row("UI_LODAMODE", K::PresetLoad, Edit);
        row("UI_MATRIX", K::PlainEdit, Edit);
        row("UI_COMP_GATE", K::PlainEdit, Edit);
        // Every key the controller posts.
        row("LINK_GAIN", K::LinkedGain, FollowUp);
        row("LINK_DELAY", K::LinkedDelay, FollowUp);
        row("RECV_DATA", K::DataReport, Report);
        row("RECV_EQRESET", K::DeviceReport, Report);

        // Keys nobody sends. The hub's texts are found anywhere in a key...
        row("X_UI_DEQ", K::DeqEdit, Edit);
        row("UI_PEQ_OUT", K::PeqEdit, Edit);
        row("UI_EQ", K::OtherCurveEdit, Edit);
        row("UI_EQ_OTHER", K::OtherCurveEdit, Edit);
        row("UI_FIRMWARE", K::FirEdit, Edit);
        row("UI_", K::PlainEdit, Edit);
        row("UI_TEST", K::PlainEdit, Edit);
        row("UI_COMP", K::PlainEdit, Edit);
        row("LINK_", K::OtherLinked, FollowUp);
        row("LINK_OTHER", K::OtherLinked, FollowUp);
        // ... while a key read as a whole is not matched by a longer one.
        row("UI_DEVICE_ID", K::LongerDeviceIdKey, Edit);
        row("UI_COPY_ALL", K::LongerCopyKey, Edit);
        row("UI_GAIN2", K::LongerGainKey, Edit);
        row("UI_DELAY2", K::LongerDelayKey, Edit);
        row("UI_LINK2", K::PlainEdit, Edit);
        row("UI_SIGNAL2", K::PlainEdit, Edit);
        row("UI_CALL_MODE2", K::PlainEdit, Edit);
        row("UI_LODAMODE2", K::PlainEdit, Edit);
        row("LINK_GAIN2", K::LongerLinkedGainKey, FollowUp);
        row("LINK_DELAY2", K::LongerLinkedDelayKey, FollowUp);
        row("RECV_DATA2", K::DeviceReport, Report);
        // The longer texts win over the shorter ones they contain, in the
        // hub's order; a key with "UI_" is an edit whatever else it holds.
        row("UI_COPY_UI_DEVICE", K::LongerDeviceIdKey, Edit);
        row("UI_FIR_UI_COPY", K::LongerCopyKey, Edit);
        row("UI_GAIN_UI_DEQ", K::DeqEdit, Edit);
        row("UI_SENDFIR_UI_EQ", K::OtherCurveEdit, Edit);
        row("LINK_GAIN_UI_", K::PlainEdit, Edit);
        row("LINK_DELAY_LINK_GAIN", K::LongerLinkedGainKey, FollowUp);
        // Case counts.
        row("ui_gain", K::DeviceReport, Report);
        row("link_gain", K::DeviceReport, Report);
        row("Recv_Data", K::DeviceReport, Report);
        row("", K::DeviceReport, Report);
    }

    void classify()
    {
        QFETCH(QString, key);
        QFETCH(MessageKind, kind);
        QFETCH(Group, group);
        const MessageKind got = classifyKey(key);
        QCOMPARE(QLatin1String(kindName(got)), QLatin1String(kindName(kind)));
        QCOMPARE(isEdit(got), group == Edit);
        QCOMPARE(isLinkedFollowUp(got), group == FollowUp);
        // The hub and the controller have always taken "UI_" anywhere for an edit.
        QCOMPARE(isEdit(got), key.contains(QLatin1String("UI_")));
    }
};

QTEST_APPLESS_MAIN(TestMessageKind)
#include "tst_messagekind.moc"

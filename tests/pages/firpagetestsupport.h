#pragma once

// Shared by the FIR page tests: a clean model, the coefficient payload and
// file of a table, the page messages as data, and recorders for the file choosers and
// message boxes.

#include "core/alldata.h"
#include "core/messagectl.h"
#include "core/messagetypes.h"
#include "support/simulateddevice.h"
#include "widgets/filedialogs.h"
#include "widgets/messageboxes.h"

#include <QList>
#include <QSignalSpy>
#include <QString>

#include <vector>

namespace FirTest {

const TypeNumCH output1{ChannelIndex::typeOutput, 0};
const TypeNumCH output3{ChannelIndex::typeOutput, 2};
const TypeNumCH output5{ChannelIndex::typeOutput, 4};

// Program start: records, staging, send buffer and connection cleared.
inline void resetModel()
{
    AllData::Guard guard;
    for (ChannelRecord &r : AllData::channels)
        r = ChannelRecord();
    for (int k = 0; k < ModelLimits::outputs; ++k) {
        AllData::firImportCount[k] = 0;
        AllData::firCoefBuffers[k].clear();
        for (double &v : AllData::firImportCoefficients[k])
            v = 0.0;
    }
    AllData::firSendBuffer.clear();
    AllData::clearConnection();
}

inline FirBlock &fir(TypeNumCH channel)
{
    return AllData::channels[typeNumToChannel(channel)].fir;
}

// A coefficient payload as the device takes it (the simulator's encoding).
inline QByteArray coefficientPayload(const std::vector<float> &table)
{
    return SimulatedDevice::coefficientPayload(table.data(), int(table.size()));
}

// A coefficient file of these values, one a line, as the program reads them.
inline QByteArray coefficientFileText(const std::vector<float> &table)
{
    QByteArray text;
    for (float v : table)
        text += QByteArray::number(double(v), 'g', 9) + "\n";
    text.chop(1);
    return text;
}

// One page message, comparable.
struct Message
{
    QString key;
    int command = 0;
    TypeNumCH channel;
    int value = 0;

    friend bool operator==(const Message &a, const Message &b)
    {
        return a.key == b.key && a.command == b.command && a.channel == b.channel && a.value == b.value;
    }
};

inline Message sendFir(int command, TypeNumCH ch, int value)
{
    return Message{QStringLiteral("UI_SENDFIR"), command, ch, value};
}
inline Message uiFir(int command, TypeNumCH ch, int value)
{
    return Message{QStringLiteral("UI_FIR"), command, ch, value};
}

inline QList<Message> messages(const QSignalSpy &spy)
{
    QList<Message> out;
    for (const QList<QVariant> &args : spy) {
        const MessageCtl msg = args.at(1).value<MessageCtl>();
        out << Message{args.at(0).toString(), msg.command, msg.channel, msg.value};
    }
    return out;
}

// Answers every box with OK and keeps what it showed.
struct BoxRecorder
{
    QList<MessageBoxes::Request> shown;
    BoxRecorder()
    {
        MessageBoxes::setHookForTests([this](const MessageBoxes::Request &r) {
            shown << r;
            return QMessageBox::Ok;
        });
    }
    ~BoxRecorder() { MessageBoxes::setHookForTests({}); }
    QStringList texts() const
    {
        QStringList out;
        for (const MessageBoxes::Request &r : shown)
            out << r.text;
        return out;
    }
};

// Picks the given path in every open or save chooser and keeps what was asked.
struct ChooserAnswer
{
    QString path;
    QStringList captions;
    QStringList filters;
    QStringList directories;
    ChooserAnswer()
    {
        auto hook = [this](QWidget *, const QString &caption, const QString &directory, const QString &filter) {
            captions << caption;
            filters << filter;
            directories << directory;
            return path;
        };
        FileDialogs::setOpenHookForTests(hook);
        FileDialogs::setSaveHookForTests(hook);
    }
    ~ChooserAnswer()
    {
        FileDialogs::setOpenHookForTests({});
        FileDialogs::setSaveHookForTests({});
    }
};

inline QString describe(const Message &m)
{
    return QStringLiteral("%1 {%2, {%3, %4}, %5}")
        .arg(m.key).arg(m.command).arg(m.channel.type).arg(m.channel.number).arg(m.value);
}

// QCOMPARE's text for a message and a list of them (found by argument lookup).
inline char *toString(const Message &m)
{
    return qstrdup(describe(m).toUtf8().constData());
}
inline char *toString(const QList<Message> &list)
{
    QStringList parts;
    for (const Message &m : list)
        parts << describe(m);
    return qstrdup(("[" + parts.join(", ") + "]").toUtf8().constData());
}

} // namespace FirTest

#pragma once

// Shared set-up of the equalizer page tests: a state model as a device
// fresh from the factory leaves it, an identified model, and a recorder of
// the messages a page sends.

#include "core/alldata.h"
#include "core/codecfixture.h"
#include "core/messagetypes.h"
#include "devicesim/engine/simstate.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

namespace EqPageTest {

constexpr TypeNumCH in(int n) { return TypeNumCH{0, quint8(n)}; }
constexpr TypeNumCH out(int n) { return TypeNumCH{1, quint8(n)}; }
constexpr TypeNumCH linkAddress{0xFF, 0};

// Factory records in the model; the device has identified itself with
// `outputs` outputs (0: no device has answered yet).
inline void prepareModel(int outputs = 8)
{
    CodecFixture::resetState();
    {
        AllData::Guard guard;
        SimModelLease::copyToModel(SimState::factoryDefaults());
    }
    if (outputs == 0)
        AllData::setModelCode(AllData::initialModelCode);
    else
        AllData::setModelCode(QByteArray::fromHex("a4") + QByteArray(1, char(outputs)));
}

// Puts the listed flat indexes into one group led by the lowest.
inline void linkChannels(std::initializer_list<int> members)
{
    AllData::Guard guard;
    const int lead = *std::min_element(members.begin(), members.end());
    for (int i : members) {
        AllData::channels[i].linkGroup = quint8(lead + 1);
        AllData::linkGroups[lead].append(channelToTypeNum(i));
    }
    AllData::sortChannelList(AllData::linkGroups[lead]);
}

inline ChannelRecord record(int index)
{
    AllData::Guard guard;
    return AllData::channels[index];
}

struct Sent
{
    QString key;
    int command;
    TypeNumCH channel;
    int value;
};

// The messages a page emitted, in order.
class Recorder
{
public:
    template <typename Page>
    explicit Recorder(Page *page) : m_spy(page, &Page::sigDataChange)
    {
    }

    QList<Sent> sent() const
    {
        QList<Sent> out;
        for (const QList<QVariant> &args : m_spy) {
            const MessageCtl msg = args.at(1).value<MessageCtl>();
            out.append(Sent{args.at(0).toString(), msg.command, msg.channel, msg.value});
        }
        return out;
    }
    QList<int> commands() const
    {
        QList<int> out;
        for (const Sent &s : sent())
            out << s.command;
        return out;
    }
    int count() const { return m_spy.count(); }
    bool isEmpty() const { return m_spy.isEmpty(); }
    void clear() { m_spy.clear(); }
    Sent last() const { return sent().last(); }

private:
    QSignalSpy m_spy;
};

// Types into a line edit as a user would and leaves it with Return.
inline void typeInto(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

// Focus enters and leaves a line edit without typing.
inline void leaveUntouched(QLineEdit *edit)
{
    QTest::keyClick(edit, Qt::Key_Return);
    emit edit->editingFinished();
}

inline void sendLanguageChange(QWidget *w)
{
    QEvent event(QEvent::LanguageChange);
    QCoreApplication::sendEvent(w, &event);
}

} // namespace EqPageTest

Q_DECLARE_METATYPE(EqPageTest::Sent)

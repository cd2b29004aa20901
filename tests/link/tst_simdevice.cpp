/*
 * Exercises the simulated device by feeding it host frames through a capturing link, or by
 * applying payloads straight to its state. The expected state mostly comes from the host side: a
 * test changes the AllData model, lets the host's encoder build the payload, and compares the
 * device's dump with the model's. Other tests compare answers as bytes, cover frames that arrive
 * split or cut off, and switch on faults such as drops, delays, hangs and swapped datagrams. The
 * model is shared by the tests, so those that compare dumps first set it to the factory state.
 */
#include "core/alldata.h"
#include "core/commandids.h"
#include "core/framecutting.h"
#include "devicesim/engine/simaddressing.h"
#include "devicesim/engine/simcommands.h"
#include "devicesim/engine/simdevice.h"
#include "devicesim/engine/simlink.h"
#include "link/hoststatescramble.h"
#include "link/linktestsupport.h"

#include <QRandomGenerator>
#include <QtTest>

#include <algorithm>
#include <cstring>
#include <functional>

using Mutation = std::function<void()>;
// Lets a test row carry a function as a column, so each row can bring its own change to the model.
Q_DECLARE_METATYPE(Mutation)

// A link the test holds both ends of.
class CaptureLink : public SimLink
{
public:
    // Keeps each send as an entry of its own with its peer, so a test can check both the bytes and
    // how they were cut up.
    void send(const QString &peer, const QByteArray &bytes) override { sent << qMakePair(peer, bytes); }
    QString description() const override { return QStringLiteral("capture"); }
    void fromHost(const QByteArray &bytes) { emit received(QStringLiteral("host"), bytes); }
    // Joins the sends, for tests where it does not matter in how many pieces an answer left.
    QByteArray allSent() const
    {
        QByteArray all;
        for (const auto &s : sent)
            all += s.second;
        return all;
    }
    // In the order sent. Tests clear it to leave earlier answers out of the next check.
    QList<QPair<QString, QByteArray>> sent;
};

// The same over datagrams: each send is one datagram.
class CaptureDatagramLink : public CaptureLink
{
public:
    // Only the line kind differs from CaptureLink, so a test can show what the device does on
    // datagrams alone.
    FrameCutting::Line line() const override { return FrameCutting::Line::Datagrams; }
};

// The simulated device on its own: its answers byte for byte, its decoding of
// every single command against the host's encoder, and its faults.
class TestSimDevice : public QObject
{
    Q_OBJECT

    // The host's model starts from the device's factory state, so that the
    // two dumps agree until something changes.
    static void hostFromFactoryDefaults()
    {
        // The model is static and keeps what an earlier test or row wrote, so this has to run
        // before a comparison of dumps.
        AllData::Guard guard;
        SimModelLease::copyToModel(SimState::factoryDefaults());
    }

private slots:
    void initTestCase() { registerMessageTypes(); }

    void singleCommandsSetWhatTheEncoderSent_data()
    {
        QTest::addColumn<Mutation>("change");
        QTest::addColumn<QList<int>>("command");  // id, a1 .. a4

        // The functions stored in the rows run after this method has returned. Because c is static
        // they do not capture it; a plain local used through [&] would be gone by then.
        static auto &c = AllData::channels;
        auto row = [](const char *name, Mutation m, QList<int> cmd) { QTest::newRow(name) << m << cmd; };
        // Indices 0 to 3 are inputs and 4 to 11 outputs, while a command gives a direction and a
        // number within it. So c[1] is direction 0, number 1, and output 3 below is c[6],
        // direction 1, number 2.
        row("gain input B", [&] { c[1].gain = 77; }, {CMD_GAIN, 0, 1});
        // The generator is no channel; 0xFD stands where other commands have the direction.
        row("generator level", [] { AllData::generatorLevel = 33; }, {CMD_GAIN, 0xFD, 0});
        row("mute output 3", [&] { c[6].mute = 1; }, {CMD_MUTE, 1, 2});
        row("generator mute", [] { AllData::generatorMute = 1; }, {CMD_MUTE, 0xFD, 0});
        row("delay output 8", [&] { c[11].delay = 1234; }, {CMD_DELAY, 1, 7});
        row("polarity input D", [&] { c[3].phase = 1; }, {CMD_PHASE, 0, 3});
        row("delay bypass output 1", [&] { c[4].delayBypass = 1; }, {CMD_DELAY_BYPASS, 1, 0});
        row("PEQ bypass", [&] { c[5].peq.bypass = 0; }, {CMD_PEQ, 1, 1, 1});
        row("PEQ high-pass type", [&] { c[0].peq.hpType = 3; }, {CMD_PEQ, 2, 0, 0});
        row("PEQ low-pass type", [&] { c[0].peq.lpType = 2; }, {CMD_PEQ, 3, 0, 0});
        row("PEQ high-pass freq", [&] { c[2].peq.hpFreq = 120; }, {CMD_PEQ, 4, 0, 2});
        row("PEQ low-pass freq", [&] { c[9].peq.lpFreq = 15000; }, {CMD_PEQ, 5, 1, 5});
        // Commands for a band put the band between the sub-command and the direction: band 14,
        // direction 1, number 3, which is c[7].
        row("PEQ band type", [&] { c[7].peq.type[14] = 2; }, {CMD_PEQ, 6, 14, 1, 3});
        // One command carries gain, q and frequency together, so the row changes the three at
        // once. A decoder that mixed up their places would show in the dump.
        row("PEQ band", [&] { c[1].peq.gain[3] = 520; c[1].peq.q[3] = 25; c[1].peq.freq[3] = 180; },
            {CMD_PEQ, 7, 3, 0, 1});
        row("GEQ bypass", [&] { c[2].geq.bypass = 0; }, {CMD_GEQ, 1, 0, 2});
        row("GEQ band", [&] { c[0].geq.gain[30] = 380; c[0].geq.freq[30] = 19000; }, {CMD_GEQ, 2, 30, 0, 0});
        // The first index of deqDynamics is the band and the second the setting. The settings are
        // not in the order of the sub-commands: mode is sub-command 1 at index 1, threshold
        // sub-command 2 at index 0.
        row("DEQ mode", [&] { c[3].deqDynamics[4][1] = 2; }, {CMD_DEQ, 1, 4, 0, 3});
        row("DEQ threshold", [&] { c[0].deqDynamics[0][0] = 90; }, {CMD_DEQ, 2, 0, 0, 0});
        row("DEQ type", [&] { c[1].deq.type[2] = 1; }, {CMD_DEQ, 3, 2, 0, 1});
        row("DEQ band", [&] { c[1].deq.gain[1] = 410; c[1].deq.q[1] = 9; c[1].deq.freq[1] = 170; },
            {CMD_DEQ, 4, 1, 0, 1});
        row("DEQ band bypass", [&] { c[2].deq.bandBypass[3] = 1; }, {CMD_DEQ, 5, 3, 0, 2});
        row("DEQ ratio", [&] { c[2].deqDynamics[1][2] = 4; }, {CMD_DEQ, 6, 1, 0, 2});
        row("DEQ attack", [&] { c[2].deqDynamics[1][3] = 5; }, {CMD_DEQ, 7, 1, 0, 2});
        row("DEQ release", [&] { c[2].deqDynamics[1][4] = 6; }, {CMD_DEQ, 8, 1, 0, 2});
        for (int sub = 1; sub <= 7; ++sub) {
            // Maps a sub-command to its place in comp. Sub-command 1 sets index 4 and sub-command
            // 2 index 0; entry 0 only fills the gap. For sub 6 the row writes 46 to comp[5]. Being
            // static, the table can be used in the stored function without a capture.
            static const int compIndex[8] = {-1, 4, 0, 1, 2, 3, 5, 6};
            QTest::newRow(qPrintable(QStringLiteral("compressor sub %1").arg(sub)))
                << Mutation([sub] { c[8].comp[compIndex[sub]] = quint8(40 + sub); })
                << QList<int>{CMD_COMP, sub, 1, 4};
        }
        for (int sub = 1; sub <= 5; ++sub) {
            // The same mapping for the gate, with five sub-commands: sub 1 sets gate[4] to 21, sub
            // 2 sets gate[0] to 22.
            static const int gateIndex[6] = {-1, 4, 0, 1, 2, 3};
            QTest::newRow(qPrintable(QStringLiteral("gate sub %1").arg(sub)))
                << Mutation([sub] { c[1].gate[gateIndex[sub]] = quint8(20 + sub); })
                << QList<int>{CMD_GATE, sub, 0, 1};
        }
        // Both ends are given as direction and number: input 1, then output 5, which is column 5
        // of that input's matrix row.
        row("crosspoint B to output 6", [&] { c[1].matrix[5] = 0; }, {CMD_MATRIX, 0, 1, 1, 5});
        row("generator routing", [] { AllData::generatorRouting[2] = 1; }, {CMD_MATRIX, 0xFD, 0, 0xFD, 2});
        // The third argument picks the FIR setting, 0 to 5, and the last is 80 plus the channel's
        // index: 84 goes with c[4], 89 with c[9]. Each row uses another channel, so a wrong offset
        // would show.
        row("FIR mode", [&] { c[4].fir.mode = 3; }, {CMD_FIR, 1, 0, 84});
        row("FIR taps", [&] { c[5].fir.taps = 512; }, {CMD_FIR, 1, 1, 85});
        row("FIR window", [&] { c[6].fir.window = 2; }, {CMD_FIR, 1, 2, 86});
        row("FIR low freq", [&] { c[7].fir.lowFreq = 80; }, {CMD_FIR, 1, 3, 87});
        row("FIR high freq", [&] { c[8].fir.highFreq = 8000; }, {CMD_FIR, 1, 4, 88});
        row("FIR attenuation", [&] { c[9].fir.attenuation = 40; }, {CMD_FIR, 1, 5, 89});
        row("generator type", [] { AllData::generatorType = 2; }, {CMD_GENERATOR, 1});
        row("generator frequency", [] { AllData::generatorFrequency = 4321; }, {CMD_GENERATOR, 2});
        row("sweep time", [] { AllData::sweepTime = 9; }, {CMD_GENERATOR, 3});
    }
    void singleCommandsSetWhatTheEncoderSent()
    {
        QFETCH(Mutation, change);
        QFETCH(QList<int>, command);
        hostFromFactoryDefaults();
        SimDevice device;
        // The dumps must agree before the change, or a match at the end would prove nothing about
        // the command.
        QCOMPARE(device.stateDump(), AllData::fullStateDump());
        change();
        // encodeCommand is called with seven numbers here, so arguments a row leaves out are
        // passed as -1.
        while (command.size() < 7)
            command << -1;
        const QByteArray payload = AllData::encodeCommand(command[0], command[1], command[2], command[3],
                                                          command[4], command[5], command[6]);
        QVERIFY(SimCommands::apply(device.state(), payload));
        // Comparing whole dumps also catches a command that sets the right field and something
        // else besides.
        QCOMPARE(device.stateDump(), AllData::fullStateDump());
    }

    void aWholeStateWriteSetsEverythingItCarries()
    {
        hostFromFactoryDefaults();
        QRandomGenerator random(5);
        QByteArray payload;
        {
            AllData::Guard guard;
            // Changes the model and encodes it under one guard, so the payload and the model
            // compared below hold the same state.
            scrambleHostState(random);
            payload = AllData::encodeCommand(CMD_BULK, 0);
        }
        SimDevice device;
        auto *link = new CaptureLink;
        device.addLink(link);
        link->fromHost(LinkTest::hostFrame(3, payload));
        // A write is answered with an acknowledgement that repeats its sequence number and carries
        // no data.
        QCOMPARE(link->allSent(), LinkTest::ack(3));
        QCOMPARE(device.stateDump(), AllData::fullStateDump());
    }

    void blockWritesSetTheirBlockOnly_data()
    {
        QTest::addColumn<int>("block");
        QTest::addColumn<int>("wire");
        QTest::addColumn<int>("type");
        // block is the number the encoder takes, wire the type byte of the section, and type picks
        // inputs (0) or outputs (1).
        const struct { const char *name; int block, wire, type; } rows[] = {
            {"gain inputs", CMD_GAIN, 0x01, 0},     {"gain outputs", CMD_GAIN, 0x01, 1},
            {"mute outputs", CMD_MUTE, 0x02, 1},    {"PEQ inputs", CMD_PEQ, 0x04, 0},
            {"PEQ outputs", CMD_PEQ, 0x04, 1},      {"compressor", CMD_COMP, 0x05, 1},
            {"gate", CMD_GATE, 0x06, 0},            {"delay outputs", CMD_DELAY, 0x07, 1},
            {"polarity inputs", CMD_PHASE, 0x08, 0}, {"GEQ", CMD_GEQ, 0xD0, 0},
            {"DEQ", CMD_DEQ, 0xD1, 0},              {"delay bypass", CMD_DELAY_BYPASS, 0xD3, 1},
            {"FIR parameters", CMD_FIR, 0xD4, 1},
        };
        for (const auto &row : rows)
            QTest::newRow(row.name) << row.block << row.wire << row.type;
    }
    void blockWritesSetTheirBlockOnly()
    {
        QFETCH(int, block);
        QFETCH(int, wire);
        QFETCH(int, type);
        hostFromFactoryDefaults();
        SimDevice device;
        const QByteArray untouched = device.stateDump();
        // Each row gets a seed of its own, the same on every run, so a failing block can be
        // repeated.
        QRandomGenerator random(uint(block * 2 + type));
        QByteArray payload, section;
        {
            AllData::Guard guard;
            scrambleHostState(random);
            // The model is scrambled everywhere but only one block is encoded. The section kept
            // beside it is what the device should hold afterwards.
            payload = AllData::encodeCommand(CMD_BULK, block, type, 0);
            section = AllData::sectionPacket(wire, type);
        }
        QVERIFY(SimCommands::apply(device.state(), payload) == false);  // not a single command
        auto *link = new CaptureLink;
        device.addLink(link);
        link->fromHost(LinkTest::hostFrame(4, payload));
        QByteArray deviceSection;
        {
            // While the lease lasts, the host's encoder works on the device's state, so both
            // sections come from the same code and can be compared as bytes.
            SimModelLease lease(device.state());
            deviceSection = AllData::sectionPacket(wire, type);
        }
        QCOMPARE(deviceSection, section);
        // Everything else is as it was.
        hostFromFactoryDefaults();
        {
            AllData::Guard guard;
            // Builds the expected state by parsing this one section over the factory defaults. The
            // E1 byte is the lead-in of a dump, which parseDump is given in front of the section.
            QByteArray sections = QByteArray(1, '\xE1') + section;
            AllData::parseDump(sections);
        }
        QCOMPARE(device.stateDump(), AllData::fullStateDump());
        // Guards against an empty success: had the scramble left the block at its defaults, a
        // device that ignored the write would pass the check above.
        QVERIFY(device.stateDump() != untouched);
    }

    void matrixAndLinkGroupBlocks()
    {
        hostFromFactoryDefaults();
        SimDevice device;
        auto *link = new CaptureLink;
        device.addLink(link);
        {
            AllData::Guard guard;
            // Gives each input a shifted pattern: input 0 gets columns 0, 3 and 6, input 1 gets 2
            // and 5. A mix-up of rows and columns would not go unnoticed.
            for (int input = 0; input < 4; ++input)
                for (int j = 0; j < 8; ++j)
                    AllData::channels[input].matrix[j] = quint8((input + j) % 3 == 0);
            // Lists are indexed from 0 while a channel's linkGroup counts from 1, as 0 means
            // unlinked. List 4 therefore goes with group 5.
            AllData::linkGroups[4] = {TypeNumCH{1, 0}, TypeNumCH{1, 1}};
            AllData::channels[4].linkGroup = 5;
            AllData::channels[5].linkGroup = 5;
        }
        link->fromHost(LinkTest::hostFrame(5, AllData::encodeCommand(CMD_BULK, CMD_MATRIX, 0, 0)));
        link->fromHost(LinkTest::hostFrame(6, AllData::encodeCommand(CMD_BULK, CMD_LINK)));
        QCOMPARE(link->allSent(), LinkTest::ack(5) + LinkTest::ack(6));
        for (int input = 0; input < 4; ++input)
            for (int j = 0; j < 8; ++j)
                QCOMPARE(device.state().channels[input].matrix[j], AllData::channels[input].matrix[j]);
        QCOMPARE(device.state().linkGroups[4], AllData::linkGroups[4]);
        AllData::Guard guard;
        AllData::linkGroups[4].clear();
    }

    // The link dialog sends all twelve lists; the device takes them as its
    // new table: a list sent empty dissolves its group, and a member left
    // out of its list is unlinked.
    void aLinkTableWriteReplacesTheWholeTable()
    {
        hostFromFactoryDefaults();
        SimDevice device;
        SimState &sim = device.state();
        // The device begins with two groups that the host's model does not have, so the write has
        // something to dissolve.
        sim.linkGroups[0] = {TypeNumCH{0, 0}, TypeNumCH{0, 1}};  // A and B
        sim.channels[0].linkGroup = sim.channels[1].linkGroup = 1;
        sim.linkGroups[4] = {TypeNumCH{1, 0}, TypeNumCH{1, 1}};  // outputs 1 and 2
        sim.channels[4].linkGroup = sim.channels[5].linkGroup = 5;
        auto *link = new CaptureLink;
        device.addLink(link);
        QByteArray payload;
        {
            AllData::Guard guard;
            AllData::linkGroups[0] = {TypeNumCH{0, 0}, TypeNumCH{0, 2}};  // A and C; list 4 empty
            AllData::channels[0].linkGroup = AllData::channels[2].linkGroup = 1;
            payload = AllData::encodeCommand(CMD_BULK, CMD_LINK);
        }
        link->fromHost(LinkTest::hostFrame(6, payload));
        QCOMPARE(link->allSent(), LinkTest::ack(6));
        // The extra parentheses keep the commas in the braces from being read as separate macro
        // arguments.
        QCOMPARE(sim.linkGroups[0], (QList<TypeNumCH>{TypeNumCH{0, 0}, TypeNumCH{0, 2}}));
        QVERIFY(sim.linkGroups[4].isEmpty());
        // A and C, indices 0 and 2, are in group 1. B at index 1 was left out of the list, and
        // outputs 1 and 2 at indices 4 and 5 lost their group to the empty list.
        const int expectedGroup[12] = {1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        for (int i = 0; i < 12; ++i)
            QCOMPARE(int(sim.channels[i].linkGroup), expectedGroup[i]);
        AllData::Guard guard;
        // Takes the link group out of the shared model again, so that it does not reach a later
        // test.
        SimModelLease::copyToModel(SimState::factoryDefaults());
    }

    // The answer to the whole-state read carries the link table and then the
    // preset names after the sections of the program's own dump layout.
    void theDumpCarriesTheLinkGroupsAndPresetNames()
    {
        SimDevice device;
        device.state().linkGroups[2] = {TypeNumCH{0, 2}, TypeNumCH{0, 3}};
        device.state().presetNames[0] = QStringLiteral("Hall");
        device.state().presetNames[5] = QString::fromUtf8("音频");
        device.state().presetNames[31].clear();
        const QByteArray reply = device.dumpReply();
        QVERIFY(reply.startsWith(QByteArray::fromHex("F200") + device.stateDump()));
        // Skips the two bytes F2 00 and the dump, which leaves the sections added after it.
        QByteArray tail = reply.mid(2 + device.stateDump().size());
        QList<QByteArray> sections;
        // takeSection cuts one section off the front of tail at each call and gives an empty one
        // when none is left, which ends the loop.
        for (QByteArray section = AllData::takeSection(tail); !section.isEmpty(); section = AllData::takeSection(tail))
            sections << section;
        QCOMPARE(sections.size(), 12 + 32);
        // A list is F9, its index, the number of members and two bytes for each member. List 2 has
        // two members, inputs 2 and 3; an empty list is still sent, with count 0.
        for (int i = 0; i < 12; ++i)
            QCOMPARE(sections.at(i), i == 2 ? QByteArray::fromHex("F9020200020003") : QByteArray::fromHex("F9") + char(i) + '\0');
        for (int slot = 0; slot < 32; ++slot) {
            QByteArray name = QByteArrayLiteral("UserPreset");
            if (slot == 0)
                name = "Hall";
            else if (slot == 5)
                name = QString::fromUtf8("音频").toUtf8();
            else if (slot == 31)
                name.clear();
            // The length counts UTF-8 bytes and not characters, so the two characters in slot 5
            // give a length of 6. The cleared slot 31 is sent with length 0.
            QCOMPARE(sections.at(12 + slot), QByteArray::fromHex("DA") + char(slot) + char(name.size()) + name);
        }
    }

    // The console's "state" shows the names the host gave each slot.
    void theStateTextNamesThePresets()
    {
        SimDevice device;
        device.state().presetNames[5] = QString::fromUtf8("音频");
        const QString text = device.stateText();
        QVERIFY(text.contains(QString::fromUtf8("5 \"音频\",")));
        QVERIFY(text.contains(QStringLiteral("0 \"UserPreset\",")));
        // The last slot ends the line, so a newline follows it where the others have a comma.
        QVERIFY(text.contains(QStringLiteral("31 \"UserPreset\"\n")));
    }

    void commandsOutsideTheDumpAreKept()
    {
        hostFromFactoryDefaults();
        SimState state = SimState::factoryDefaults();
        AllData::channels[2].param09 = 5;
        AllData::deviceId = 7;
        AllData::presetNames[3] = QStringLiteral("Stage");
        AllData::currentMode = 2;
        // These settings are compared field by field at the end, not through the dumps.
        QVERIFY(SimCommands::apply(state, AllData::encodeCommand(CMD_TYPE_09, 0, 2)));
        QVERIFY(SimCommands::apply(state, AllData::encodeCommand(CMD_DEVICE_ID)));
        QVERIFY(SimCommands::apply(state, AllData::encodeCommand(CMD_SAVE_PRESET, 3)));
        QVERIFY(SimCommands::apply(state, AllData::encodeCommand(CMD_LOAD_PRESET, 3)));
        QCOMPARE(state.channels[2].param09, quint8(5));
        QCOMPARE(state.deviceId, quint8(7));
        QCOMPARE(state.presetNames[3], QStringLiteral("Stage"));
        // The model's currentMode of 2 arrives, not the 3 handed to the encoder as an argument.
        QCOMPARE(state.currentMode, quint8(2));
    }

    void incompleteOrStrayCommandsChangeNothing_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QTest::newRow("gain without value") << QByteArray::fromHex("010001");
        // The channel number is past the four inputs. Taken as a plain index it would land on an
        // output.
        QTest::newRow("gain of input 9") << QByteArray::fromHex("01000910");
        // The band is the fifth byte, 0x28, which is 40 and outside the band table.
        QTest::newRow("PEQ band 40") << QByteArray::fromHex("040700002801900A03E8");
        QTest::newRow("DEQ band 5") << QByteArray::fromHex("D104000005019006");
        // Columns run from 0 to 7, so 8 is the first one past the end of an input's matrix row.
        QTest::newRow("crosspoint column 8") << QByteArray::fromHex("210000010801");
        QTest::newRow("preset slot 40") << QByteArray::fromHex("DA280141");
        // The name claims five bytes and only one follows, so the length has to be checked against
        // what arrived.
        QTest::newRow("preset name cut short") << QByteArray::fromHex("DA010541");
        QTest::newRow("unknown type") << QByteArray::fromHex("7E0102");
    }
    void incompleteOrStrayCommandsChangeNothing()
    {
        QFETCH(QByteArray, payload);
        SimDevice device;
        const QByteArray before = device.stateDump();
        // A refusal shows twice: apply returns false, and the dump is the same as before.
        QVERIFY(!SimCommands::apply(device.state(), payload));
        QCOMPARE(device.stateDump(), before);
    }

    // Whatever a host sends, framed or not, the device neither crashes nor
    // reads outside its tables (run under the sanitizers), and still answers.
    void randomInputIsSurvived()
    {
        SimDevice device;
        auto *link = new CaptureLink;
        device.addLink(link);
        QRandomGenerator random(99);
        static const quint8 types[] = {0x01, 0x02, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x21, 0xD0, 0xD1,
                                       0xD3, 0xD4, 0xDA, 0xDC, 0xF0, 0xF2, 0xF3, 0xFD, 0xFF};
        for (int i = 0; i < 20000; ++i) {
            // Lengths run from 0 to 11, so empty payloads and commands cut off at different points
            // occur.
            QByteArray payload(int(random.bounded(12)), '\0');
            for (char &b : payload)
                b = char(random.bounded(256));
            // Three in four payloads get a first byte from the list. Purely random ones would
            // mostly stop at an unknown type and not reach the decoders.
            if (!payload.isEmpty() && random.bounded(4) != 0)
                payload[0] = char(types[random.bounded(int(sizeof types))]);
            if (payload.size() > 2 && random.bounded(2))
                payload[2] = char(random.bounded(2));  // often a real direction
            SimCommands::apply(device.state(), payload);
            // The payload also goes through the link, one time in eight without framing, so the
            // search for frame headers meets stray bytes. The sequence number runs from 1 to 200
            // and is never 0.
            link->fromHost(random.bounded(8) ? LinkTest::hostFrame(quint8(1 + i % 200), payload) : payload);
        }
        link->sent.clear();
        // Repeats the first byte of the frame header without the rest, so the device has to find
        // the real header right behind it.
        link->fromHost(QByteArray(7, '\xAD'));  // a broken header in front
        link->fromHost(LinkTest::hostFrame(5, QByteArray::fromHex("FA")));
        QCOMPARE(link->allSent(), LinkTest::ack(5));
    }

    void answersByteForByte_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("write: bare acknowledgement") << QByteArray::fromHex("01000010") << LinkTest::ack(9);
        QTest::newRow("heart-beat") << QByteArray::fromHex("FA") << LinkTest::ack(9);
        // The last byte of the reply is the output count, 06 here because the test sets six
        // outputs. A device left at its default answers 08, as the fault test shows.
        QTest::newRow("identify") << QByteArray::fromHex("FFF7") << LinkTest::reply(9, QByteArray::fromHex("F7A406"));
        // Outside mode 5 the reply gives a count of 0 and no values, even though the read is well
        // formed.
        QTest::newRow("FIR coefficients, not in mode 5")
            << QByteArray::fromHex("FFD40100") << LinkTest::reply(9, QByteArray::fromHex("F2D401000000"));
    }
    void answersByteForByte()
    {
        QFETCH(QByteArray, payload);
        QFETCH(QByteArray, answer);
        SimDevice device;
        device.setOutputCount(6);
        auto *link = new CaptureLink;
        device.addLink(link);
        link->fromHost(LinkTest::hostFrame(9, payload));
        QCOMPARE(link->allSent(), answer);
        // The answer has to go back to the peer the frame came from.
        QCOMPARE(link->sent.at(0).first, QStringLiteral("host"));
    }

    void theWholeStateReadIsAnsweredWithTheDump()
    {
        SimDevice device;
        // Moves the state off the factory defaults, so the answer cannot be a fixed dump.
        device.state().channels[3].gain = 99;
        auto *link = new CaptureLink;
        device.addLink(link);
        link->fromHost(LinkTest::hostFrame(12, QByteArray::fromHex("FFF200")));
        QCOMPARE(link->allSent(), LinkTest::reply(12, device.dumpReply()));
    }

    void coefficientsAreStoredAndReadBack()
    {
        SimDevice device;
        auto *link = new CaptureLink;
        device.addLink(link);
        const QByteArray values = QByteArray::fromHex("3F800000BF000000");  // 1.0, -0.5
        // The header names direction 1 and output 2, which is channels[6], and a count of 2. The
        // values follow as four-byte floats, high byte first.
        link->fromHost(LinkTest::hostFrame(1, QByteArray::fromHex("F2D401020002") + values));
        // The mode is set only after the write: coefficients are stored in another mode too, but a
        // read gives them back only in mode 5.
        device.state().channels[6].fir.mode = 5;
        link->sent.clear();
        link->fromHost(LinkTest::hostFrame(3, QByteArray::fromHex("FFD40102")));
        QCOMPARE(link->allSent(), LinkTest::reply(3, QByteArray::fromHex("F2D401020002") + values));
        QCOMPARE(device.state().channels[6].fir.coefficients[1], -0.5f);
    }

    void framesSplitAcrossReadsAreCompleted()
    {
        SimDevice device;
        auto *link = new CaptureLink;
        device.addLink(link);
        const QByteArray frames = LinkTest::hostFrame(4, QByteArray::fromHex("01000155"))
            + LinkTest::hostFrame(5, QByteArray::fromHex("01000266"));
        // Each byte arrives as a read of its own, so the device has to keep the beginning of a
        // frame until the rest is there.
        for (char byte : frames)
            link->fromHost(QByteArray(1, byte));
        QCOMPARE(link->allSent(), LinkTest::ack(4) + LinkTest::ack(5));
        QCOMPARE(device.state().channels[1].gain, quint8(0x55));
        QCOMPARE(device.state().channels[2].gain, quint8(0x66));
    }

    // A coefficient write longer than a read, holding frame and reply
    // headers in its values, arriving in pieces: taken once, whole.
    void aWriteHoldingHeadersIsTakenWhole()
    {
        SimDevice device;
        auto *link = new CaptureLink;
        device.addLink(link);
        QByteArray values;
        // Each four-byte value contains the three header bytes of a reply or of a host frame. A
        // device that looked for headers inside a frame still arriving would start a new one in
        // the middle.
        for (int i = 0; i < 400; ++i)
            values += i % 2 ? QByteArray::fromHex("3DAD2156") : QByteArray::fromHex("3DFD32E2");
        // The count 0190 is 400. With six bytes before the values and seven of framing, the frame
        // has 1613 bytes and arrives in six pieces.
        const QByteArray frame = LinkTest::hostFrame(21, QByteArray::fromHex("F2D401030190") + values);
        for (int at = 0; at < frame.size(); at += 300)
            link->fromHost(frame.mid(at, 300));
        // Exactly one acknowledgement shows that no part of the values was taken for a frame.
        QCOMPARE(link->allSent(), LinkTest::ack(21));
        const FirBlock &fir = device.state().channels[7].fir;
        QCOMPARE(int(fir.coefCount), 400);
        quint32 bits[2];
        // Compares bit patterns, since the values were chosen for their bytes. memcpy reads the
        // floats as integers without breaking the aliasing rules.
        std::memcpy(bits, fir.coefficients, sizeof bits);
        QCOMPARE(bits[0], 0x3DFD32E2u);
        QCOMPARE(bits[1], 0x3DAD2156u);
    }

    // A host frame cut off waits until its bytes have stopped for the quiet
    // gap; the frame its length covered is then taken and answered.
    void aCutOffHostFrameIsGivenUp()
    {
        SimDevice device;
        auto *link = new CaptureLink;
        device.addLink(link);
        QElapsedTimer clock;
        clock.start();
        // The first head claims 0x00C8, 200 bytes, and only two of its own follow. The complete
        // frame behind it lies within that length and at first looks like part of its payload.
        link->fromHost(QByteArray::fromHex("AD21560900C80102") + LinkTest::hostFrame(10, QByteArray::fromHex("01000177")));
        // Nothing may be answered yet, as the missing bytes of the first frame could still arrive.
        QVERIFY(link->sent.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(link->allSent(), LinkTest::ack(10), 3000);
        // The clock starts before the bytes are sent, so an answer ahead of the gap would show
        // here.
        QVERIFY2(clock.elapsed() >= FrameCutting::quietGapMs, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(device.state().channels[1].gain, quint8(0x77));
    }

    void metersArePushedToTheLastPeer()
    {
        SimDevice device;
        auto *link = new CaptureLink;
        device.addLink(link);
        // The device can push meters only to a peer it has heard from, so a heart-beat introduces
        // the host first.
        link->fromHost(LinkTest::hostFrame(1, QByteArray::fromHex("FA")));
        link->sent.clear();
        device.state().channels[2].mute = 1;
        device.setMeterInterval(10);
        // Waits for three pushes because the first and the third are compared below.
        QTRY_VERIFY(link->sent.size() >= 3);
        QByteArray frame = link->sent.at(0).second;
        QCOMPARE(frame.left(3), QByteArray("\xAD\x21\x56"));
        QVERIFY(frame.at(3) != 0);  // the host acknowledges it
        QCOMPARE(frame.mid(4, 2), QByteArray::fromHex("0043"));  // F2 F5 and 64 meter bytes, plus the sum
        QCOMPARE(frame.mid(6, 2), QByteArray::fromHex("F2F5"));
        // The sum covers the payload only: F2 F5 and the 64 meter bytes, 66 in all, starting after
        // the six bytes of header, sequence number and length.
        QCOMPARE(quint8(frame.at(frame.size() - 1)), LinkTest::sumOf(frame.mid(6, 66)));
        // The levels begin at offset 8, one byte a channel at the start, so channel 2 is at 10.
        QCOMPARE(frame.at(8 + 2), '\0');  // a muted channel shows no level
        QVERIFY(link->sent.at(0).second.mid(8, 12) != link->sent.at(2).second.mid(8, 12));  // levels move
    }

    void faults_data()
    {
        QTest::addColumn<double>("dropHost");
        QTest::addColumn<double>("dropAnswers");
        QTest::addColumn<double>("corrupt");
        QTest::addColumn<bool>("applied");
        QTest::addColumn<bool>("answered");
        // The rates are 0 or 1, so each outcome is certain and the test does not depend on chance.
        QTest::newRow("host frames dropped") << 1.0 << 0.0 << 0.0 << false << false;
        QTest::newRow("answers dropped") << 0.0 << 1.0 << 0.0 << true << false;
        QTest::newRow("sums corrupted") << 0.0 << 0.0 << 1.0 << true << true;
    }
    void faults()
    {
        QFETCH(double, dropHost);
        QFETCH(double, dropAnswers);
        QFETCH(double, corrupt);
        QFETCH(bool, applied);
        QFETCH(bool, answered);
        SimDevice device;
        SimFaults faults;
        faults.dropHostFrames = dropHost;
        faults.dropAnswers = dropAnswers;
        faults.corruptSums = corrupt;
        device.setFaults(faults);
        auto *link = new CaptureLink;
        device.addLink(link);
        link->fromHost(LinkTest::hostFrame(6, QByteArray::fromHex("01000042")));
        link->fromHost(LinkTest::hostFrame(7, QByteArray::fromHex("FFF7")));
        // Uses the write to see whether frames are applied; the identify request after it brings
        // an answer that has a sum.
        QCOMPARE(device.state().channels[0].gain == 0x42, applied);
        QCOMPARE(!link->sent.isEmpty(), answered);
        if (corrupt > 0) {
            QCOMPARE(link->sent.at(0).second, LinkTest::ack(6));  // no sum to corrupt
            const QByteArray good = LinkTest::reply(7, QByteArray::fromHex("F7A408"));
            // The sum is the last byte. Everything before it must be intact, so that the host can
            // notice the damage only by checking the sum.
            QCOMPARE(link->sent.at(1).second.left(good.size() - 1), good.left(good.size() - 1));
            QVERIFY(link->sent.at(1).second != good);
        }
    }

    // The channels a host frame names, by its layout: what a device of a
    // smaller model tells the frames for channels it lacks by.
    void namedChannels_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<QVector<int>>("named");
        QTest::addColumn<bool>("onlyAbsentOn4");
        const auto row = [](const char *name, const QByteArray &payload, QVector<int> named, bool absent) {
            QTest::newRow(name) << payload << named << absent;
        };
        // Input C counts as absent on a device with four outputs, as input D does in a later row.
        // The smaller model lacks inputs as well as outputs.
        row("gain input C", QByteArray::fromHex("01000250"), {2}, true);
        // Outputs follow the four inputs, so output 5, number 4 on the wire, is channel 8. Output
        // 4 in the next row is channel 7 and still present.
        row("gain output 5", QByteArray::fromHex("01010450"), {8}, true);
        row("gain output 4", QByteArray::fromHex("01010350"), {7}, false);
        row("generator level", QByteArray::fromHex("01fd0050"), {}, false);
        row("delay output 8", QByteArray::fromHex("07010704d2"), {11}, true);
        row("PEQ band output 6", QByteArray::fromHex("0407010503" "0190" "0a" "0bb8"), {9}, true);
        row("GEQ band input D", QByteArray::fromHex("d00200031e017c2b4a38"), {3}, true);
        row("compressor output 5", QByteArray::fromHex("0503010440"), {8}, true);
        row("FIR mode output 7", QByteArray::fromHex("d401010603"), {10}, true);
        // Input A exists on the small device, so the frame does not name absent channels only and
        // is not ignored. In the next row both ends are absent.
        row("crosspoint A to output 6", QByteArray::fromHex("210000010501"), {0, 9}, false);
        row("crosspoint C to output 6", QByteArray::fromHex("210002010501"), {2, 9}, true);
        row("generator to output 5", QByteArray::fromHex("21fd00fd0401"), {8}, true);
        row("coefficient read output 5", QByteArray::fromHex("ffd40104"), {8}, true);
        row("coefficient read output 2", QByteArray::fromHex("ffd40101"), {5}, false);
        row("coefficient write output 5", QByteArray::fromHex("f2d40104" "0001" "3f800000"), {8}, true);
        row("bypass list input C", QByteArray::fromHex("f600020103"), {2}, true);
        // Number 5 is past the inputs and names no channel. With nothing named the frame does not
        // count as one for absent channels.
        row("input number 5 is no channel", QByteArray::fromHex("01000550"), {}, false);
        // Writes of a whole state or block give no channel here, so a smaller device takes them
        // too.
        row("whole-state write", AllData::encodeCommand(CMD_BULK, 0), {}, false);
        row("gains of the outputs", AllData::encodeCommand(CMD_BULK, CMD_GAIN, 1, 4), {}, false);
        row("whole-state read", QByteArray::fromHex("fff200"), {}, false);
        row("too short", QByteArray::fromHex("0101"), {}, false);
    }
    void namedChannels()
    {
        QFETCH(QByteArray, payload);
        QFETCH(QVector<int>, named);
        QFETCH(bool, onlyAbsentOn4);
        QCOMPARE(SimAddressing::namedChannels(payload), named);
        QCOMPARE(SimAddressing::namesOnlyAbsent(payload, 4), onlyAbsentOn4);
        // With eight outputs no channel is absent, so the answer is false for each row.
        QVERIFY(!SimAddressing::namesOnlyAbsent(payload, 8));
    }

    // A four-output device silent for channels it lacks: it neither applies
    // nor answers their frames, and takes every other one.
    void silentForAbsentChannels()
    {
        SimDevice device;
        device.setOutputCount(4);
        SimFaults faults;
        faults.silentForAbsent = true;
        device.setFaults(faults);
        // In mode 5 a coefficient read would be answered with a list, so silence below comes from
        // the fault and not from the mode.
        device.state().channels[8].fir.mode = 5;
        auto *link = new CaptureLink;
        device.addLink(link);
        link->fromHost(LinkTest::hostFrame(6, QByteArray::fromHex("01010450")));  // output 5's gain
        link->fromHost(LinkTest::hostFrame(7, QByteArray::fromHex("ffd40104")));  // its coefficients
        link->fromHost(LinkTest::hostFrame(8, QByteArray::fromHex("f2d40104" "0001" "3f800000")));
        QVERIFY(link->sent.isEmpty());
        // Silence alone could mean a lost answer; the unchanged gain and the coefficient count of
        // 0 show that the writes were not applied either.
        QCOMPARE(device.state().channels[8].gain, SimState::factoryDefaults().channels[8].gain);
        QCOMPARE(device.state().channels[8].fir.coefCount, quint16(0));
        // Output 4 is the last one the device has. It marks the boundary from the other side:
        // applied and acknowledged as usual.
        link->fromHost(LinkTest::hostFrame(9, QByteArray::fromHex("01010350")));  // output 4's
        QCOMPARE(link->sent.size(), 1);
        QCOMPARE(link->sent.at(0).second, LinkTest::ack(9));
        QCOMPARE(device.state().channels[7].gain, quint8(0x50));
        // Without the fault it takes them all.
        device.setFaults(SimFaults());
        link->fromHost(LinkTest::hostFrame(10, QByteArray::fromHex("01010450")));
        QCOMPARE(link->sent.size(), 2);
        QCOMPARE(device.state().channels[8].gain, quint8(0x50));
    }

    // A device that hangs mid-answer: the head of a 32,512-byte answer to
    // the next frame, then a noise byte now and then; later frames are
    // neither applied nor answered, the meters go on; new faults end it.
    void aDeviceHangsMidAnswer()
    {
        SimDevice device;
        SimFaults faults;
        faults.hangNoiseMs = 30;
        device.setFaults(faults);
        auto *link = new CaptureLink;
        device.addLink(link);
        link->fromHost(LinkTest::hostFrame(5, QByteArray::fromHex("FA")));
        QCOMPARE(link->sent.size(), 1);
        // The reply header, sequence number 5 and the length 7F00, which is 32,512. None of the
        // promised bytes follow, so the host is left waiting for them.
        QCOMPARE(link->sent.at(0).second.toHex(), QByteArray("fd32e2057f00"));
        link->fromHost(LinkTest::hostFrame(6, QByteArray::fromHex("01000042")));
        // The device has hung, so this write must not reach its state.
        QVERIFY(device.state().channels[0].gain != 0x42);
        QTRY_VERIFY(link->sent.size() >= 3);
        // Noise bytes are sent one at a time, each as an entry of its own after the head.
        QCOMPARE(link->sent.at(1).second.toHex(), QByteArray("55"));
        QCOMPARE(link->sent.at(2).second.toHex(), QByteArray("55"));
        device.setMeterInterval(10);
        const auto aMeter = [](const QPair<QString, QByteArray> &s) { return s.second.startsWith("\xAD\x21\x56"); };
        QTRY_VERIFY(std::any_of(link->sent.cbegin(), link->sent.cend(), aMeter));
        // The meters have to stop as well, or their pushes would fill the list that must stay
        // empty below.
        device.setMeterInterval(0);
        device.setFaults(SimFaults());
        link->sent.clear();
        // 70 ms is more than two noise intervals of 30 ms, long enough for a timer left running to
        // show.
        QTest::qWait(70);
        QVERIFY(link->sent.isEmpty());  // no more noise
        // The same write as before is now applied and acknowledged, so the hang leaves nothing
        // behind.
        link->fromHost(LinkTest::hostFrame(7, QByteArray::fromHex("01000042")));
        QCOMPARE(link->allSent(), LinkTest::ack(7));
        QCOMPARE(device.state().channels[0].gain, quint8(0x42));
    }

    void answersLeaveLateWhenDelayed()
    {
        SimDevice device;
        SimFaults faults;
        faults.answerDelayMs = 60;
        device.setFaults(faults);
        auto *link = new CaptureLink;
        device.addLink(link);
        QElapsedTimer clock;
        clock.start();
        link->fromHost(LinkTest::hostFrame(8, QByteArray::fromHex("FFF200")));
        // The answer must not leave within the call that delivers the frame; only the event loop
        // may release it.
        QVERIFY(link->sent.isEmpty());
        QTRY_VERIFY(!link->sent.isEmpty());
        // Allows 5 ms less than the delay, since a timer may fire a little early.
        QVERIFY(clock.elapsed() >= 55);
        QCOMPARE(link->allSent(), LinkTest::reply(8, device.dumpReply()));
    }

    // Over datagrams the first answer to the singled-out request comes with
    // two of its full datagrams swapped, byte for byte; the next answer is
    // whole, and a serial line is never swapped.
    void theFirstAnswerComesWithTwoDatagramsSwapped()
    {
        SimDevice device;
        SimFaults faults;
        // The fault names the payload of the request whose answer it is to disturb; the two
        // numbers are the positions, from 0, of the datagrams to swap.
        faults.answers.request = QByteArray::fromHex("FFF200");
        faults.answers.swapFirst = 2;
        faults.answers.swapSecond = 0;
        device.setFaults(faults);
        auto *link = new CaptureDatagramLink;
        device.addLink(link);
        link->fromHost(LinkTest::hostFrame(8, QByteArray::fromHex("FFF200")));
        const QByteArray answer = LinkTest::reply(8, device.dumpReply());
        // Datagrams carry 1000 bytes. More than 3000 means that 0, 1 and 2 are full ones, so the
        // swap exchanges pieces of equal size.
        QVERIFY(answer.size() > 3 * 1000);
        QList<QByteArray> expected;
        for (int at = 0; at < answer.size(); at += 1000)
            expected << answer.mid(at, 1000);
        expected.swapItemsAt(0, 2);
        // Checks the number of datagrams before comparing them, so that at(k) stays within the
        // list.
        QCOMPARE(link->sent.size(), expected.size());
        for (int k = 0; k < expected.size(); ++k)
            QCOMPARE(link->sent.at(k).second.toHex(), expected.at(k).toHex());

        link->sent.clear();
        // The faults are still set, but the swap is used up by the first answer, so a repeated
        // read succeeds.
        link->fromHost(LinkTest::hostFrame(9, QByteArray::fromHex("FFF200")));
        QCOMPARE(link->allSent(), LinkTest::reply(9, device.dumpReply()));

        SimDevice serialDevice;
        // The same faults on a plain CaptureLink: without the datagram line there are no datagrams
        // to swap, and even the first answer arrives in order.
        serialDevice.setFaults(faults);
        auto *line = new CaptureLink;
        serialDevice.addLink(line);
        line->fromHost(LinkTest::hostFrame(8, QByteArray::fromHex("FFF200")));
        QCOMPARE(line->allSent(), LinkTest::reply(8, serialDevice.dumpReply()));
    }
};

// Runs without a GUI but with a core application, whose event loop the waits for meters, delays
// and noise depend on.
QTEST_GUILESS_MAIN(TestSimDevice)
#include "tst_simdevice.moc"

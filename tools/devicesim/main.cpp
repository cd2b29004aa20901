// devicesim: plays the processor of the device protocol over UDP and over a
// serial port or pseudo-terminal. A test instrument, not part of the program.
//
//   devicesim                       UDP on 127.0.0.1:8080
//   devicesim --pty --verbose       also a pseudo-terminal; prints its name
//   devicesim --drop-host 0.05 --drop-answers 0.05 --split
//   devicesim --pty --stray-before AD2156057F00 --busy-push 100   what a real line may bring
//   devicesim --pty --bit-error meter:1:4:7 --pause-inside 400x2 --pace 8000   a poor line
//   devicesim --bootloader --save image.bin   the boot loader that takes
//                                   a firmware update, on a pseudo-terminal
//
// While it runs, type "state" for the device state, "dump" for the full-state
// dump in hex, "quit" to end.

#include "devicesim/engine/bootloaderport.h"
#include "devicesim/engine/simdevice.h"
#include "devicesim/engine/simseriallink.h"
#include "devicesim/engine/simudplink.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QSocketNotifier>
#include <QTextStream>
#include <QTimer>

#include <cstdio>

namespace {

// One stream serves all standard output here, because QTextStream buffers and two streams on the
// same file could put their text out of order. The writers in this file end with Qt::endl or
// Qt::flush, so that a line appears at once even when the output goes to a pipe.
QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

// Options of the protocol device. Other modes add their options beside these.
void addDeviceOptions(QCommandLineParser &parser)
{
    // The last text of an entry, where there is one after the value's name, is the default that
    // value() returns for an absent option. Where absence itself has a meaning, as for busy-push,
    // the code below asks isSet() instead. The names have to differ from those in
    // addBootLoaderOptions(), as both sets go into one parser, which refuses a name it already
    // has.
    parser.addOptions({
        {"address", "UDP address to listen on.", "ip", "127.0.0.1"},
        {"port", "UDP port to listen on (0: any free port).", "port", "8080"},
        {"no-udp", "No UDP side."},
        {"serial", "Serve on this serial port.", "name"},
        {"pty", "Serve on a new pseudo-terminal; its name is printed."},
        {"outputs", "Model variant: 4, 6 or 8 outputs.", "n", "8"},
        {"meter-ms", "Meter frame interval in ms (0: none).", "ms", "100"},
        {"drop-host", "Fraction of host frames to ignore.", "fraction", "0"},
        {"drop-answers", "Fraction of answers to leave out.", "fraction", "0"},
        {"corrupt-sum", "Fraction of data replies and meter frames with a wrong sum.", "fraction", "0"},
        {"delay", "Delay of every answer in ms.", "ms", "0"},
        {"split", "Cut datagrams and serial writes at random points."},
        {"silent-absent", "Neither apply nor answer a frame that names only channels the model lacks."},
        {"single-out", "The request whose answers the next five options change (its payload's start, hex).",
         "hex", "FFF200"},
        {"stray-before", "Bytes sent ahead of each of its answers, on their own (hex).", "hex"},
        {"hold-first", "Its first answer leaves this many ms late, later ones at once.", "ms", "0"},
        {"meter-inside", "Over UDP, a meter frame between its answer's first and second datagram."},
        {"swap-datagrams", "Over UDP, its first answer's full datagrams I and J (from 0) change places.", "i,j"},
        {"busy-push", "Answers it busy (F1 00 7E) and pushes the answer as a frame of its own this many ms later.",
         "ms"},
        {"bit-error", "Serial line: flips bit BIT (0-7) of byte BYTE (from 0) of the N-th frame of KIND "
                      "(any, ack, reply, meter, push), once; meter:1:4:7 turns a meter's length 00 43 into 80 43.",
         "kind:n:byte:bit"},
        {"lose-byte", "Serial line: byte BYTE (from 0) of the N-th frame of KIND never arrives, once.",
         "kind:n:byte"},
        {"stray-after", "Serial line: these bytes (hex) right behind the N-th frame of KIND, once.", "kind:n:hex"},
        {"pause-inside", "Serial line: COUNT pauses (1 if left out) of MS spread inside every write longer than "
                         "--pause-above bytes.", "ms[xcount]"},
        {"pause-above", "Serial line: the size a write must exceed to pause inside.", "bytes", "1000"},
        {"pause-at", "Serial line: the pauses at these byte offsets of such a write instead.", "offset,..."},
        {"pace", "Serial line: the bytes a second the device writes, below the line's rate (0: the line's rate).",
         "bytes", "0"},
        {"hang-at", "Hangs mid-answer this many ms after it starts: the next host frame is answered with the "
                    "head of a 32,512-byte answer (FD 32 E2 seq 7F 00), then --hang-noise, and nothing more is "
                    "answered; meter frames go on.", "ms"},
        {"hang-noise", "Once hung, one noise byte every this many ms (0: none).", "ms", "400"},
        {"seed", "Seed of the fault and meter randomness.", "n"},
        {"verbose", "Print every frame received, readably."},
    });
}

// Reads an option that must lie from 0 to 1, both ends included. Anything else is reported on
// stderr and gives false; value has been overwritten by then, so the caller has to give up instead
// of going on with it.
bool fraction(const QCommandLineParser &parser, const char *name, double &value)
{
    bool ok = false;
    value = parser.value(name).toDouble(&ok);
    if (!ok || value < 0 || value > 1) {
        std::fprintf(stderr, "devicesim: --%s takes a fraction from 0 to 1\n", name);
        return false;
    }
    return true;
}

// What the serial line does to the device's bytes.
bool readLineFaults(const QCommandLineParser &parser, SimLineFaults &faults)
{
    using namespace SimLineFaultRules;
    // Pairs an option with the function that parses its text into the faults, so that one loop and
    // one error message serve them all.
    struct Reader
    {
        const char *name;
        bool (*read)(const QString &, SimLineFaults &);
    };
    const Reader readers[] = {{"bit-error", readBitError}, {"lose-byte", readLostByte},
                              {"stray-after", readStrayAfter},
                              {"pause-inside", readPauseInside}, {"pause-at", readPauseAt}};
    // Options are read in the table's order, whatever their order on the command line. One that
    // was not given is skipped and leaves its part of the faults as it was.
    for (const Reader &r : readers) {
        if (parser.isSet(r.name) && !r.read(parser.value(r.name), faults)) {
            std::fprintf(stderr, "devicesim: cannot read --%s %s (see --help)\n", r.name,
                         qPrintable(parser.value(r.name)));
            return false;
        }
    }
    // The offsets say only where to pause; how long comes with --pause-inside, so offsets alone
    // are refused.
    if (parser.isSet("pause-at") && !parser.isSet("pause-inside")) {
        std::fprintf(stderr, "devicesim: --pause-at needs --pause-inside MS\n");
        return false;
    }
    faults.pauseAbove = qMax(0, parser.value("pause-above").toInt());
    // toInt() gives 0 for text that is no number, and a negative number is raised to 0, so both
    // mean the line's own rate, like the option left out.
    faults.bytesPerSecond = qMax(0, parser.value("pace").toInt());
    return true;
}

// Carries the options into the device. On false the reason has already been printed and the device
// may be partly set up, so the caller is expected to end the program.
bool configureDevice(const QCommandLineParser &parser, SimDevice &device)
{
    const int outputs = parser.value("outputs").toInt();
    // Text that is no number reads as 0 and is refused here too.
    if (outputs != 4 && outputs != 6 && outputs != 8) {
        std::fprintf(stderr, "devicesim: --outputs takes 4, 6 or 8\n");
        return false;
    }
    device.setOutputCount(outputs);
    SimFaults faults;
    // The first bad fraction ends the chain, so only one message is printed.
    if (!fraction(parser, "drop-host", faults.dropHostFrames)
        || !fraction(parser, "drop-answers", faults.dropAnswers)
        || !fraction(parser, "corrupt-sum", faults.corruptSums))
        return false;
    faults.answerDelayMs = qMax(0, parser.value("delay").toInt());
    faults.splitWrites = parser.isSet("split");
    faults.silentForAbsent = parser.isSet("silent-absent");
    // fromHex() skips characters that are not hex digits, so "FF F2 00" and "FFF200" give the same
    // three bytes.
    faults.answers.request = QByteArray::fromHex(parser.value("single-out").toLatin1());
    faults.answers.strayBefore = QByteArray::fromHex(parser.value("stray-before").toLatin1());
    faults.answers.holdFirstMs = qMax(0, parser.value("hold-first").toInt());
    faults.answers.meterInside = parser.isSet("meter-inside");
    if (parser.isSet("swap-datagrams")) {
        const QStringList pair = parser.value("swap-datagrams").split(QLatin1Char(','));
        if (pair.size() != 2) {
            std::fprintf(stderr, "devicesim: --swap-datagrams takes two datagram numbers, as 2,3\n");
            return false;
        }
        faults.answers.swapFirst = pair.at(0).toInt();
        faults.answers.swapSecond = pair.at(1).toInt();
    }
    // -1 marks the option as absent, because 0 ms is a delay that can be asked for.
    faults.answers.busyPushMs = parser.isSet("busy-push") ? qMax(0, parser.value("busy-push").toInt()) : -1;
    device.setFaults(faults);
    if (parser.isSet("hang-at")) {
        const int noiseMs = qMax(0, parser.value("hang-noise").toInt());
        // The time counts from here, but the timer can fire only once the event loop runs. The
        // device is the timer's context object, so the call is dropped if the device is gone,
        // which is why the lambda may hold it by reference. noiseMs is copied, as this function
        // has returned by then.
        QTimer::singleShot(qMax(0, parser.value("hang-at").toInt()), &device, [&device, noiseMs] {
            // Starts from the faults in force at that moment, so that only the hang is added and
            // the other faults stay.
            SimFaults hang = device.faults();
            hang.hangNoiseMs = noiseMs;
            device.setFaults(hang);
        });
    }
    // A fixed seed lets a run with random faults be repeated.
    if (parser.isSet("seed"))
        device.setSeed(parser.value("seed").toUInt());
    device.setMeterInterval(qMax(0, parser.value("meter-ms").toInt()));
    // The device gets the same stream that this file writes to, which keeps the lines of both in
    // order.
    if (parser.isSet("verbose"))
        device.setVerbose(&out());
    return true;
}

// Without --verbose nothing is connected. The line is sender and context object in one, so the
// connection ends with it.
void reportDamage(const QCommandLineParser &parser, SimSerialLink *line)
{
    if (parser.isSet("verbose"))
        QObject::connect(line, &SimSerialLink::sigLineDamaged, line,
                         [] { out() << "line: a bit error or stray bytes sent" << Qt::endl; });
}

// Opens every line asked for: UDP unless --no-udp is given, and a serial port and a
// pseudo-terminal beside it on request. A link that fails to open is deleted here, and one that
// opens is handed to the device. The first failure ends the function, with links opened before it
// already added.
bool openLinks(const QCommandLineParser &parser, SimDevice &device)
{
    // The fault options are read before anything is opened, so a mistyped one ends the program
    // without having taken a port. They go to the serial port and the pseudo-terminal alike, not
    // to UDP.
    SimLineFaults lineFaults;
    if (!readLineFaults(parser, lineFaults))
        return false;
    if (!parser.isSet("no-udp")) {
        auto *udp = new SimUdpLink;
        const QHostAddress address(parser.value("address"));
        // An address that cannot be parsed is null; the test comes first, so that bind() is not
        // tried with it.
        if (address.isNull() || !udp->bind(address, quint16(parser.value("port").toUInt()))) {
            std::fprintf(stderr, "devicesim: cannot listen on %s:%s: %s\n", qPrintable(parser.value("address")),
                         qPrintable(parser.value("port")), qPrintable(udp->errorText()));
            delete udp;
            return false;
        }
        device.addLink(udp);
        // The description is read from the bound socket, so with --port 0 this names the port the
        // system chose.
        out() << "listening on " << udp->description() << Qt::endl;
    }
    if (parser.isSet("serial")) {
        auto *serial = new SimSerialLink;
        if (!serial->openPort(parser.value("serial"), 115200)) {
            std::fprintf(stderr, "devicesim: cannot open %s: %s\n", qPrintable(parser.value("serial")),
                         qPrintable(serial->errorText()));
            delete serial;
            return false;
        }
        // Faults and reporting are in place before the device gets the link, so they cover the
        // first bytes it sends.
        serial->setLineFaults(lineFaults);
        reportDamage(parser, serial);
        device.addLink(serial);
        out() << "serving on " << serial->description() << Qt::endl;
    }
    if (parser.isSet("pty")) {
        auto *pty = new SimSerialLink;
        if (!pty->openPty()) {
            std::fprintf(stderr, "devicesim: no pseudo-terminal: %s\n", qPrintable(pty->errorText()));
            delete pty;
            return false;
        }
        pty->setLineFaults(lineFaults);
        reportDamage(parser, pty);
        device.addLink(pty);
        // The system picks the pseudo-terminal's name, so this line is how the user learns which
        // port the host has to open.
        out() << "serving on " << pty->description() << Qt::endl;
    }
    return true;
}

// "state", "dump" and "quit" typed on the console.
void listenToConsole(SimDevice &device)
{
#ifndef Q_OS_WIN
    // Watching stdin from the event loop keeps the links served while nothing is typed; a blocking
    // read would hold them up. The notifier is a child of the device and goes away with it.
    auto *notifier = new QSocketNotifier(fileno(stdin), QSocketNotifier::Read, &device);
    QObject::connect(notifier, &QSocketNotifier::activated, &device, [&device, notifier] {
        char line[256];
        // At end of file the descriptor stays readable, so a notifier left on would fire again and
        // again. That matters when the program is started with its input already at an end.
        if (!std::fgets(line, sizeof line, stdin)) {
            notifier->setEnabled(false);  // end of input: keep serving
            return;
        }
        // fgets() keeps the newline, which trimmed() takes off; without that no command would
        // match.
        const QString command = QString::fromLocal8Bit(line).trimmed();
        if (command == QLatin1String("state"))
            out() << device.stateText() << Qt::flush;
        else if (command == QLatin1String("dump"))
            // The whole-state answer as the host receives it: the dump, the
            // link groups and the preset names.
            out() << device.dumpReply().toHex(' ').toUpper() << Qt::endl;
        else if (command == QLatin1String("quit"))
            QCoreApplication::quit();
        else if (!command.isEmpty())
            out() << "commands: state, dump, quit" << Qt::endl;
    });
#else
    // On Windows QSocketNotifier works with sockets only, so there are no console commands there.
    Q_UNUSED(device);
#endif
}

// The boot loader's faults; --serial and --verbose serve it as well.
void addBootLoaderOptions(QCommandLineParser &parser)
{
    // These share the parser with the device's options, so --help lists both sets. The device mode
    // does not read them, so they have an effect only together with --bootloader.
    parser.addOptions({
        {"bootloader", "Play the boot loader that takes a firmware update, not the processor."},
        {"silent", "Boot loader: never answer."},
        {"silent-after", "Boot loader: stop answering after n packets.", "n", "0"},
        {"extra-ones", "Boot loader: answer 99 55 7F 01 to n second handshakes first.", "n", "0"},
        {"ack-extra", "Boot loader: the x byte of every acknowledgement.", "x", "0"},
        {"wrong-check", "Boot loader: spoil the check byte of the n-th data packet's acknowledgement.", "n", "0"},
        {"split-reply", "Boot loader: write each reply in two parts, the first n bytes 20 ms ahead.", "n", "0"},
        {"save", "Boot loader: write the image received to this file when it ends.", "file"},
    });
}

// Runs in place of the device: no SimDevice is made, no UDP port is opened and no console command
// is read. The result is the program's exit code, 1 if the line cannot be opened and otherwise
// that of the event loop.
int runBootLoader(const QCommandLineParser &parser, QCoreApplication &app)
{
    BootLoader::Script script;
    script.silent = parser.isSet("silent");
    script.silentAfter = qMax(0, parser.value("silent-after").toInt());
    script.extraHandshakeOnes = qMax(0, parser.value("extra-ones").toInt());
    // Base 0 goes by the prefix, so 0x1F, 037 and 31 all give the same byte. Only the low eight
    // bits are kept: 0x101 gives 1.
    script.ackExtra = quint8(parser.value("ack-extra").toUInt(nullptr, 0));
    script.wrongCheckAtPacket = qMax(0, parser.value("wrong-check").toInt());
    BootLoaderPort loader(script);
    loader.setSplit(qMax(0, parser.value("split-reply").toInt()), 20);
    // Without --serial a pseudo-terminal is made, whether or not --pty was given.
    const bool opened = parser.isSet("serial") ? loader.openPort(parser.value("serial"), 115200)
                                               : loader.openPty();
    if (!opened) {
        std::fprintf(stderr, "devicesim: no serial line for the boot loader: %s\n",
                     qPrintable(loader.errorText()));
        return 1;
    }
    out() << "boot loader on " << loader.portName() << Qt::endl;
    const bool verbose = parser.isSet("verbose");
    const QString save = parser.value("save");
    // The captures by reference hold because app.exec() runs inside this function: loader, verbose
    // and save are still alive whenever the event loop delivers a packet.
    QObject::connect(&loader, &BootLoaderPort::packetReceived, &loader, [&](const QByteArray &packet) {
        if (verbose)
            out() << "received " << packet.toHex(' ').toUpper() << Qt::endl;
        // The packet's form, five bytes with a first byte of 1 and a fourth of 0, picks the moment
        // for the report, and finished() then tells whether the loader counts the image as
        // complete. The size is tested first, since at() needs an index inside the packet.
        const bool endPacket = packet.size() == 5 && packet.at(0) == 1 && packet.at(3) == 0;
        if (!endPacket || !loader.engine().finished())
            return;
        out() << "image complete: " << loader.engine().image().size() << " bytes" << Qt::endl;
        QFile file(save);
        // The file is opened only if a name was given, and one that exists is overwritten. write()
        // returns -1 on failure, so the comparison with 0 lets an image of no bytes count as
        // written. A failure is only reported, and the loader goes on running.
        if (!save.isEmpty() && !(file.open(QIODevice::WriteOnly) && file.write(loader.engine().image()) >= 0))
            std::fprintf(stderr, "devicesim: cannot write %s\n", qPrintable(save));
    });
    return app.exec();
}

}  // namespace

int main(int argc, char *argv[])
{
    // The application object comes first, because the timers, sockets and notifiers made later
    // need it. As the device is declared after it, the device is also destroyed before it.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("devicesim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Plays the processor of the device protocol (a test instrument)."));
    parser.addHelpOption();
    addDeviceOptions(parser);
    addBootLoaderOptions(parser);
    // process() ends the program itself on --help or an unknown option, so the code after it sees
    // only options that were declared.
    parser.process(app);
    // Decided before a SimDevice exists, as the two modes share nothing but the parser and the
    // output stream.
    if (parser.isSet("bootloader"))
        return runBootLoader(parser, app);

    SimDevice device;
    // The device is configured before its links open, so the first frame to arrive already meets
    // the chosen model and faults. A refused option also ends the program before any port is
    // taken.
    if (!configureDevice(parser, device) || !openLinks(parser, device))
        return 1;
    listenToConsole(device);
    return app.exec();
}

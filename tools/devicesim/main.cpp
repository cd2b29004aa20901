// devicesim: plays the processor of the device protocol over UDP and over a
// serial port or pseudo-terminal. A test instrument, not part of the program.
//
//   devicesim                       UDP on 127.0.0.1:8080
//   devicesim --pty --verbose       also a pseudo-terminal; prints its name
//   devicesim --drop-host 0.05 --drop-answers 0.05 --split
//
// While it runs, type "state" for the device state, "dump" for the full-state
// dump in hex, "quit" to end.

#include "simdevice.h"
#include "simseriallink.h"
#include "simudplink.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTextStream>

#include <cstdio>

namespace {

QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

// Options of the protocol device. Other modes add their options beside these.
void addDeviceOptions(QCommandLineParser &parser)
{
    parser.addOptions({
        {"address", "UDP address to listen on.", "ip", "127.0.0.1"},
        {"port", "UDP port to listen on (0: any free port).", "port", "8080"},
        {"no-udp", "No UDP side."},
        {"serial", "Serve on this serial port.", "name"},
        {"pty", "Serve on a new pseudo-terminal; its name is printed."},
        {"outputs", "Model variant: 4, 6 or 8 outputs.", "n", "8"},
        {"meter-ms", "Meter frame interval in ms (0: none).", "ms", "200"},
        {"drop-host", "Fraction of host frames to ignore.", "fraction", "0"},
        {"drop-answers", "Fraction of answers to leave out.", "fraction", "0"},
        {"corrupt-sum", "Fraction of data replies and meter frames with a wrong sum.", "fraction", "0"},
        {"delay", "Delay of every answer in ms.", "ms", "0"},
        {"split", "Cut datagrams and serial writes at random points."},
        {"seed", "Seed of the fault and meter randomness.", "n"},
        {"verbose", "Print every frame received, readably."},
    });
}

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

bool configureDevice(const QCommandLineParser &parser, SimDevice &device)
{
    const int outputs = parser.value("outputs").toInt();
    if (outputs != 4 && outputs != 6 && outputs != 8) {
        std::fprintf(stderr, "devicesim: --outputs takes 4, 6 or 8\n");
        return false;
    }
    device.setOutputCount(outputs);
    SimFaults faults;
    if (!fraction(parser, "drop-host", faults.dropHostFrames)
        || !fraction(parser, "drop-answers", faults.dropAnswers)
        || !fraction(parser, "corrupt-sum", faults.corruptSums))
        return false;
    faults.answerDelayMs = qMax(0, parser.value("delay").toInt());
    faults.splitWrites = parser.isSet("split");
    device.setFaults(faults);
    if (parser.isSet("seed"))
        device.setSeed(parser.value("seed").toUInt());
    device.setMeterInterval(qMax(0, parser.value("meter-ms").toInt()));
    if (parser.isSet("verbose"))
        device.setVerbose(&out());
    return true;
}

bool openLinks(const QCommandLineParser &parser, SimDevice &device)
{
    if (!parser.isSet("no-udp")) {
        auto *udp = new SimUdpLink;
        const QHostAddress address(parser.value("address"));
        if (address.isNull() || !udp->bind(address, quint16(parser.value("port").toUInt()))) {
            std::fprintf(stderr, "devicesim: cannot listen on %s:%s: %s\n", qPrintable(parser.value("address")),
                         qPrintable(parser.value("port")), qPrintable(udp->errorText()));
            delete udp;
            return false;
        }
        device.addLink(udp);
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
        device.addLink(pty);
        out() << "serving on " << pty->description() << Qt::endl;
    }
    return true;
}

// "state", "dump" and "quit" typed on the console.
void listenToConsole(SimDevice &device)
{
#ifndef Q_OS_WIN
    auto *notifier = new QSocketNotifier(fileno(stdin), QSocketNotifier::Read, &device);
    QObject::connect(notifier, &QSocketNotifier::activated, &device, [&device, notifier] {
        char line[256];
        if (!std::fgets(line, sizeof line, stdin)) {
            notifier->setEnabled(false);  // end of input: keep serving
            return;
        }
        const QString command = QString::fromLocal8Bit(line).trimmed();
        if (command == QLatin1String("state"))
            out() << device.stateText() << Qt::flush;
        else if (command == QLatin1String("dump"))
            out() << device.stateDump().toHex(' ').toUpper() << Qt::endl;
        else if (command == QLatin1String("quit"))
            QCoreApplication::quit();
        else if (!command.isEmpty())
            out() << "commands: state, dump, quit" << Qt::endl;
    });
#else
    Q_UNUSED(device);
#endif
}

}  // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("devicesim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Plays the processor of the device protocol (a test instrument)."));
    parser.addHelpOption();
    addDeviceOptions(parser);
    parser.process(app);

    SimDevice device;
    if (!configureDevice(parser, device) || !openLinks(parser, device))
        return 1;
    listenToConsole(device);
    return app.exec();
}

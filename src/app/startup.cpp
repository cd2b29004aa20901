#include "app/startup.h"

#include "app/appfonts.h"
#include "app/cbridge.h"
#include "app/applogging.h"
#include "core/alldata.h"
#include "core/messagetypes.h"
#include "link/communicationsocket.h"

#include <QApplication>
#include <QStyleFactory>
#include <QTranslator>


namespace {

const QString keyLogoAddress = QStringLiteral("LogoAddress");
const QString keyLogoName = QStringLiteral("LogoName");
const QString keyLanguage = QStringLiteral("language");
const QString keyIp = QStringLiteral("IP");

// The logo settings are kept for the settings file's sake; nothing uses them.
void writeLogoDefaults()
{
    QString value;
    if (AllData::readIni(AllData::settingsFile, keyLogoAddress, value)) {
        AllData::readIni(AllData::settingsFile, keyLogoName, value);
        return;
    }
    qCDebug(lcStartup) << "文件不存在";
    AllData::writeIni(AllData::settingsFile, keyLogoAddress, QStringLiteral("C:\\Windows\\addins\\"));
    AllData::writeIni(AllData::settingsFile, keyLogoName, QStringLiteral("logo.png"));
}

int readLanguage()
{
    QString value;
    if (AllData::readIni(AllData::settingsFile, keyLanguage, value))
        return value.toInt();  // not a number: 0
    AllData::writeIni(AllData::settingsFile, keyLanguage, QStringLiteral("1"));
    return 1;
}

void readDeviceAddress()
{
    QString value;
    AllData::deviceIp = AllData::readIni(AllData::settingsFile, keyIp, value)
                            ? value
                            : QString::fromLatin1(AllData::defaultDeviceIp);
}

// For running against a device or simulator on another UDP port than the
// device's own (8080): DSP_DEVICE_PORT=<port>. Development use only.
void readDevicePortOverride()
{
    bool ok = false;
    const int port = qEnvironmentVariableIntValue("DSP_DEVICE_PORT", &ok);
    if (ok && port > 0 && port <= 65535)
        CommunicationSocket::setDevicePort(quint16(port));
}

}  // namespace

namespace Startup {

void setProcessAttributes()
{
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
}

QTranslator *prepare(QApplication &app)
{
    registerMessageTypes();
    // The Windows look the style sheets were made for does not exist here;
    // Fusion draws the unstyled parts the same on every desktop.
    if (QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(fusion);
    AppFonts::applyToApplication();

    writeLogoDefaults();
    const int language = readLanguage();
    readDeviceAddress();
    readDevicePortOverride();

    auto *translator = new QTranslator(&app);
    if ((language == 0 || language == 1) && translator->load(QStringLiteral(":/language/en.qm")))
        AllData::languageIndex = language;
    return translator;
}

std::unique_ptr<CBridge> start(QApplication &app)
{
    QTranslator *translator = prepare(app);
    // Installed before the window is built, so that its pages are laid out
    // with the texts they show: laid out with the forms' Chinese captions,
    // they would load the CJK font (some 4 MB held) for no character shown.
    // The window installs it again as its own; a removal takes both.
    QCoreApplication::installTranslator(translator);
    auto bridge = std::make_unique<CBridge>();
    bridge->setTranslator(translator);
    return bridge;
}

int run(QApplication &app, const std::function<void(CBridge &)> &started)
{
    std::unique_ptr<CBridge> bridge = start(app);
    if (started)
        started(*bridge);
    const int code = QApplication::exec();
    bridge.reset();
    return code;
}

}  // namespace Startup

#pragma once

#include "channelrecord.h"
#include "messagetypes.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <atomic>
#include <mutex>

// The program's picture of the connected processor, and the protocol codec
// that turns it into payloads and back. Everything is static; there is one
// state per process.
//
// Thread rules: the channel table, `connection` and `modelCode` are shared by
// the GUI thread and the controller's thread. Every access outside the GUI
// thread, and every write from the GUI thread, holds an `AllData::Guard`.
// Never hold it across an emit, a modal dialog or I/O.
class AllData : public QObject
{
    Q_OBJECT

public:
    // ---- shared-state lock ------------------------------------------------
    class Guard
    {
    public:
        Guard() : m_lock(mutex()) {}
        Guard(const Guard &) = delete;
        Guard &operator=(const Guard &) = delete;

    private:
        std::unique_lock<std::recursive_mutex> m_lock;
    };
    static std::recursive_mutex &mutex();

    // Copies taken under the lock, for readers outside the GUI thread.
    static SendType connectionCopy();
    static void setConnection(const SendType &endpoint);
    static void clearConnection();
    static QByteArray modelCodeCopy();
    static void setModelCode(const QByteArray &code);
    // Number of outputs of the identified model (4, 6 or 8), or 0 while unknown.
    static int modelOutputCount();

    // Advances the frame sequence (1..201, then 1 again) and returns the new value.
    static quint8 nextFrameSequence();

    // ---- state -------------------------------------------------------------
    static ChannelRecord channels[ChannelIndex::tableSize];
    static QList<TypeNumCH> linkGroups[ModelLimits::linkGroupLists];
    static QString presetNames[ModelLimits::presetSlots];
    static quint8 currentMode;
    static quint8 storeRow;
    static quint8 deviceId;
    static quint8 generatorType;
    static quint8 generatorMute;
    static quint8 generatorLevel;
    static quint8 sweepTime;
    static quint16 generatorFrequency;
    static quint8 generatorRouting[ModelLimits::outputs];
    static std::atomic<quint8> frameSequence;
    static SendType connection;
    static QByteArray modelCode;
    static QString deviceIp;
    static int languageIndex;
    static QString productTitle;
    static QString appVersion;
    static QString buildDate;
    static QByteArray firSendBuffer;
    static QByteArray firCoefBuffers[ModelLimits::outputs];
    static QByteArray firFileBuffer;
    // Last accepted coefficient import per output (the FIR page's staging).
    static int firImportCount[ModelLimits::outputs];
    static double firImportCoefficients[ModelLimits::outputs][ModelLimits::coefficientsPerOutput];

    static constexpr const char *defaultDeviceIp = "192.168.1.100";
    static constexpr const char *initialModelCode = "T715";

    // ---- settings file ------------------------------------------------------
    static const QString settingsFile;  // "./translations/user.ini"
    static bool readIni(const QString &fileName, const QString &key, QString &value);
    static bool writeIni(const QString &fileName, const QString &key, const QString &value);

    // ---- value texts and conversions ---------------------------------------
    static QString numericText(const QString &text);
    static int clampFrequency(int hertz);
    static QString ratioText(int code);
    static void appendInt32BE(const qint32 *values, QByteArray &out, int count);
    static int minOf(int a, int b) { return a < b ? a : b; }
};

// Cell input * 8 + output of the routing page: a route line is drawn for it.
extern bool matrixRouteDrawn[32];

// Q value -> stored Q index (Q x 10, 3..150).
int qToIndex(float q);

/*
 * Holds the process-wide device state and the accessors that share it between threads. Getters
 * return copies made under the lock and setters swap under it, while the frame sequence is atomic
 * and needs no lock. Whether a device is identified, and its output count, are worked out from the
 * stored model code on each call.
 */
#include "core/alldata.h"

ChannelRecord AllData::channels[ChannelIndex::tableSize];
QList<TypeNumCH> AllData::linkGroups[ModelLimits::linkGroupLists];
QString AllData::presetNames[ModelLimits::presetSlots];
quint8 AllData::currentMode = 0;
quint8 AllData::storeRow = 0;
quint8 AllData::deviceId = 0;
quint8 AllData::generatorType = 0;
quint8 AllData::generatorMute = 0;
quint8 AllData::generatorLevel = 0;
quint8 AllData::sweepTime = 0;
quint16 AllData::generatorFrequency = 0;
quint8 AllData::generatorRouting[ModelLimits::outputs] = {};
std::atomic<quint8> AllData::frameSequence{0};
SendType AllData::connection;
QByteArray AllData::modelCode(AllData::initialModelCode);
QString AllData::deviceIp = QString::fromLatin1(AllData::defaultDeviceIp);
int AllData::languageIndex = 0;
QString AllData::productTitle;
QString AllData::appVersion;
QString AllData::buildDate;
QByteArray AllData::firSendBuffer;
QByteArray AllData::firCoefBuffers[ModelLimits::outputs];
QByteArray AllData::firFileBuffer;
int AllData::firImportCount[ModelLimits::outputs] = {};
double AllData::firImportCoefficients[ModelLimits::outputs][ModelLimits::coefficientsPerOutput] = {};

bool matrixRouteDrawn[32] = {};

// Recursive, so a method holding the lock may call another that takes it, as bulkWriteBody does
// through sectionData.
std::recursive_mutex &AllData::mutex()
{
    // Function-local so that it exists before any static initialiser uses it.
    static std::recursive_mutex lock;
    return lock;
}

SendType AllData::connectionCopy()
{
    Guard guard;
    return connection;
}

// The setters swap the new value in and let the old one go after the lock is
// released: a reader may still hold a shared copy of it.
void AllData::setConnection(const SendType &endpoint)
{
    // Must stand before the guard: locals are destroyed in reverse order, so the lock is released
    // before the old value goes.
    SendType replaced = endpoint;
    Guard guard;
    qSwap(connection.portType, replaced.portType);
    qSwap(connection.ip, replaced.ip);
}

void AllData::clearConnection()
{
    setConnection(SendType());
}

QByteArray AllData::modelCodeCopy()
{
    Guard guard;
    return modelCode;
}

void AllData::setModelCode(const QByteArray &code)
{
    QByteArray replaced = code;
    Guard guard;
    qSwap(modelCode, replaced);
}

std::optional<int> AllData::outputsOfModelCode(const QByteArray &code)
{
    // Any length but two means not identified. The quint8 cast keeps a second byte above 7F from
    // turning negative.
    if (code.size() != 2)
        return std::nullopt;
    return int(quint8(code.at(1)));
}

bool AllData::deviceIdentified()
{
    return identifiedOutputCount().has_value();
}

std::optional<int> AllData::identifiedOutputCount()
{
    return outputsOfModelCode(modelCodeCopy());
}

// Returns 0 both without identification and for a code whose second byte is 0; deviceIdentified
// tells them apart.
int AllData::modelOutputCount()
{
    return identifiedOutputCount().value_or(0);
}

void AllData::clearMeters()
{
    // A dynamic-EQ meter holds a band gain code: 400 is 0 dB.
    constexpr qint16 noDeqGain = 400;
    Guard guard;
    for (int i = 0; i < ChannelIndex::generator; ++i) {
        ChannelRecord &record = channels[i];
        record.level = 0;
        record.compMeter = 0;
        // Only inputs have their dynamic-EQ meters reset; the generator's record is not touched at
        // all.
        if (i < ChannelIndex::firstOutput) {
            for (qint16 &meter : record.deqMeter)
                meter = noDeqGain;
        }
    }
}

// Yields 1 to 201 and never 0: 200 is followed by 201, then 1. A failed exchange reloads current,
// so next is computed afresh and two threads can't take the same step.
quint8 AllData::nextFrameSequence()
{
    quint8 current = frameSequence.load(std::memory_order_relaxed);
    quint8 next;
    do {
        next = current > 200 ? 1 : quint8(current + 1);
    } while (!frameSequence.compare_exchange_weak(current, next, std::memory_order_relaxed));
    return next;
}

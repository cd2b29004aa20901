#pragma once

#include "core/channelrecord.h"
#include "core/commandids.h"
#include "core/messagetypes.h"
#include "core/projectbodycheck.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <atomic>
#include <mutex>
#include <optional>

// The program's picture of the connected processor, and the protocol codec
// that turns it into payloads and back. Everything is static; there is one
// state per process.
//
// Thread rules: the channel table, `connection`, `modelCode` and the globals
// a dump or a reply writes (the device id, the presets, the generator, the
// link lists) are shared by the GUI thread and the controller's thread.
// Every access, a read from the GUI thread too, holds an `AllData::Guard`
// (core/recordaccess.h, core/globalaccess.h take it for the caller). Never
// hold it across an emit, a modal dialog or I/O.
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
    // Byte 1 of a model code with which a device identified itself (two
    // bytes long): its number of outputs. No value for any other code, as the
    // one the program starts with.
    static std::optional<int> outputsOfModelCode(const QByteArray &code);
    // Whether the device has identified itself, and then its number of
    // outputs: outputsOfModelCode of the current code.
    static bool deviceIdentified();
    static std::optional<int> identifiedOutputCount();
    // Number of outputs of the identified model (4, 6 or 8), or 0 while unknown.
    static int modelOutputCount();

    // The meters of the twelve channels read empty: no level, no compressor
    // gain reduction, every dynamic-EQ band of the inputs at 0 dB. Takes the lock.
    static void clearMeters();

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

    // ---- command encoder and wire types (alldataencoder.cpp) ---------------
    // Payload of a command: the wire type, then address and values taken from
    // the state model. -1 is an absent argument (absent ones come last); only
    // the low byte of a present one is sent. Never fails: an id or
    // sub-selector without a rule gives a shorter, possibly empty, payload.
    static QByteArray encodeCommand(int command, int a1 = -1, int a2 = -1, int a3 = -1,
                                    int a4 = -1, int a5 = -1, int a6 = -1);
    // Command id -> wire type (0 for an id without one).
    static int wireTypeOf(int command);
    // Wire type (low byte of the argument) -> command id (0 when unlisted).
    static int commandOfWireType(int wireType);

    // ---- frames and the frame cutter (alldataframes.cpp) -------------------
    // Host frame AD 21 56 seq lenHi lenLo payload sum, with ackKey FD 32 E2 seq.
    static void buildCommandFrame(SendPack &pack, int command, int a1 = -1, int a2 = -1,
                                  int a3 = -1, int a4 = -1, int a5 = -1, int a6 = -1);
    static void buildHeartbeatFrame(SendPack &pack, const QByteArray &payload);
    // Frames a payload encoded before (the main window's own requests).
    static void buildPayloadFrame(SendPack &pack, const QByteArray &payload);
    // Only for CMD_BYPASS_LIST: F6 type number count, then each element's number.
    static void buildBypassFrame(SendPack &pack, int command, int type, int number,
                                 const QList<TypeNumCH> &list);
    // One step of cutting the bytes of one source (the rule is
    // FrameCutting's, core/framecutting.h, without its clock and without an
    // awaited answer). The caller clears ack, frame and reply before each
    // call and calls again while it returns true; each true call takes bytes
    // off the buffer's front. Touches nothing but its arguments. Frames are
    // cut in the order of their headers; a frame whose announced length has
    // not arrived waits for its bytes (false), whatever they hold; one whose
    // bytes fail the sum, or that could never fit the bound, loses its
    // header, and the cut goes on at the byte after it.
    static bool unpackFrame(QByteArray &buffer, QByteArray &ack, QByteArray &frame,
                            QByteArray &reply);
    // The most a source's buffer holds between reads: a waiting frame never
    // exceeds it, and one announcing more loses its header. A waiting frame
    // is given up by time by its buffer's owner
    // (FrameCutting::FrameCutter::giveUpIfDue).
    static constexpr int maxSourceBuffer = 64 * 1024;

    // ---- parameter sections and dumps (alldatasections.cpp) ----------------
    // Direction: 0 inputs, 1 outputs, 0xFD the generator; for F9 the list index.
    // For the matrix, b = 1 and c = j build input column j, b = 0xFD builds the
    // generator row (direction 1, c the column byte).
    static QByteArray sectionPacket(int wireType, int direction, int b = -1, int c = -1);
    static QByteArray sectionData(int wireType, int direction, int b = -1, int c = -1);
    static QByteArray sectionHeader(int direction, int b = -1, int c = -1);
    // E1 and every section: the content of a project file.
    static QByteArray fullStateDump();
    // E1 and the sections of the whole-state block write (no FIR coefficients,
    // no names).
    static QByteArray bulkWriteBody();
    // The 17-byte FIR parameter record of one output.
    static QByteArray firParamsDump(int channel);

    // ---- reply parser (alldataparser.cpp) ----------------------------------
    // Applies every section of a stream (E1 and anything before the first
    // section start is ignored); the stream is consumed.
    static void parseDump(QByteArray &stream);
    // Takes the next section (wire type and body) off the front of a stream;
    // empty when the stream holds no further section start.
    static QByteArray takeSection(QByteArray &stream);
    // Applies one section: the wire type first, then the body.
    static void parseSection(QByteArray section);
    // The same, a coefficient section read against these FIR modes of the
    // outputs in place of the model's (a project load reads its file so).
    static void parseSection(QByteArray section, const SectionLayout::FirModes &modes);
    // Reads a record made by firParamsDump into the FIR block of the channel;
    // a record shorter than 17 bytes does nothing.
    static void parseFirParams(const QByteArray &record, int channel);
    // Reads count 4-byte groups, most significant byte first, as 32-bit
    // patterns; stops where the bytes end.
    static void readInt32BE(const QByteArray &bytes, qint32 *values, int count);
    static void readInt32BE(const QByteArray &bytes, float *values, int count);

    // ---- project body check and load (alldataprojectcheck.cpp, alldataprojectload.cpp)
    // Reads the bytes of a project file after its first byte as the load
    // reads them, changing nothing and reading nothing of the state model.
    // Valid when its structure is whole, as the parser reads it: every
    // section begins where the one before ends and the parser takes each
    // whole, by its layout; each section the save writes (ProjectSections)
    // is there; and every FIR coefficient the parser would keep is a finite
    // number. A file's coefficients are read against its own FIR parameters,
    // no output in coefficient mode before them. Nothing else is judged: the
    // parser takes the values as it takes a device's dump and ignores what it
    // has no place for (a slot, a list, a channel or a count beyond the
    // model's), and a load skips the types it sends nothing for (unknown
    // ones, the link lists, preset names, device id, current preset,
    // parameter 09).
    static ProjectBodyCheck checkProjectBody(const QByteArray &body);
    // The same reading of the structure alone, for what the device sends:
    // every coefficient is taken as it comes, and NonFiniteCoefficient
    // never results.
    static ProjectBodyCheck checkBodyStructure(const QByteArray &body);
    // Applies a body the check finds valid: the sections a load takes, each
    // read against the FIR modes the check read it with, under one Guard.
    // False, and nothing changed, for any other body.
    static bool loadProjectBody(const QByteArray &body);

    // ---- link-group membership (alldatalinkgroups.cpp) ---------------------
    // Links channel a into the group kept at list b (starting one when list b
    // is empty); called for a member of that group it takes it out instead.
    // Does nothing when the channels and lists are not in a consistent state.
    static void addToLinkGroup(int a, int b);
    // Takes member a out of the group kept at list b; does nothing when a is
    // not a member of it.
    static void removeFromLinkGroup(int a, int b);
    // Stable sort by flat index; repeated addresses collapse into one.
    static void sortChannelList(QList<TypeNumCH> &list);

private:
    // parseSection against the given modes, or the model's (nullptr).
    static void applySection(QByteArray section, const SectionLayout::FirModes *firModes);
};

// Cell input * 8 + output of the routing page: a route line is drawn for it.
extern bool matrixRouteDrawn[32];

// Q value -> stored Q index (Q x 10, 3..150).
int qToIndex(float q);

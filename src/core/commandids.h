#pragma once

#include <QtGlobal>

// Command ids: the numbers that name a device command in MessageCtl::command
// and in AllData::encodeCommand. Encoder ids build a payload; page-level ids
// name an edit that the controller maps onto an encoder id.
enum CommandId : int {
    // encoder ids (and ids that only have a wire type)
    CMD_GAIN = 2,
    CMD_MUTE = 3,
    CMD_TYPE_03 = 4,
    CMD_BULK = 5,
    CMD_READ = 6,
    CMD_MATRIX = 7,
    CMD_GEQ = 10,
    CMD_DEQ = 11,
    CMD_PEQ = 30,
    CMD_EQ_RESET = 35,
    CMD_COMP = 46,
    CMD_GATE = 48,
    CMD_DELAY = 49,
    CMD_TYPE_20 = 50,
    CMD_TYPE_0B = 51,
    CMD_PHASE = 52,
    CMD_TYPE_09 = 53,
    CMD_GENERATOR = 54,
    CMD_LOAD_PRESET = 62,
    CMD_ONLINE = 66,
    CMD_STATUS = 67,
    CMD_SAVE_PRESET = 70,
    CMD_METER = 72,
    CMD_BYPASS_LIST = 73,
    CMD_IDENTIFY = 74,
    CMD_TYPE_F8 = 75,
    CMD_HEARTBEAT = 76,
    CMD_LINK = 79,
    CMD_DEVICE_ID = 82,
    CMD_FIR = 83,
    CMD_FIR_COEFFS = 91,   // a CMD_BULK block only
    CMD_NAMES = 94,
    CMD_DELAY_BYPASS = 96,

    // page-level ids
    CMD_DEQ_THRESHOLD = 8,
    CMD_DEQ_DYNAMICS = 9,   // a dynamic-EQ edit that only follows a link group (no frame of its own)
    CMD_GEQ_BAND_COPY = 12, // copies a GEQ band to the link group like CMD_GEQ_BAND; no block of its own
    CMD_GEQ_BAND = 13,
    CMD_GEQ_BYPASS = 17,
    CMD_DEQ_BAND = 18,      // 18 to 22: a dynamic-EQ band edit
    CMD_DEQ_BAND_LAST = 22,
    CMD_DEQ_TYPE = 23,
    CMD_DEQ_BYPASS = 24,
    CMD_DEQ_MODE = 25,
    CMD_DEQ_RATIO = 26,
    CMD_DEQ_ATTACK = 27,
    CMD_DEQ_RELEASE = 28,
    CMD_EQ_BYPASS = 29,
    CMD_PEQ_GAIN = 31,
    CMD_PEQ_FREQ = 32,
    CMD_PEQ_Q = 33,
    CMD_PEQ_TYPE = 34,
    CMD_WRITE_PEQ = 36,
    CMD_WRITE_DEQ = 37,
    CMD_WRITE_GEQ = 38,
    CMD_HP_FREQ = 39,
    CMD_LP_FREQ = 40,
    CMD_HP_TYPE = 41,
    CMD_LP_TYPE = 42,
    CMD_COMP_SUB1 = 45,     // the compressor's sub-selector-1 byte
    CMD_GATE_SUB1 = 47,     // the gate's sub-selector-1 byte
    CMD_GEN_TYPE = 55,
    CMD_GEN_LEVEL = 56,
    CMD_GEN_OUTPUTS = 57,
    CMD_GEN_SWITCH = 58,
    CMD_GEN_FREQ = 59,
    CMD_GEN_TIME = 60,
    CMD_DATA_RECEIVED = 64, // posted by the controller, never encoded
    CMD_BULK_HEAD = 69,     // a block write of CMD_BULK_NONE: F2 alone
    CMD_SELECT_PRESET = 71,
    CMD_EQ_RESET_VALUE = 81,
    CMD_QUERY = 93,
    CMD_MATRIX_RESET = 95,
    CMD_MATRIX_CELL = 97,
    CMD_WRITE_REPORT = 98,  // no frame: asks the link for a report (SendPack::reportTicket, the
                            // message's value) once the frames sent before it are acknowledged
    CMD_BULK_NONE = 191,    // a CMD_BULK block id without a rule
};

// Sub-selectors of CMD_FIR (the third argument): the FIR field sent.
enum FirField : int {
    FIR_MODE = 84,
    FIR_TAPS = 85,
    FIR_WINDOW = 86,
    FIR_LOW_FREQ = 87,
    FIR_HIGH_FREQ = 88,
    FIR_ATTENUATION = 89,
};

// The one-byte code at the head of a payload or after a section's start bytes
// (and, after F2 in a device reply, what the reply carries). Declared here
// only: the codec, the controller, the send rules and the simulator use these.
namespace WireType {
constexpr quint8 gain = 0x01;
constexpr quint8 mute = 0x02;
constexpr quint8 type03 = 0x03;
constexpr quint8 peq = 0x04;
constexpr quint8 comp = 0x05;
constexpr quint8 gate = 0x06;
constexpr quint8 delay = 0x07;
constexpr quint8 phase = 0x08;
constexpr quint8 param09 = 0x09;
constexpr quint8 type0B = 0x0B;
constexpr quint8 type20 = 0x20;
constexpr quint8 matrix = 0x21;
constexpr quint8 geq = 0xD0;
constexpr quint8 deq = 0xD1;
constexpr quint8 names = 0xD2;
constexpr quint8 delayBypass = 0xD3;
constexpr quint8 firParams = 0xD4;
constexpr quint8 firCoefficients = 0xD5;
constexpr quint8 presetName = 0xDA;
constexpr quint8 deviceId = 0xDC;
constexpr quint8 dumpStart = 0xE1;    // first byte of a dump, not a section type
constexpr quint8 online = 0xF0;
constexpr quint8 status = 0xF1;
constexpr quint8 bulk = 0xF2;
constexpr quint8 loadPreset = 0xF3;
constexpr quint8 eqReset = 0xF4;
constexpr quint8 meter = 0xF5;
constexpr quint8 bypassList = 0xF6;
constexpr quint8 identify = 0xF7;
constexpr quint8 typeF8 = 0xF8;
constexpr quint8 link = 0xF9;
constexpr quint8 heartbeat = 0xFA;
constexpr quint8 sectionsReply = 0xFB; // F2 FB: a reply carrying sections, after F2
constexpr quint8 generator = 0xFD;
constexpr quint8 read = 0xFF;
}

#pragma once

#include "core/typenumch.h"

#include <QByteArray>
#include <QVector>

// The FIR coefficient writes that follow a whole-state write (after a
// project load, or a channel copy onto outputs): one per output in FIR mode 5.
struct FirCoefficientWrite
{
    int channel = 0;     // flat index 4 to 11
    TypeNumCH address;   // the output's type and number
    QByteArray tail;     // AllData::firSendBuffer content for the write
};

namespace FirCoefficientWrites {

// The payload tail of one channel's coefficient write: the count (at most
// 600) as two bytes, high byte first, then that many coefficients as their
// 32-bit patterns, most significant byte first. Empty for a channel outside
// the table.
QByteArray tailOf(int channel);

// One write per output 4 to 11 in FIR mode 5 that the identified model has
// (every output before a model is known) and that holds coefficients, in
// channel order; read under AllData::Guard. An output the model lacks keeps
// its table in the state model, for a later save; one without coefficients
// gets no write, so the device keeps the table it holds.
QVector<FirCoefficientWrite> pending();

// Makes the record's own table the one the next coefficient write sends
// (AllData::firSendBuffer), as the FIR page's Write does when the table it
// shows is the record's. False, nothing changed, for a channel outside the
// table or a record that holds no coefficients (there is nothing to write).
bool sendRecordTableNext(int channel);

// The payload of a write (F2 D4 type number, then the tail): sets
// AllData::firSendBuffer and encodes the payload under one AllData::Guard,
// so no other sender's buffer slips in between. The controller frames it.
QByteArray payloadOf(const FirCoefficientWrite &write);

}

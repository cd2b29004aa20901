#pragma once

#include <QByteArray>

// The frame the program sends: AD 21 56, sequence, 16-bit length L (high byte
// first; the payload plus the sum byte), the payload, the sum.
namespace HostFrame {

constexpr int headSize = 6;  // header, sequence, length

// The payload of a host frame: empty unless the frame starts with the header,
// its length counts at least the sum byte, and the frame holds every byte
// the length announces. The sum is not checked (the program built the frame).
QByteArray payload(const QByteArray &frame);

}

#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The rules of the IP address editor and of the address the settings dialog
// stores, as plain functions.
namespace IpAddressRules {

// What one octet field accepts while typing: 0 to 255 in one to three
// digits, three digits only for 100 to 255 ("05" passes, "005" does not).
extern const char *const octetPattern;
// What setIP takes, as a whole: four dotted numbers of 0 to 255 with one to
// three digits each, leading zeros allowed ("192.168.001.010").
extern const char *const addressPattern;

// Whether a field holding this text is complete and passes the focus on:
// three digits worth 100 to 255.
bool octetCompletes(const QString &text);

// Whether setIP takes the text.
bool isDottedAddress(const QString &text);

// The editor's current address: the four field texts joined by dots; empty
// fields give empty parts ("10..0.1").
QString joinOctets(const QStringList &octets);

// The address to store: every octet in decimal without leading zeros
// ("192.168.001.010" gives "192.168.1.10"), because the UDP transport's
// parser reads a leading zero as octal. Nothing when the text is not four
// dotted numbers of 0 to 255 with one to three digits each (an empty octet,
// an empty text).
std::optional<QString> normalizedAddress(const QString &text);

}  // namespace IpAddressRules

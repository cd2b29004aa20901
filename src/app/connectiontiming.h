#pragma once

// The times of the main window's connection flow.
namespace ConnectionTiming {

constexpr int baudRate = 115200;
// The transport closes this long after a disconnect, a lock or a give-up, so
// that the disconnect request can still leave.
constexpr int closeDelayMs = 500;
constexpr int defaultSearchWatchdogMs = 12000;

// Period of the watchdog a search starts with (12000 ms).
int searchWatchdogMs();
// Period of the watchdog the controller asks for (6000 ms while the device
// reports itself busy).
int restartWatchdogMs(int requestedMs);

// Test seam, not for users: shorter watchdog periods; 0 keeps the normal one.
void setWatchdogForTests(int searchMs, int restartMs);

}

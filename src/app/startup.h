#pragma once

#include <functional>
#include <memory>

class CBridge;
class QApplication;
class QTranslator;

// The program's start-up, shared by main, the tests and the screens tool.
namespace Startup {

// Before the application object exists: high-DPI scaling and pixmaps.
void setProcessAttributes();

// With the application object: registers the message records, writes the
// missing defaults of the settings file, reads the language and the device
// address (AllData::defaultDeviceIp when none is set), sets the look and
// loads the translator (a child of the application; empty when its file did
// not load).
QTranslator *prepare(QApplication &app);

// prepare, then the bridge, which builds and shows the first window, and the
// translator handed to it: everything main does before the event loop.
std::unique_ptr<CBridge> start(QApplication &app);

// What main does: start, then the event loop until the application quits;
// the bridge goes before this returns, the three top-level objects stay.
// `started` runs once the bridge is built, before the loop (tests and tools).
int run(QApplication &app, const std::function<void(CBridge &)> &started = {});

}

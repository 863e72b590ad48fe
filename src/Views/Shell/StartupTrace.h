#pragma once

class QQuickWindow;

// The start-up timing hook: with COFRELO_STARTUP_TRACE=1 in the environment the app writes one
// line to stderr as each moment of its start happens, in milliseconds since the process
// started (the kernel's start time of the process, to its 10 ms clock tick):
//   cofrelo-startup window-shown 212
//   cofrelo-startup first-frame 236
//   cofrelo-startup home-figures 780
// "first-frame" is the window's first swapped frame, "home-figures" the first frame swapped
// after the home screen applied its first figures; "splash-fade" when the launch splash starts
// fading out, "splash-gone" when its fade's time is up, "tabs-built" once every tab's root is
// built. Over the first half minute a heartbeat on
// the GUI thread also writes each stretch longer than 20 ms in which it could not run, as when
// it started and how long it lasted:
//   cofrelo-startup gui-block 1912 84
// Without the variable nothing is written.
namespace StartupTrace {

bool enabled();
// Writes the moment's line when tracing is on.
void mark(const char* moment);
// Marks "window-shown" and "first-frame" for `window` and starts the heartbeat.
void watch(QQuickWindow& window);

} // namespace StartupTrace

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
// it started, how long it lasted, and over it the thread's CPU ms, its ms ready to run but
// waiting for a core, and its voluntary and involuntary context switches:
//   cofrelo-startup gui-block 1912 84 81.2 0.4 0 2
// A stretch over 50 ms also gets the stacks of the GUI thread and of the window's render thread
// sampled every 30 ms (a watchdog thread signals them), one line per sample after the block's
// line: its ms into the stretch, the thread, then the frames innermost first as
// module+0xoffset, with the exported symbol when there is one:
//   cofrelo-startup gui-block-stack 1912 41 gui /usr/lib/libQt6Qml.so.6+0x1a2b3:_ZN... ...
// Without the variable nothing is written.
namespace StartupTrace {

bool enabled();
// Writes the moment's line when tracing is on.
void mark(const char* moment);
// Marks "window-shown" and "first-frame" for `window` and starts the heartbeat.
void watch(QQuickWindow& window);

} // namespace StartupTrace

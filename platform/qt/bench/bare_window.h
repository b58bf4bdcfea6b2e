// Benchmark-only: the start-up peer, a bare Qt window of the game's size, behind a plain call.
#pragma once

namespace zarvik::platform::bench {

// Makes the application, shows a bare window titled "Zarvik" with one push button where the
// game's first button stands, with the first-frame probe installed, and runs the event loop.
// Returns the loop's exit code; the probe ends the process once the first frame is on screen.
int runBareWindow(int& argc, char** argv);

}  // namespace zarvik::platform::bench

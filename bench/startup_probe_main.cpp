// The start-up probe program: the game's entry point with the first-frame probe installed.
#include "platform/qt/bench/first_frame_probe.h"
#include "platform/qt/qt_platform.h"
#include "shell/main_window.h"

int main(int argc, char** argv) {
    zarvik::platform::QtPlatformHost host(argc, argv);
    zarvik::platform::bench::installFirstFrameProbe();
    zarvik::platform::install(host.platform());
    const int code = zarvik::runProgram();
    zarvik::platform::install(zarvik::platform::Platform{});
    return code;
}

// Program entry: the game on the Qt and SDL2 platform.
#include "platform/qt/qt_platform.h"
#include "shell/main_window.h"

int main(int argc, char** argv) {
    zarvik::platform::QtPlatformHost host(argc, argv);
    zarvik::platform::install(host.platform());
    const int code = zarvik::runProgram();
    zarvik::platform::install(zarvik::platform::Platform{});
    return code;
}

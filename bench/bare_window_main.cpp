// The start-up peer program: a bare window of the game's size, timed to its first frame.
#include "platform/qt/bench/bare_window.h"

int main(int argc, char** argv) { return zarvik::platform::bench::runBareWindow(argc, argv); }

// zarvik-odds: exact odds, returns and best holds for the game's variations.
#include <iostream>
#include <string>
#include <vector>

#include "tools/odds/command_line.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return zarvik::odds::runCommandLine(args, std::cout, std::cerr);
}

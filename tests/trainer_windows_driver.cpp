// The real game on the real platform, with the trainer's menu commands also read from standard
// input, one a line, so that an end-to-end script can open the trainer's own windows at the
// moment it wants and check them on a real desktop. It answers each line with "done <line>".
#include <cstdio>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/platform.h"
#include "platform/qt/qt_platform.h"
#include "shell/main_window.h"
#include "trainer/at_table/trainer.h"

namespace {

using Command = std::function<void()>;

// Each as the Trainer menu's item of that name runs it; "exit" as File, Exit does.
const std::map<std::string, Command>& commands() {
    static const std::map<std::string, Command> table = {
        {"advice", zarvik::toggleAdviceWindow},
        {"warn", zarvik::toggleWarnBeforeMistake},
        {"hint", zarvik::takeHint},
        {"chart", zarvik::showStrategyChart},
        {"bankroll", zarvik::showBankroll},
        {"review", zarvik::showSessionReport},
        {"practice", zarvik::openPractice},
        {"record", zarvik::toggleRecordMistakes},
        {"options", zarvik::showTrainerOptions},
        {"exit", [] { zarvik::platform::current().window->destroyMainWindow(); }},
    };
    return table;
}

// Reads the next line on a background thread and runs it on the game's own thread, from its
// event loop, as a menu item would run; then reads the next. A command that opens a modal box
// holds the next one back until the box is closed, as the menu would.
void readNextCommand() {
    auto line = std::make_shared<std::optional<std::string>>();
    zarvik::platform::current().background->run(
        [line] {
            std::string text;
            if (std::getline(std::cin, text)) *line = text;
        },
        [line] {
            if (!*line) return;  // the script is done with us
            const auto found = commands().find(**line);
            if (found == commands().end()) {
                std::printf("unknown %s\n", (*line)->c_str());
            } else {
                found->second();
                std::printf("done %s\n", (*line)->c_str());
            }
            std::fflush(stdout);
            readNextCommand();
        });
}

}  // namespace

int main(int argc, char** argv) {
    zarvik::platform::QtPlatformHost host(argc, argv);
    zarvik::platform::install(host.platform());
    // The first line is run once the game's event loop runs.
    readNextCommand();
    const int code = zarvik::runProgram();
    zarvik::platform::install(zarvik::platform::Platform{});
    return code;
}

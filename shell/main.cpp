// Program entry: the game on the Qt and SDL2 platform.
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string_view>

#include "platform/qt/qt_platform.h"
#include "shell/game_folder_guard.h"
#include "shell/main_window.h"

namespace {

// The manual page is made from this text at build time, so the two always agree.
constexpr std::string_view helpText =
    "Usage: zarvik [OPTION]\n"
    "Play five-card draw poker on 192 video poker machines: six game variations,\n"
    "eight coin denominations, double-up and progressive jackpots, on a standard\n"
    "table or a casino machine. Help, Contents... in the game explains every rule\n"
    "and command; zarvik-odds gives the exact odds, returns and best holds of every\n"
    "machine.\n"
    "\n"
    "Options:\n"
    "  -h, --help     show this help and exit\n"
    "      --version  show the version and exit\n"
    "\n"
    "Files:\n"
    "  The zarvik command runs the game in the player's game folder,\n"
    "  $XDG_DATA_HOME/zarvik, or ~/.local/share/zarvik when XDG_DATA_HOME is unset\n"
    "  or not an absolute path. On the first start it creates the folder with an\n"
    "  empty statistics file, ZARVIK.DAT, and links in the card sheet CARD.PCX and\n"
    "  the help file zarvik.hlp from the installation. The statistics of every\n"
    "  machine are kept in ZARVIK.DAT and are never overwritten by a later start or\n"
    "  an upgrade.\n"
    "  The options, the bet and the wealth are kept in $XDG_CONFIG_HOME/zarvik.ini,\n"
    "  or ~/.config/zarvik.ini.\n"
    "  One game runs in a game folder at a time, and one with a profile: a second\n"
    "  start there brings the running game to the front, says so, and ends with\n"
    "  exit status 1.\n"
    "  A session that ends by a signal, a logout or a lost display is saved as a\n"
    "  quit saves it. Against a crash, zarvik.journal in the game folder keeps the\n"
    "  money and statistics of the last completed game; the next start brings them\n"
    "  back, and a clean quit removes it.\n";

}  // namespace

int main(int argc, char** argv) {
    // Answered before the platform starts, so they need no display.
    if (argc == 2) {
        // As a string_view the argument is compared by its characters; comparing the char pointers
        // would compare addresses.
        const std::string_view option = argv[1];
        if (option == "--help" || option == "-h") {
            std::cout << helpText;
            return 0;
        }
        if (option == "--version") {
            // ZARVIK_VERSION has to be a string literal, since it is joined to its neighbours at
            // compile time.
            std::cout << "zarvik " ZARVIK_VERSION "\n";
            return 0;
        }
    }
    // Declared before the claims and therefore destroyed after them. An argument not answered
    // above reaches the host unchanged.
    zarvik::platform::QtPlatformHost host(argc, argv);
    // Must come before the claims, because a refused claim shows its message box through the
    // installed platform.
    zarvik::platform::install(host.platform());
    std::optional<zarvik::GameClaims> claims = zarvik::claimGameOrSaySo();
    if (!claims) {
        // The empty platform replaces the host's before the host is destroyed on return, so
        // current() does not go on naming it.
        zarvik::platform::install(zarvik::platform::Platform{});
        return 1;
    }
    // The host is given a pointer into claims, so claims must stay in place until the pointer is
    // taken back below.
    host.bringForwardWhenAsked(&claims->folder);
    // Qt ends the program with exit() when it loses the display; the session is saved first.
    std::atexit([] { zarvik::saveSessionAtExit(); });
    // Has to precede runProgram: the window's creation reads this setting to decide whether to
    // apply an old journal and begin a new one.
    zarvik::keepSessionJournal(true);
    // Returns 0 at once when the card sheet cannot be read, otherwise when the message loop ends.
    // If exit() is called inside, main's locals are not destroyed, so the host and claims still
    // exist while the exit handler saves.
    const int code = zarvik::runProgram();
    host.bringForwardWhenAsked(nullptr);
    // The exit handler also runs after a normal return, with no platform installed by then. It
    // does nothing in that case, because the shut-down marks the session closed before it posts
    // the quit.
    zarvik::platform::install(zarvik::platform::Platform{});
    return code;
}

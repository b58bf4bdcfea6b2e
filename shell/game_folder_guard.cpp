// A second start in a game folder where the game already runs says so and stops.
#include "shell/game_folder_guard.h"

#include <filesystem>
#include <iostream>

#include "platform/platform.h"

namespace zarvik {

// Claims the working folder for this run and, if another game holds it, says so on the error
// stream and in a message box before giving the caller nothing. The text must keep its first
// sentence on a line of its own, since the error message takes just that line.
std::string alreadyRunningText(const std::string& folder, bool broughtForward) {
    return "Zarvik is already running in this game folder:\n" + folder + "\n\n" +
           (broughtForward ? "Its window has been brought to the front."
                           : "Play on in that window, or close it before starting Zarvik again.");
}

std::optional<platform::GameFolderClaim> claimGameFolderOrSaySo() {
    platform::GameFolderClaim claim = platform::GameFolderClaim::claim(".");
    if (claim.outcome() != platform::GameFolderClaim::Outcome::HeldElsewhere) return claim;
    // With an error code current_path does not throw; on failure it gives an empty path, and the
    // message goes out without a folder.
    std::error_code ignored;
    const std::string text = alreadyRunningText(std::filesystem::current_path(ignored).string(), claim.broughtForward());
    std::cerr << "zarvik: " << text.substr(0, text.find('\n')) << " " << std::filesystem::current_path(ignored).string()
              << "\n";
    platform::current().window->messageBox(text, "Zarvik", platform::MessageIcon::Information,
                                           platform::Modality::Application);
    return std::nullopt;
}

}  // namespace zarvik

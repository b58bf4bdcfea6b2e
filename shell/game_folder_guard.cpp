// A second start in a game folder or with a profile already in play says so and stops.
#include "shell/game_folder_guard.h"

#include <filesystem>
#include <iostream>

#include "persistence/preferences.h"
#include "persistence/statistics_file.h"
#include "platform/platform.h"

namespace zarvik {

namespace {

// Only reports; the stopping is done by claimGameOrSaySo, which returns no claims afterwards. It
// needs an installed platform, since the message box goes through the current window.
void sayAndStop(const std::string& text, const std::string& detail) {
    // The terminal gets one line: the text up to its first line break, then the detail. For a game
    // folder /home/p/zarvik that gives "zarvik: Zarvik is already running in this game folder:
    // /home/p/zarvik".
    std::cerr << "zarvik: " << text.substr(0, text.find('\n')) << " " << detail << "\n";
    platform::current().window->messageBox(text, "Zarvik", platform::MessageIcon::Information,
                                           platform::Modality::Application);
}

}  // namespace

// The first line must stay a complete lead-in that ends before the path, because sayAndStop cuts
// there and adds the path itself.
std::string alreadyRunningText(const std::string& folder, bool broughtForward) {
    return "Zarvik is already running in this game folder:\n" + folder + "\n\n" +
           (broughtForward ? "Its window has been brought to the front."
                           : "Play on in that window, or close it before starting Zarvik again.");
}

// An empty holderFolder means the other game's folder is not known, and the text then says only
// that it is another one.
std::string profileInUseText(const std::string& profile, const std::string& holderFolder) {
    return "Zarvik is already running with your preferences and wealth:\n" + profile + "\n\n" +
           (holderFolder.empty() ? std::string("It plays in another game folder.")
                                 : "It plays in this game folder:\n" + holderFolder) +
           "\n\nPlay on in that window, or close it before starting Zarvik again.";
}

std::optional<GameClaims> claimGameOrSaySo() {
    // With an error code, current_path does not throw; on failure it gives an empty path, and the
    // message then names no folder.
    std::error_code ignored;
    const std::string here = std::filesystem::current_path(ignored).string();
    platform::GameFolderClaim folder = platform::GameFolderClaim::claim(".", statisticsFileName);
    if (folder.outcome() == platform::GameFolderClaim::Outcome::HeldElsewhere) {
        sayAndStop(alreadyRunningText(here, folder.broughtForward()), here);
        return std::nullopt;
    }
    // Asked for only once the folder is not held elsewhere, so a start that clashes on both
    // reports the folder alone.
    platform::ProfileClaim profile = platform::ProfileClaim::claim(preferencesFileName, ".");
    if (profile.outcome() == platform::ProfileClaim::Outcome::HeldElsewhere) {
        sayAndStop(profileInUseText(profile.profile().string(), profile.holderFolder()),
                   profile.profile().string() + ", in the game folder " + profile.holderFolder());
        return std::nullopt;
    }
    // Moved into the result, so that the claims last as long as the caller keeps it rather than
    // ending with this function.
    return GameClaims{std::move(folder), std::move(profile)};
}

}  // namespace zarvik

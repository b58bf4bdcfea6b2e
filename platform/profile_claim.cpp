// One running game per profile, by a write lock on a 0600 file beside the profile.
#include "platform/profile_claim.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "platform/profile_file.h"
#include "platform/text_file.h"

namespace zarvik::platform {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t mostFolderBytes = 4096;

std::string folderNamedIn(const fs::path& lockFile) {
    const int fd = ::open(lockFile.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return {};
    std::array<char, mostFolderBytes> bytes{};
    ssize_t n = -1;
    do {
        n = ::pread(fd, bytes.data(), bytes.size(), 0);
    } while (n < 0 && errno == EINTR);
    ::close(fd);
    return n > 0 ? std::string(bytes.data(), static_cast<std::size_t>(n)) : std::string{};
}

// What a second start may read: the folder's path alone, in place of what an earlier holder left.
void nameFolderIn(int fd, const std::string& folder) {
    if (::ftruncate(fd, 0) != 0 || folder.size() > mostFolderBytes) return;
    if (::pwrite(fd, folder.data(), folder.size(), 0) != static_cast<ssize_t>(folder.size())) {
        // The lock holds all the same; a second start then names no folder.
    }
}

}  // namespace

fs::path profileLockPath(const fs::path& profile) {
    const fs::path target = finalLinkTarget(profile);
    if (target.empty()) return {};
    return target.parent_path() / ("." + target.filename().string() + ".lock");
}

ProfileClaim ProfileClaim::claim(std::string_view profileFileName, const fs::path& gameFolder) {
    ProfileClaim claim;
    const fs::path profile = profileFilePath(profileFileName);
    if (profile.empty()) return claim;
    claim.profile_ = finalLinkTarget(profile);
    const fs::path lockFile = profileLockPath(profile);
    if (lockFile.empty()) return claim;
    std::error_code ignored;
    fs::create_directories(lockFile.parent_path(), ignored);  // a fresh account may have no configuration folder yet
    WriteLock lock = WriteLock::take(lockFile, true);
    if (lock.outcome() == WriteLock::Outcome::Locked) {
        std::error_code error;
        const fs::path folder = fs::canonical(gameFolder, error);
        nameFolderIn(lock.descriptor(), error ? std::string{} : folder.string());
        claim.outcome_ = Outcome::Claimed;
        claim.lock_.emplace(std::move(lock));
    } else if (lock.outcome() == WriteLock::Outcome::HeldElsewhere) {
        claim.outcome_ = Outcome::HeldElsewhere;
        claim.holderFolder_ = folderNamedIn(lockFile);
    }
    return claim;
}

}  // namespace zarvik::platform

// One running game per game folder: a write lock on its statistics file, and requests to
// come forward over an abstract Unix socket that only the same user may use.
#include "platform/game_folder_claim.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

namespace zarvik::platform {

namespace {

// How long a start waits for the running game to answer; it answers from its event loop.
constexpr int answerMilliseconds = 3000;
constexpr char comingForward = 'F';

struct SocketAddress {
    sockaddr_un address{};
    socklen_t length = 0;
};

// In the abstract namespace, so that no file is made anywhere; named by the user and by the
// folder's device and inode, so that every path to the folder names the same socket.
std::optional<SocketAddress> forwardAddress(int folder) {
    struct stat info {};
    if (::fstat(folder, &info) != 0) return std::nullopt;
    const std::string name = "zarvik-game-folder/" + std::to_string(::geteuid()) + "/" + std::to_string(info.st_dev) +
                             "/" + std::to_string(info.st_ino);
    SocketAddress a;
    a.address.sun_family = AF_UNIX;
    if (name.size() + 1 > sizeof a.address.sun_path) return std::nullopt;
    a.address.sun_path[0] = '\0';
    std::memcpy(a.address.sun_path + 1, name.data(), name.size());
    a.length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    return a;
}

// Anyone may bind or connect to an abstract name: each side checks the other is this user.
bool peerIsThisUser(int socket) {
    ucred peer{};
    socklen_t length = sizeof peer;
    return ::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 && length == sizeof peer &&
           peer.uid == ::geteuid();
}

int listenForRequests(int folder) {
    const auto address = forwardAddress(folder);
    if (!address) return -1;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address->address), address->length) != 0 || ::listen(fd, 8) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool waitFor(int fd, short events) {
    pollfd watched{fd, events, 0};
    for (;;) {
        const int ready = ::poll(&watched, 1, answerMilliseconds);
        if (ready < 0 && errno == EINTR) continue;
        return ready == 1 && (watched.revents & events) != 0;
    }
}

// Asks the game that holds the folder to come forward; true when it answered.
bool askToComeForward(int folder) {
    const auto address = forwardAddress(folder);
    if (!address) return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    // A game too busy to take connections keeps this start waiting no longer than that.
    const timeval limit{answerMilliseconds / 1000, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    bool answered = false;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address->address), address->length) == 0 &&
        peerIsThisUser(fd) && waitFor(fd, POLLIN)) {
        char answer = 0;
        answered = ::read(fd, &answer, 1) == 1 && answer == comingForward;
    }
    ::close(fd);
    return answered;
}

}  // namespace

GameFolderClaim GameFolderClaim::claim(const std::filesystem::path& folder, const std::filesystem::path& lockedFile) {
    GameFolderClaim claim;
    claim.folder_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (claim.folder_ < 0) return claim;
    WriteLock lock = WriteLock::take(folder / lockedFile, false);
    if (lock.outcome() == WriteLock::Outcome::Locked) {
        claim.outcome_ = Outcome::Claimed;
        claim.lock_.emplace(std::move(lock));
        claim.listener_ = listenForRequests(claim.folder_);
        return claim;
    }
    if (lock.outcome() == WriteLock::Outcome::HeldElsewhere) {
        claim.outcome_ = Outcome::HeldElsewhere;
        claim.broughtForward_ = askToComeForward(claim.folder_);
    }
    claim.release();
    return claim;
}

bool GameFolderClaim::takeForwardRequests() {
    if (listener_ < 0) return false;
    bool asked = false;
    for (;;) {
        const int request = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (request < 0) {
            if (errno == EINTR || errno == ECONNABORTED) continue;
            return asked;  // none left, or nothing to be done
        }
        if (peerIsThisUser(request)) {
            asked = true;
            const char answer = comingForward;
            if (::write(request, &answer, 1) != 1) {
                // The asker has gone; it comes forward all the same.
            }
        }
        ::close(request);
    }
}

void GameFolderClaim::release() {
    if (listener_ >= 0) ::close(listener_);
    if (folder_ >= 0) ::close(folder_);
    lock_.reset();  // lets go of the lock
    listener_ = folder_ = -1;
}

GameFolderClaim::GameFolderClaim(GameFolderClaim&& other) noexcept
    : outcome_(other.outcome_),
      folder_(std::exchange(other.folder_, -1)),
      lock_(std::exchange(other.lock_, std::nullopt)),
      listener_(std::exchange(other.listener_, -1)),
      broughtForward_(other.broughtForward_) {}

GameFolderClaim& GameFolderClaim::operator=(GameFolderClaim&& other) noexcept {
    if (this != &other) {
        release();
        outcome_ = other.outcome_;
        folder_ = std::exchange(other.folder_, -1);
        lock_ = std::exchange(other.lock_, std::nullopt);
        listener_ = std::exchange(other.listener_, -1);
        broughtForward_ = other.broughtForward_;
    }
    return *this;
}

GameFolderClaim::~GameFolderClaim() { release(); }

}  // namespace zarvik::platform

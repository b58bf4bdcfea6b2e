// Small helpers for tests that put real files on disk and read them back.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

namespace zarvik::test {

inline std::filesystem::path configFolder() { return std::getenv("XDG_CONFIG_HOME"); }

inline void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Root may read and write any file, so tests of refused access drop to nobody for a while.
// The test's folders must be open to others for that user to reach the files.
class AsUnprivilegedUser {
public:
    AsUnprivilegedUser() : dropped_(geteuid() == 0 && seteuid(nobody) == 0) {}
    ~AsUnprivilegedUser() {
        if (dropped_ && seteuid(0) != 0) std::abort();
    }
    AsUnprivilegedUser(const AsUnprivilegedUser&) = delete;
    AsUnprivilegedUser& operator=(const AsUnprivilegedUser&) = delete;
    bool ok() const { return geteuid() != 0; }

private:
    static constexpr uid_t nobody = 65534;
    bool dropped_;
};

inline void openToOthers(const std::filesystem::path& folder) {
    std::filesystem::permissions(folder, std::filesystem::perms::all);
}

}  // namespace zarvik::test

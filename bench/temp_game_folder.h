// A throw-away copy of the game folder, so benchmarks never touch a build's statistics
// file or a user's configuration.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace zarvik::bench {

class TempGameFolder {
public:
    // Copies the card sheet and the statistics file of `gameDir` into a fresh folder.
    explicit TempGameFolder(const std::filesystem::path& gameDir) {
        std::string name = (std::filesystem::temp_directory_path() / "zarvik-bench-XXXXXX").string();
        if (mkdtemp(name.data()) == nullptr) throw std::filesystem::filesystem_error("mkdtemp", std::error_code());
        path_ = name;
        for (const char* file : {"CARD.PCX", "ZARVIK.DAT", "zarvik.hlp"}) {
            if (std::filesystem::exists(gameDir / file)) std::filesystem::copy_file(gameDir / file, path_ / file);
        }
        std::filesystem::create_directories(path_ / "config");
    }
    ~TempGameFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempGameFolder(const TempGameFolder&) = delete;
    TempGameFolder& operator=(const TempGameFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path home() const { return path_; }
    std::filesystem::path config() const { return path_ / "config"; }

private:
    std::filesystem::path path_;
};

}  // namespace zarvik::bench

// A fresh, empty temporary folder for one test.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace zarvik::test {

inline std::filesystem::path makeTempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zarvik-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    return pattern;
}

}  // namespace zarvik::test

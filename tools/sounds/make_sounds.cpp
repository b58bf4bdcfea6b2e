// make-sounds <shell/resources folder>: writes the five built-in WAVE files.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/resource_files.h"
#include "tools/sounds/recipes.h"

namespace {

// Walks the recipe table in order, finds each recipe's path by its resource number, renders the
// bytes and writes them under the folder given as the argument. The lookup gives an empty path
// when no Wave entry has that number, and main treats that as an error. The first failure ends the
// run with exit code 1, so files written before it stay on disk.
std::filesystem::path waveFileOf(int resource) {
    for (const auto& file : zarvik::platform::resourceFiles) {
        if (file.type == zarvik::platform::ResourceType::Wave && file.id == resource) return file.path;
    }
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-sounds <shell/resources folder>\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    for (const auto& recipe : zarvik::sounds::soundRecipes) {
        const std::filesystem::path file = waveFileOf(recipe.resource);
        if (file.empty()) {
            std::fprintf(stderr, "make-sounds: no file is listed for resource %d\n", recipe.resource);
            return 1;
        }
        const std::filesystem::path path = folder / file;
        // Creates the subfolders that the listed path may contain; folders already there are no
        // error, so a repeated run works.
        std::filesystem::create_directories(path.parent_path());
        const auto bytes = zarvik::sounds::makeSound(recipe);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::fprintf(stderr, "make-sounds: cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("%s: %zu bytes\n", path.c_str(), bytes.size());
    }
    return 0;
}

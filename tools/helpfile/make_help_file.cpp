// make-help-file <shell/resources folder>: writes zarvik.hlp, the help document.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tools/helpfile/help_text.h"

int main(int argc, char** argv) {
    // argc counts the program's own name, so 2 means one folder.
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-help-file <shell/resources folder>\n");
        return 2;
    }
    const std::filesystem::path path = std::filesystem::path(argv[1]) / "zarvik.hlp";
    const std::string document = zarvik::help::helpDocument();
    // Binary mode keeps the line ends as written, so the size printed below matches the file.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(document.data(), static_cast<std::streamsize>(document.size()));
    // A failed open is caught here too, because write leaves a failed stream failed.
    if (!out) {
        std::fprintf(stderr, "make-help-file: cannot write %s\n", path.c_str());
        return 1;
    }
    std::printf("%s: %zu bytes\n", path.c_str(), document.size());
    return 0;
}

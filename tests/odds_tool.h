// Runs the built zarvik-odds in the test's folder and keeps its exit status and both outputs.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace zarvik::test {

struct ToolRun {
    int status;
    std::string out;
    std::string err;
};

inline std::string readAll(const char* path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

inline ToolRun runOddsTool(const std::string& args) {
    const std::string command = std::string("'") + ZARVIK_ODDS_EXE + "' " + args + " >out.txt 2>err.txt";
    const int raw = std::system(command.c_str());
    return ToolRun{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readAll("out.txt"), readAll("err.txt")};
}

}  // namespace zarvik::test

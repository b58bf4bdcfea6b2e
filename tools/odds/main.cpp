// zarvik-odds: exact odds, returns and best holds for the game's variations.
#include <poll.h>
#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "tools/odds/command_line.h"

namespace {

// The reader of a pipe or socket on standard output has gone, whatever errno says by now.
bool readerGone() {
    struct stat info {};
    if (::fstat(STDOUT_FILENO, &info) != 0 || !(S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode))) return false;
    pollfd out{STDOUT_FILENO, POLLOUT, 0};
    return ::poll(&out, 1, 0) == 1 && (out.revents & (POLLERR | POLLHUP)) != 0;
}

// Everything written went out, or the reason it did not: a full disk or /dev/full fails
// loudly; a reader that has gone (| head) ends the run quietly, as it ends other tools.
int checkedEnd(int status) {
    errno = 0;
    std::cout.flush();
    if (std::cout.good() && std::fflush(stdout) == 0 && !std::ferror(stdout)) return status;
    const int error = errno;
    if (error == EPIPE || readerGone()) return status;
    std::cerr << "zarvik-odds: cannot write the output: " << (error != 0 ? std::strerror(error) : "write error") << "\n";
    return status == 0 ? 1 : status;
}

}  // namespace

int main(int argc, char** argv) {
    // A closed pipe shows as EPIPE on the stream, not as a signal that kills the run mid-line.
    std::signal(SIGPIPE, SIG_IGN);
    const std::vector<std::string> args(argv + 1, argv + argc);
    return checkedEnd(zarvik::odds::runCommandLine(args, std::cout, std::cerr));
}

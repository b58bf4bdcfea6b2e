// Runs a program as a fresh process with its output thrown away, for benchmarks of whole commands.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace zarvik::bench {

// The child's peak memory in kilobytes, or nothing when it could not start or did not exit 0.
inline std::optional<long> runQuietly(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    int status = 0;
    rusage usage{};
    const bool ran = posix_spawn(&child, argv[0], &quiet, nullptr, argv.data(), environ) == 0 &&
                     wait4(child, &status, 0, &usage) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    posix_spawn_file_actions_destroy(&quiet);
    if (!ran) return std::nullopt;
    return usage.ru_maxrss;
}

// The benchmark of a command as a fresh process: each iteration runs it once, and the
// largest peak memory is reported as max_rss_MB.
inline void benchmarkFreshProcess(benchmark::State& state, const std::vector<std::string>& args) {
    long peakKilobytes = 0;
    for (auto _ : state) {
        const std::optional<long> peak = runQuietly(args);
        if (!peak) {
            state.SkipWithError((args[0] + " failed").c_str());
            break;
        }
        peakKilobytes = std::max(peakKilobytes, *peak);
    }
    state.counters["max_rss_MB"] = static_cast<double>(peakKilobytes) / 1024;
}

}  // namespace zarvik::bench

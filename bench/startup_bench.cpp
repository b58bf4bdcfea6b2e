// Start-up to the first complete frame and peak memory of the game, against a bare Qt
// window with one button, each launched as a fresh process on the same display.
#include <benchmark/benchmark.h>

#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/temp_game_folder.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kReportTimeoutMs = 20000;

struct Launch {
    bool ok = false;
    std::string error;
    double startUpSeconds = 0;
    long peakResidentKb = 0;  // VmHWM when the first frame was on screen
    long maxResidentKb = 0;   // the kernel's peak over the whole process
};

// The environment of the parent with HOME and XDG_CONFIG_HOME moved into the folder.
std::vector<std::string> childEnvironment(const zarvik::bench::TempGameFolder& folder) {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (std::strncmp(*entry, "HOME=", 5) == 0 || std::strncmp(*entry, "XDG_CONFIG_HOME=", 16) == 0) continue;
        entries.emplace_back(*entry);
    }
    entries.push_back("HOME=" + folder.home().string());
    entries.push_back("XDG_CONFIG_HOME=" + folder.config().string());
    return entries;
}

// Starts `program` in a copy of the game folder; the clock runs from just before the fork
// to the moment the program's probe saw its first frame on screen.
Launch launch(const char* program) {
    Launch result;
    zarvik::bench::TempGameFolder folder(ZARVIK_GAME_DIR);
    std::vector<std::string> environment = childEnvironment(folder);
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string programPath = program;
    char* argv[] = {programPath.data(), nullptr};
    const std::string workDir = folder.path().string();

    int out[2];
    if (pipe(out) != 0) {
        result.error = "pipe failed";
        return result;
    }
    const Clock::time_point started = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        if (chdir(workDir.c_str()) != 0) _exit(126);
        execve(argv[0], argv, envp.data());
        _exit(127);
    }
    close(out[1]);
    if (child < 0) {
        close(out[0]);
        result.error = "fork failed";
        return result;
    }

    std::string report;
    char chunk[256];
    pollfd readable{out[0], POLLIN, 0};
    while (report.find('\n') == std::string::npos && poll(&readable, 1, kReportTimeoutMs) > 0) {
        const ssize_t got = read(out[0], chunk, sizeof chunk);
        if (got <= 0) break;
        report.append(chunk, static_cast<std::size_t>(got));
    }
    close(out[0]);
    if (report.find('\n') == std::string::npos) kill(child, SIGKILL);

    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    result.maxResidentKb = usage.ru_maxrss;

    long long frameNs = 0;
    long hwm = 0, rss = 0;
    if (std::sscanf(report.c_str(), "first_frame_ns=%lld vm_hwm_kb=%ld vm_rss_kb=%ld", &frameNs, &hwm, &rss) != 3) {
        result.error = "no first-frame report from " + programPath + " (status " + std::to_string(status) + ")";
        return result;
    }
    const auto startedNs = std::chrono::duration_cast<std::chrono::nanoseconds>(started.time_since_epoch()).count();
    result.startUpSeconds = static_cast<double>(frameNs - startedNs) * 1e-9;
    result.peakResidentKb = hwm;
    result.ok = true;
    return result;
}

// One launch per iteration; run with repetitions for a median over fresh processes.
void BM_StartUpToFirstFrame(benchmark::State& state, const char* program) {
    double peakKb = 0, maxKb = 0;
    for (auto _ : state) {
        const Launch run = launch(program);
        if (!run.ok) {
            state.SkipWithError(run.error.c_str());
            return;
        }
        state.SetIterationTime(run.startUpSeconds);
        peakKb += static_cast<double>(run.peakResidentKb);
        maxKb += static_cast<double>(run.maxResidentKb);
    }
    state.counters["vm_hwm_kb"] = benchmark::Counter(peakKb, benchmark::Counter::kAvgIterations);
    state.counters["max_rss_kb"] = benchmark::Counter(maxKb, benchmark::Counter::kAvgIterations);
}

BENCHMARK_CAPTURE(BM_StartUpToFirstFrame, game, ZARVIK_STARTUP_PROBE)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartUpToFirstFrame, bare_window, ZARVIK_BARE_WINDOW)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

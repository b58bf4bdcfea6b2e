// The record of mistakes at its kept size of 10,000 lines: reading it (at most 20 ms), beside a
// bare read of the same bytes; the trim the game starts with; and the append after a game.
// Then records grown far beyond it, read and trimmed in time and memory of their newest lines.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <random>
#include <string>

#include "bench/peak_heap.h"
#include "bench/sample_record.h"
#include "engine/machines.h"
#include "platform/text_file.h"
#include "trainer/session/mistake_record.h"

namespace {

using namespace zarvik;
using namespace zarvik::trainer;
namespace fs = std::filesystem;

// A folder of its own for the benchmark's files, removed at the end.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string name = (fs::temp_directory_path() / "zarvik-record-bench-XXXXXX").string();
        if (mkdtemp(name.data()) == nullptr) std::abort();
        path_ = name;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    fs::path file(const char* name) const { return path_ / name; }

private:
    fs::path path_;
};

std::string recordOf(std::size_t lines) { return bench::sampleRecord(lines); }

const std::string keptRecord = recordOf(mistakeRecordKeptLines);

void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The floor under the read: the same bytes off the disk, nothing parsed.
void BM_ReadRecordBytes(benchmark::State& state) {
    const ScratchFolder folder;
    const fs::path path = folder.file("zarvik-mistakes.tsv");
    writeBytes(path, keptRecord);
    for (auto _ : state) benchmark::DoNotOptimize(platform::readWholeFile(path).bytes.size());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * keptRecord.size()));
}
BENCHMARK(BM_ReadRecordBytes)->Unit(benchmark::kMillisecond);

// What the review waits for: the file read and every line checked.
void BM_ReadRecord(benchmark::State& state) {
    const ScratchFolder folder;
    const fs::path path = folder.file("zarvik-mistakes.tsv");
    writeBytes(path, keptRecord);
    std::size_t entries = 0;
    for (auto _ : state) {
        const MistakeRecord record = readMistakeRecord(path);
        entries = record.entries.size();
        benchmark::DoNotOptimize(record.entries.data());
    }
    if (entries != mistakeRecordKeptLines) state.SkipWithError("not every line was read");
    state.counters["lines"] = static_cast<double>(entries);
}
BENCHMARK(BM_ReadRecord)->Unit(benchmark::kMillisecond);

void BM_ParseRecordInMemory(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(parseMistakeRecord(keptRecord).entries.data());
}
BENCHMARK(BM_ParseRecordInMemory)->Unit(benchmark::kMillisecond);

// The start-up with recording on, when there is nothing to drop.
void BM_TrimNothingToDrop(benchmark::State& state) {
    const ScratchFolder folder;
    const fs::path path = folder.file("zarvik-mistakes.tsv");
    writeBytes(path, keptRecord);
    for (auto _ : state) benchmark::DoNotOptimize(trimMistakeRecord(path).rewritten);
}
BENCHMARK(BM_TrimNothingToDrop)->Unit(benchmark::kMillisecond);

// The start-up after a session of 100 more mistakes: the file replaced, flushed to disk included.
void BM_TrimDropping100(benchmark::State& state) {
    const ScratchFolder folder;
    const fs::path path = folder.file("zarvik-mistakes.tsv");
    const std::string longer = recordOf(mistakeRecordKeptLines + 100);
    for (auto _ : state) {
        state.PauseTiming();
        writeBytes(path, longer);
        state.ResumeTiming();
        if (!trimMistakeRecord(path).rewritten) state.SkipWithError("the trim did not drop the 100 oldest lines");
    }
}
BENCHMARK(BM_TrimDropping100)->Unit(benchmark::kMillisecond);

// After each counted game with a mistake, on the table's own thread.
void BM_AppendMistake(benchmark::State& state) {
    const ScratchFolder folder;
    const fs::path path = folder.file("zarvik-mistakes.tsv");
    writeBytes(path, keptRecord);
    std::mt19937 random(7);
    const MistakeEntry entry = bench::sampleMistake(random, 0);
    for (auto _ : state) {
        if (appendMistake(entry, path) != MistakeRecordStatus::Ok) state.SkipWithError("the append failed");
    }
}
BENCHMARK(BM_AppendMistake)->Unit(benchmark::kMicrosecond);

// A record of 100,000 or 1,000,000 lines: its newest 10,000 read, and the memory that takes.
void BM_ReadLargeRecord(benchmark::State& state) {
    const ScratchFolder folder;
    const fs::path path = folder.file("zarvik-mistakes.tsv");
    writeBytes(path, recordOf(static_cast<std::size_t>(state.range(0))));
    double peakMegabytes = 0;
    for (auto _ : state) {
        const bench::HeapPeak peak;
        const MistakeRecord record = readMistakeRecord(path);
        if (record.entries.size() != mistakeRecordKeptLines) state.SkipWithError("not the newest 10,000 lines");
        peakMegabytes = std::max(peakMegabytes, peak.megabytes());
    }
    state.counters["peak_MB"] = peakMegabytes;
}
BENCHMARK(BM_ReadLargeRecord)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// The start-up's trim of such a record, once recording is on again: the file replaced.
void BM_TrimLargeRecord(benchmark::State& state) {
    const ScratchFolder folder;
    const fs::path path = folder.file("zarvik-mistakes.tsv");
    const std::string bytes = recordOf(static_cast<std::size_t>(state.range(0)));
    double peakMegabytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        writeBytes(path, bytes);
        state.ResumeTiming();
        const bench::HeapPeak peak;
        if (!trimMistakeRecord(path).rewritten) state.SkipWithError("the record was not trimmed");
        peakMegabytes = std::max(peakMegabytes, peak.megabytes());
    }
    state.counters["peak_MB"] = peakMegabytes;
}
BENCHMARK(BM_TrimLargeRecord)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// The machine records in the statistics file "ZARVIK.DAT": one 256-byte slot per machine.
#include "persistence/statistics_file.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/machines.h"
#include "engine/program_state.h"
#include "platform/byte_file.h"

namespace zarvik {

namespace {

using Slot = std::array<std::uint32_t, persistedWords>;
using SlotBytes = std::array<std::uint8_t, slotBytes>;
static_assert(persistedWords * 4 == slotBytes);

inline constexpr std::uint32_t machineIndexCount = 256;

// Held for the whole run, as the game keeps one handle open.
platform::ByteFile statisticsFile;

// Without the file, the records of this run: each machine keeps its own, as the file
// would, so no machine's credits or meter ever turn up on another machine.
std::array<Slot, machineIndexCount> recordsInMemory{};

std::uint32_t currentMachine() {
    const TableState& table = state.table;
    return machineIndex(table.progressive, table.doubleUp, table.variation, table.denomination);
}

std::uint64_t slotOffset(std::uint32_t machine) { return std::uint64_t{machine} * slotBytes; }

void clearPersistedWords() {
    std::fill_n(state.record.words.begin(), persistedWords, 0u);
}

}  // namespace

void openStatisticsFile() {
    statisticsFile = platform::ByteFile::open(statisticsFileName, platform::FileAccess::ReadWrite);
    recordsInMemory = {};
}

void loadMachineRecord() {
    const std::uint32_t machine = currentMachine();
    auto& words = state.record.words;
    if (!statisticsFile.isOpen()) {
        std::copy(recordsInMemory[machine].begin(), recordsInMemory[machine].end(), words.begin());
        return;
    }
    // Bytes beyond the end of the file stay zero, so a short file yields zero counters.
    SlotBytes bytes{};
    if (statisticsFile.seek(slotOffset(machine))) statisticsFile.read(bytes);
    for (std::uint32_t w = 0; w < persistedWords; ++w) {
        words[w] = std::uint32_t{bytes[4 * w]} | std::uint32_t{bytes[4 * w + 1]} << 8 |
                   std::uint32_t{bytes[4 * w + 2]} << 16 | std::uint32_t{bytes[4 * w + 3]} << 24;
    }
}

void saveMachineRecord() {
    const std::uint32_t machine = currentMachine();
    const auto& words = state.record.words;
    if (!statisticsFile.isOpen()) {
        std::copy_n(words.begin(), persistedWords, recordsInMemory[machine].begin());
        return;
    }
    SlotBytes bytes{};
    for (std::uint32_t w = 0; w < persistedWords; ++w) {
        for (std::uint32_t b = 0; b < 4; ++b) bytes[4 * w + b] = static_cast<std::uint8_t>(words[w] >> (8 * b));
    }
    if (statisticsFile.seek(slotOffset(machine))) statisticsFile.write(bytes);
}

void resetStatisticsFile() {
    clearPersistedWords();
    if (!statisticsFile.isOpen()) {
        recordsInMemory = {};
        return;
    }
    const std::vector<std::uint8_t> zeros(std::size_t{resetSlotCount} * slotBytes, 0);
    if (statisticsFile.seek(0)) statisticsFile.write(zeros);
}

void resetMachineRecord() {
    clearPersistedWords();
    saveMachineRecord();
}

void closeStatisticsFile() { statisticsFile.close(); }

}  // namespace zarvik

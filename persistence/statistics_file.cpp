// The machine records in the statistics file "ZARVIK.DAT": one 256-byte slot per machine.
#include "persistence/statistics_file.h"

#include <algorithm>
#include <array>
#include <span>
#include <utility>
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

// Where the slots are kept: the file, held for the whole run as the game keeps one handle
// open, or a byte buffer that stands in for it and behaves as the file would.
class SlotStore {
public:
    void useFile(platform::ByteFile file) {
        close();
        file_ = std::move(file);
    }
    void useBuffer(std::vector<std::uint8_t>& bytes) {
        close();
        buffer_ = &bytes;
    }
    void close() {
        file_.close();
        buffer_ = nullptr;
    }
    bool isOpen() const { return buffer_ != nullptr || file_.isOpen(); }

    // How many bytes were read; fewer when the slot reaches past the end.
    std::size_t readAt(std::uint64_t offset, std::span<std::uint8_t> into) {
        if (buffer_ == nullptr) return file_.seek(offset) ? file_.read(into) : 0;
        if (offset >= buffer_->size()) return 0;
        const std::size_t count = std::min<std::size_t>(into.size(), buffer_->size() - offset);
        std::copy_n(buffer_->begin() + static_cast<std::ptrdiff_t>(offset), count, into.begin());
        return count;
    }

    // A write past the end lengthens the store, with zeros in any gap, as a file's does.
    void writeAt(std::uint64_t offset, std::span<const std::uint8_t> from) {
        if (buffer_ == nullptr) {
            if (file_.seek(offset)) file_.write(from);
            return;
        }
        if (buffer_->size() < offset + from.size()) buffer_->resize(offset + from.size(), 0);
        std::copy(from.begin(), from.end(), buffer_->begin() + static_cast<std::ptrdiff_t>(offset));
    }

private:
    platform::ByteFile file_;
    std::vector<std::uint8_t>* buffer_ = nullptr;
};

SlotStore statisticsFile;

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
    statisticsFile.useFile(platform::ByteFile::open(statisticsFileName, platform::FileAccess::ReadWrite));
    recordsInMemory = {};
}

void openStatisticsBuffer(std::vector<std::uint8_t>& bytes) {
    statisticsFile.useBuffer(bytes);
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
    statisticsFile.readAt(slotOffset(machine), bytes);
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
    statisticsFile.writeAt(slotOffset(machine), bytes);
}

void resetStatisticsFile() {
    clearPersistedWords();
    if (!statisticsFile.isOpen()) {
        recordsInMemory = {};
        return;
    }
    static constexpr std::array<std::uint8_t, std::size_t{resetSlotCount} * slotBytes> zeros{};
    statisticsFile.writeAt(0, zeros);
}

void resetMachineRecord() {
    clearPersistedWords();
    saveMachineRecord();
}

void closeStatisticsFile() { statisticsFile.close(); }

}  // namespace zarvik

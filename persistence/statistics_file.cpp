// The machine records in the statistics file "ZARVIK.DAT": one 256-byte slot per machine.
#include "persistence/statistics_file.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "engine/machines.h"
#include "engine/program_state.h"
#include "platform/byte_file.h"
#include "platform/text_file.h"

namespace zarvik {

namespace {

using Slot = StoredRecord;
using SlotBytes = std::array<std::uint8_t, slotBytes>;
static_assert(persistedWords * 4 == slotBytes);

// Where the slots are kept: the file, held for the whole run as the game keeps one handle
// open, or a byte buffer that stands in for it and behaves as the file would. A file the
// player may read but not write is read, and what the run saves stays in memory.
class SlotStore {
public:
    void useFile(platform::ByteFile file, bool readOnly) {
        close();
        file_ = std::move(file);
        readOnly_ = readOnly && file_.isOpen();
    }
    void useBuffer(std::vector<std::uint8_t>& bytes) {
        close();
        buffer_ = &bytes;
    }
    void close() {
        file_.close();
        buffer_ = nullptr;
        readOnly_ = false;
    }
    bool isOpen() const { return buffer_ != nullptr || file_.isOpen(); }
    bool isWritable() const { return isOpen() && !readOnly_; }

    // How many bytes were read; fewer when the slot reaches past the end.
    std::size_t readAt(std::uint64_t offset, std::span<std::uint8_t> into) {
        if (buffer_ == nullptr) return file_.seek(offset) ? file_.read(into) : 0;
        if (offset >= buffer_->size()) return 0;
        const std::size_t count = std::min<std::size_t>(into.size(), buffer_->size() - offset);
        std::copy_n(buffer_->begin() + static_cast<std::ptrdiff_t>(offset), count, into.begin());
        return count;
    }

    // A write past the end lengthens the store, with zeros in any gap, as a file's does.
    bool writeAt(std::uint64_t offset, std::span<const std::uint8_t> from) {
        if (readOnly_) return false;
        if (buffer_ == nullptr) return file_.seek(offset) && file_.write(from) == from.size();
        if (buffer_->size() < offset + from.size()) buffer_->resize(offset + from.size(), 0);
        std::copy(from.begin(), from.end(), buffer_->begin() + static_cast<std::ptrdiff_t>(offset));
        return true;
    }

private:
    platform::ByteFile file_;
    std::vector<std::uint8_t>* buffer_ = nullptr;
    bool readOnly_ = false;
};

SlotStore statisticsFile;

// What this run saved where the file cannot take it: each machine keeps its own, as the
// file would, so no machine's credits or meter ever turn up on another machine. Without
// any file every machine starts from zero; with a read-only one, a machine not saved yet
// reads from the file.
std::array<Slot, machineSlotCount> recordsInMemory{};
std::bitset<machineSlotCount> savedInMemory;

std::uint32_t currentMachine() {
    const TableState& table = state.table;
    return machineIndex(table.progressive, table.doubleUp, table.variation, table.denomination);
}

std::uint64_t slotOffset(std::uint32_t machine) { return std::uint64_t{machine} * slotBytes; }

void clearPersistedWords() {
    std::fill_n(state.record.words.begin(), persistedWords, 0u);
}

void forgetMemory() {
    recordsInMemory = {};
    savedInMemory.reset();
}

}  // namespace

std::optional<StoredRecord> readStoredRecord(std::uint32_t machine) {
    if (!statisticsFile.isOpen() || machine >= machineSlotCount) return std::nullopt;
    // Bytes beyond the end of the file stay zero, so a short file yields zero counters.
    SlotBytes bytes{};
    statisticsFile.readAt(slotOffset(machine), bytes);
    StoredRecord words{};
    for (std::uint32_t w = 0; w < persistedWords; ++w) {
        words[w] = std::uint32_t{bytes[4 * w]} | std::uint32_t{bytes[4 * w + 1]} << 8 |
                   std::uint32_t{bytes[4 * w + 2]} << 16 | std::uint32_t{bytes[4 * w + 3]} << 24;
    }
    return words;
}

bool writeStoredRecord(std::uint32_t machine, const StoredRecord& words) {
    if (!statisticsFile.isWritable() || machine >= machineSlotCount) return false;
    SlotBytes bytes{};
    for (std::uint32_t w = 0; w < persistedWords; ++w) {
        for (std::uint32_t b = 0; b < 4; ++b) bytes[4 * w + b] = static_cast<std::uint8_t>(words[w] >> (8 * b));
    }
    return statisticsFile.writeAt(slotOffset(machine), bytes);
}

bool statisticsFileIsReadOnly() { return statisticsFile.isOpen() && !statisticsFile.isWritable(); }

std::uint32_t currentMachineIndex() { return currentMachine(); }

void openStatisticsFile() {
    platform::ByteFile file = platform::ByteFile::open(statisticsFileName, platform::FileAccess::ReadWrite);
    bool readOnly = false;
    if (!file.isOpen() || !platform::mayWriteFile(statisticsFileName)) {
        // Marked read-only (for root too, as zarvik.ini is): read what it holds, write nothing.
        file = platform::ByteFile::open(statisticsFileName, platform::FileAccess::Read);
        readOnly = true;
    }
    statisticsFile.useFile(std::move(file), readOnly);
    forgetMemory();
}

void openStatisticsBuffer(std::vector<std::uint8_t>& bytes) {
    statisticsFile.useBuffer(bytes);
    forgetMemory();
}

void loadMachineRecord() {
    const std::uint32_t machine = currentMachine();
    auto& words = state.record.words;
    const std::optional<StoredRecord> stored = savedInMemory[machine] ? std::nullopt : readStoredRecord(machine);
    const StoredRecord& from = stored ? *stored : recordsInMemory[machine];
    std::copy(from.begin(), from.end(), words.begin());
}

bool saveMachineRecord() {
    const std::uint32_t machine = currentMachine();
    StoredRecord words{};
    std::copy_n(state.record.words.begin(), persistedWords, words.begin());
    if (statisticsFile.isWritable()) return writeStoredRecord(machine, words);
    recordsInMemory[machine] = words;
    savedInMemory[machine] = true;
    return !statisticsFile.isOpen();  // without a file nothing is lost that the file would keep
}

void resetStatisticsFile() {
    clearPersistedWords();
    if (!statisticsFile.isWritable()) {
        forgetMemory();
        if (statisticsFile.isOpen()) savedInMemory.set();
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

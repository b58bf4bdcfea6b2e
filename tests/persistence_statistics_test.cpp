// The statistics file: slot layout, loads and saves, resets, and the run without a usable file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/machines.h"
#include "engine/program_state.h"
#include "persistence/statistics_file.h"
#include "tests/persistence_test_files.h"

namespace zarvik {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::writeFile;

// Exercises the statistics file, in which each machine owns one 256-byte slot found by its index.
// A test chooses a machine in the shared program state, then loads, saves or resets, and checks
// both the record in memory and the raw bytes on disk. Words 0 to 63 of a record belong to the
// slot; words 64 to 79 live in memory only and carry on from machine to machine. Opening comes
// before any load or save, and a load must follow each change of machine, or the record still
// holds the previous one's numbers. Where the file cannot be written, the same calls must work on
// copies kept for the run.
constexpr std::size_t resetFileBytes = 131072;

struct Machine {
    std::uint32_t progressive, doubleUp, variation, denomination;
    // Goes through the program's own machineIndex, so the tests place slots where the code under
    // test does; the numbers noted below are checked by a test of their own.
    std::uint32_t index() const { return machineIndex(progressive, doubleUp, variation, denomination); }
};

constexpr Machine deucesQuarterProgressive{switchOn, 0, DeucesWild, 2};             // 81
constexpr Machine tensHundredBoth{switchOn, switchOn, TensOrBetter, 7};              // 247
constexpr Machine jacksNickel{0, 0, JacksOrBetter, 0};                               // 0

// Changes the table only. The record keeps the former machine's words until loadMachineRecord is
// called.
void select(const Machine& m) {
    state.table.progressive = m.progressive;
    state.table.doubleUp = m.doubleUp;
    state.table.variation = m.variation;
    state.table.denomination = m.denomination;
}

// Builds the value from the highest byte down, so the bytes 01 02 03 04 give 0x04030201. The cast
// matters where char is signed: 0xFF would otherwise widen to all ones and spoil the upper bytes.
// Reading past the end throws, through at().
std::uint32_t wordAt(const std::string& bytes, std::size_t offset) {
    std::uint32_t value = 0;
    for (int b = 3; b >= 0; --b) value = value << 8 | static_cast<std::uint8_t>(bytes.at(offset + b));
    return value;
}

// Gives each word its own value, so that a word shifted, skipped or left over is noticed. From
// base 0x04030201, word 1 becomes 0x05040302. Sums wrap at 32 bits.
void fillRecord(std::uint32_t base) {
    for (std::uint32_t w = 0; w < recordWords; ++w) state.record.words[w] = base + w * 0x01010101u;
}

// The record and the open file are shared by the whole process, so each test starts from a reset
// state and leaves the file closed. Some tests close it themselves, so closing twice has to be
// harmless.
class StatisticsFile : public ::testing::Test {
protected:
    void SetUp() override { resetProgramState(); }
    void TearDown() override { closeStatisticsFile(); }
};

// Pins the index of three machines, the first and two far apart; a changed numbering would give
// every saved slot to another machine.
TEST_F(StatisticsFile, MachineIndexesLandOnTheirSlots) {
    EXPECT_EQ(jacksNickel.index(), 0u);
    EXPECT_EQ(deucesQuarterProgressive.index(), 81u);
    EXPECT_EQ(tensHundredBoth.index(), 247u);
}

TEST_F(StatisticsFile, SaveWritesWords0To63LittleEndianAtTheSlot) {
    writeFile(statisticsFileName, std::string(resetFileBytes, '\0'));
    openStatisticsFile();
    select(deucesQuarterProgressive);
    fillRecord(0x04030201u);
    saveMachineRecord();

    const std::string bytes = readFile(statisticsFileName);
    ASSERT_EQ(bytes.size(), resetFileBytes);
    // 81 * 256 = 20736, the first byte of the slot.
    const std::size_t slot = 81 * 256;
    EXPECT_EQ(static_cast<std::uint8_t>(bytes[slot]), 0x01);  // low byte first
    EXPECT_EQ(static_cast<std::uint8_t>(bytes[slot + 3]), 0x04);
    for (std::uint32_t w = 0; w < 64; ++w) EXPECT_EQ(wordAt(bytes, slot + 4 * w), state.record.words[w]) << w;
    // Nothing else changed: words 64..79 are not written into the next slot.
    EXPECT_EQ(bytes.substr(0, slot), std::string(slot, '\0'));
    // If all 80 words were saved, words 64 to 79 would cover the first 64 bytes of slot 82 and
    // show up here.
    EXPECT_EQ(bytes.substr(slot + 256), std::string(resetFileBytes - slot - 256, '\0'));
}

TEST_F(StatisticsFile, LoadReplacesWords0To63AndKeepsTheMemoryWords) {
    std::string bytes(resetFileBytes, '\0');
    // Byte i of the slot holds i, so each word is known from its place: word 1 comes from bytes 4
    // to 7 and must be 0x07060504.
    for (std::size_t i = 0; i < 256; ++i) bytes[247 * 256 + i] = static_cast<char>(i);
    bytes[248 * 256] = '\x7f';  // the following slot must not leak into words 64..79
    writeFile(statisticsFileName, bytes);
    openStatisticsFile();
    select(tensHundredBoth);
    fillRecord(1000);
    loadMachineRecord();

    for (std::uint32_t w = 0; w < 64; ++w) {
        const std::uint32_t b = 4 * w;
        EXPECT_EQ(state.record.words[w], b | (b + 1) << 8 | (b + 2) << 16 | (b + 3) << 24) << w;
    }
    // The memory words must still hold the pattern from fillRecord. A load of 80 words would put
    // 0x7f into word 64.
    for (std::uint32_t w = 64; w < 80; ++w) EXPECT_EQ(state.record.words[w], 1000 + w * 0x01010101u) << w;
}

TEST_F(StatisticsFile, EachMachineComesBackAsSaved) {
    writeFile(statisticsFileName, std::string(resetFileBytes, '\0'));
    openStatisticsFile();
    select(jacksNickel);
    loadMachineRecord();
    state.record.credits() = 40;
    state.record.progressiveMeter() = 37;
    saveMachineRecord();

    select(tensHundredBoth);
    loadMachineRecord();
    // The second machine's zeros must have replaced the 40 credits just saved for the first.
    EXPECT_EQ(state.record.credits(), 0u);
    EXPECT_EQ(state.record.progressiveMeter(), 0u);
    state.record.credits() = 3;
    saveMachineRecord();

    closeStatisticsFile();
    // Clears the memory, so that the values checked next can come only from the file.
    resetProgramState();
    openStatisticsFile();  // as in the next run
    select(jacksNickel);
    loadMachineRecord();
    EXPECT_EQ(state.record.credits(), 40u);
    EXPECT_EQ(state.record.progressiveMeter(), 37u);
    select(tensHundredBoth);
    loadMachineRecord();
    EXPECT_EQ(state.record.credits(), 3u);
}

TEST_F(StatisticsFile, ResetWrites512ZeroSlotsAndKeepsTheMemoryWords) {
    // One file is shorter than two slots and one has full length: the reset has to lengthen the
    // first and overwrite the second, both to 512 * 256 = 131072 bytes.
    for (const std::size_t size : {std::size_t{300}, resetFileBytes}) {
        writeFile(statisticsFileName, std::string(size, '\x5a'));
        openStatisticsFile();
        fillRecord(7);
        resetStatisticsFile();
        closeStatisticsFile();

        // Checked after closing, so that the bytes have reached the file. The record in memory
        // outlives the close and is checked next.
        EXPECT_EQ(readFile(statisticsFileName), std::string(resetFileBytes, '\0')) << size;
        for (std::uint32_t w = 0; w < 64; ++w) EXPECT_EQ(state.record.words[w], 0u) << w;
        for (std::uint32_t w = 64; w < 80; ++w) EXPECT_EQ(state.record.words[w], 7 + w * 0x01010101u) << w;
    }
}

TEST_F(StatisticsFile, ResetMachineClearsOnlyItsSlotCreditsIncluded) {
    // Filled with a byte other than zero, so that a reset reaching into a neighbouring slot can be
    // seen.
    writeFile(statisticsFileName, std::string(resetFileBytes, '\x11'));
    openStatisticsFile();
    select(deucesQuarterProgressive);
    fillRecord(9);
    state.table.wealth = 500;
    resetMachineRecord();

    const std::string bytes = readFile(statisticsFileName);
    EXPECT_EQ(bytes.substr(81 * 256, 256), std::string(256, '\0'));
    EXPECT_EQ(bytes.substr(0, 81 * 256), std::string(81 * 256, '\x11'));
    EXPECT_EQ(bytes.substr(82 * 256), std::string(resetFileBytes - 82 * 256, '\x11'));
    EXPECT_EQ(state.record.credits(), 0u);
    // Wealth belongs to the player's table and not to the machine's record, so clearing a machine
    // must not touch it.
    EXPECT_EQ(state.table.wealth, 500u);
    EXPECT_EQ(state.record.words[64], 9 + 64 * 0x01010101u);
}

TEST_F(StatisticsFile, SlotBeyondTheEndLoadsZerosForTheMissingPart) {
    // Machine 81's slot is cut after 10 bytes: words 0 and 1 whole, word 2 half.
    std::string bytes(81 * 256, '\0');
    // The length is given because the text holds zero bytes; without it the string would stop
    // after the first byte.
    bytes += std::string("\x01\x00\x00\x00\x02\x00\x00\x00\x03\x04", 10);
    writeFile(statisticsFileName, bytes);
    openStatisticsFile();
    select(deucesQuarterProgressive);
    fillRecord(0xAAAA);
    loadMachineRecord();
    EXPECT_EQ(state.record.winAmount(), 1u);
    EXPECT_EQ(state.record.progressiveMeter(), 2u);
    // Bytes 03 and 04 are there and the upper two count as zero, which gives 0x0403. Nothing of
    // the old pattern may remain in the missing half.
    EXPECT_EQ(state.record.doubleWins(), 0x0403u);
    for (std::uint32_t w = 3; w < 64; ++w) EXPECT_EQ(state.record.words[w], 0u) << w;
    EXPECT_EQ(state.record.words[64], 0xAAAA + 64 * 0x01010101u);

    // Slot 247 starts at byte 63232, while the file ends at 20746.
    select(tensHundredBoth);  // wholly beyond the end
    fillRecord(0xBBBB);
    loadMachineRecord();
    for (std::uint32_t w = 0; w < 64; ++w) EXPECT_EQ(state.record.words[w], 0u) << w;
    EXPECT_EQ(readFile(statisticsFileName), bytes) << "a load changed the file";
}

// The file cannot be opened for reading and writing: every machine still keeps its own
// record for the run, and the file is left exactly as it was.
struct UnusableFile {
    const char* name;
    // Runs before the file's state is noted, so that whatever it makes counts as the state to be
    // left alone.
    std::function<void()> make;
    std::function<void()> open;
};

void PrintTo(const UnusableFile& c, std::ostream* os) { *os << c.name; }

// Folder permissions are opened first, while the process still has the right to change them. The
// change of user lasts until the function returns, so only the open runs without rights. A failed
// ASSERT leaves just this helper, not the test that called it.
void openAsUnprivilegedUser() {
    test::openToOthers(fs::current_path());
    test::AsUnprivilegedUser nobody;
    ASSERT_TRUE(nobody.ok());
    openStatisticsFile();
}

// Turns what stands at the path into text, so that a missing file, a folder and a file's content
// can be compared in the same way before and after. The folder test comes before the read, as a
// folder has no content to read.
std::string describe(const fs::path& path) {
    if (!fs::exists(path)) return "missing";
    if (fs::is_directory(path)) return "directory";
    return readFile(path);
}

// Adds a parameter to the existing fixture, so its reset and close still run around each case.
class WithoutTheFile : public StatisticsFile, public ::testing::WithParamInterface<UnusableFile> {};

TEST_P(WithoutTheFile, EachMachineKeepsItsOwnRecordInMemory) {
    GetParam().make();
    const std::string before = describe(statisticsFileName);
    GetParam().open();

    select(tensHundredBoth);
    loadMachineRecord();
    for (std::uint32_t w = 0; w < 80; ++w) EXPECT_EQ(state.record.words[w], 0u) << w;
    state.record.credits() = 50;  // fifty $100 coins
    state.record.gameNumber() = 4;
    state.record.words[70] = 2;   // five-coin total, memory only
    // There is no file to take this, so the record has to be kept in memory under its machine's
    // index.
    saveMachineRecord();

    select(jacksNickel);
    loadMachineRecord();
    EXPECT_EQ(state.record.credits(), 0u) << "credits carried over to another machine";
    EXPECT_EQ(state.record.gameNumber(), 0u);
    // Word 70 is no part of a slot, so the change of machine and the load leave it as it was.
    EXPECT_EQ(state.record.words[70], 2u) << "memory-only totals count across machines";
    state.record.credits() = 8;
    saveMachineRecord();

    select(tensHundredBoth);
    loadMachineRecord();
    EXPECT_EQ(state.record.credits(), 50u);
    EXPECT_EQ(state.record.gameNumber(), 4u);

    resetMachineRecord();
    EXPECT_EQ(state.record.credits(), 0u);
    select(jacksNickel);
    loadMachineRecord();
    EXPECT_EQ(state.record.credits(), 8u) << "reset machine cleared another machine";

    resetStatisticsFile();
    EXPECT_EQ(state.record.credits(), 0u);
    // Set by hand after the reset, so that the zero after the load must come from the cleared
    // storage and not from the record itself.
    state.record.credits() = 99;  // reset does not reload, the next load does
    loadMachineRecord();
    EXPECT_EQ(state.record.credits(), 0u);
    select(tensHundredBoth);
    loadMachineRecord();
    EXPECT_EQ(state.record.gameNumber(), 0u);
    EXPECT_EQ(state.record.words[70], 2u);

    closeStatisticsFile();
    // Compared after closing, in case the close itself were to create or write something.
    EXPECT_EQ(describe(statisticsFileName), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WithoutTheFile,
    ::testing::Values(
        UnusableFile{"Missing", [] {}, openStatisticsFile},
        UnusableFile{"Directory", [] { fs::create_directory(statisticsFileName); }, openStatisticsFile}),
    [](const auto& info) { return std::string(info.param.name); });

// A read-only file is read, for root as for any user; what the run saves is kept in memory for
// the run and the file is left as it was.
class ReadOnlyFile : public StatisticsFile, public ::testing::WithParamInterface<bool> {};

// Reads come from the file until the run saves something, and the saved copy then takes its place.
// The file itself must stay byte for byte the same through a save and a reset.
TEST_P(ReadOnlyFile, IsReadAndLeftAloneWhileTheRunKeepsItsSaves) {
    const bool asNobody = GetParam();
    std::string bytes(resetFileBytes, '\0');
    // Word 6 of the slot, four bytes a word. Setting the low byte alone is enough, since it comes
    // first.
    bytes[tensHundredBoth.index() * slotBytes + 6 * 4] = 41;  // games played
    bytes[tensHundredBoth.index() * slotBytes + 8 * 4] = 7;   // credits
    writeFile(statisticsFileName, bytes);
    fs::permissions(statisticsFileName, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    if (asNobody) {
        // Only root can switch to another user; for anyone else this case would repeat the first.
        if (geteuid() != 0) GTEST_SKIP() << "the other case already runs as a user without the right";
        openAsUnprivilegedUser();
    } else {
        openStatisticsFile();
    }
    EXPECT_TRUE(statisticsFileIsReadOnly());

    select(tensHundredBoth);
    loadMachineRecord();
    EXPECT_EQ(state.record.gameNumber(), 41u) << "the stored record was not read";
    EXPECT_EQ(state.record.credits(), 7u);
    state.record.gameNumber() = 42;
    // False says that the file did not take the save, not that the record is lost: the load
    // further down gets 42 back.
    EXPECT_FALSE(saveMachineRecord()) << "a save the file cannot take is reported";
    select(jacksNickel);
    loadMachineRecord();
    EXPECT_EQ(state.record.gameNumber(), 0u);
    select(tensHundredBoth);
    loadMachineRecord();
    EXPECT_EQ(state.record.gameNumber(), 42u) << "the run's own save was lost";
    EXPECT_EQ(state.record.credits(), 7u);

    // The file still holds 41 games for this machine, so the reset has to hide the stored bytes
    // for the rest of the run, not just drop the run's own saves.
    resetStatisticsFile();
    loadMachineRecord();
    EXPECT_EQ(state.record.gameNumber(), 0u) << "a reset shows as one";
    closeStatisticsFile();
    EXPECT_EQ(readFile(statisticsFileName), bytes) << "the read-only file was written";
}

INSTANTIATE_TEST_SUITE_P(AsWhoever, ReadOnlyFile, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "Nobody" : "ThisUser"); });

// Records kept in memory must end with the close. The program state is reset in between, so the 12
// credits could come back only from storage that outlived it, and no file may appear as a side
// effect.
TEST_F(StatisticsFile, EachRunWithoutTheFileStartsAtZero) {
    openStatisticsFile();
    select(jacksNickel);
    state.record.credits() = 12;
    saveMachineRecord();
    closeStatisticsFile();

    resetProgramState();
    openStatisticsFile();
    select(jacksNickel);
    loadMachineRecord();
    EXPECT_EQ(state.record.credits(), 0u);
    EXPECT_FALSE(fs::exists(statisticsFileName));
}

TEST_F(StatisticsFile, AByteBufferHoldsExactlyWhatTheFileWould) {
    // The same loads, saves and resets on a short real file and on a buffer of the same bytes.
    const std::string start = std::string(300, '\x11');
    // Plays one fixed sequence on whichever storage is opened and returns what the loads saw. The
    // loads come before the saves, so they also show how bytes beyond the old end read: machine
    // 247 is saved first, and slot 81 then lies in the gap between byte 300 and that slot.
    const auto play = [](const std::function<void()>& open) {
        resetProgramState();
        open();
        std::vector<std::uint32_t> loaded;
        for (const Machine& m : {tensHundredBoth, jacksNickel, deucesQuarterProgressive}) {
            select(m);
            loadMachineRecord();
            // Only the words that belong to a slot are collected; the memory words never come from
            // the storage.
            loaded.insert(loaded.end(), state.record.words.begin(), state.record.words.begin() + persistedWords);
            fillRecord(m.index() * 0x01000193u);
            saveMachineRecord();
        }
        select(jacksNickel);
        resetMachineRecord();
        // Closed before the bytes are compared, so that the file is complete on disk.
        closeStatisticsFile();
        return loaded;
    };
    writeFile(statisticsFileName, start);
    const auto fromFile = play(openStatisticsFile);
    std::vector<std::uint8_t> buffer(start.begin(), start.end());
    // The buffer is handed over by reference and grows in place, so it has to outlive the run.
    const auto fromBuffer = play([&] { openStatisticsBuffer(buffer); });
    EXPECT_EQ(fromBuffer, fromFile) << "loads";
    EXPECT_EQ(std::string(buffer.begin(), buffer.end()), readFile(statisticsFileName)) << "the bytes left behind";
    // Storage grows to the end of the highest slot saved and no further: (247 + 1) * 256 = 63488
    // bytes, not the full length that a reset of the whole file writes.
    EXPECT_EQ(buffer.size(), std::size_t{tensHundredBoth.index() + 1} * slotBytes);
}

}  // namespace
}  // namespace zarvik

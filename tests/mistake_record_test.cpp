// The record of mistakes on disk: damaged, cut and hostile files read as far as they are sound
// and never changed by reading; appends of whole lines; the trim to the newest 10,000 lines.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/text_file.h"
#include "tests/mistake_test_entries.h"
#include "tests/persistence_test_files.h"
#include "trainer/session/mistake_record.h"

namespace zarvik::trainer {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using test::jacksMistake;
using test::jacksMistakeAfter;
using test::readFile;
using test::writeFile;
using Status = MistakeRecordStatus;

const fs::path recordPath{mistakeRecordFileName};
const std::string header = std::string(mistakeRecordHeader) + "\n";

std::string lineOf(const MistakeEntry& entry) { return mistakeLine(entry).value(); }

std::string goodLine(long long n) { return lineOf(jacksMistakeAfter(n)); }

// What must not change when the file is only read.
struct FileStamp {
    std::string bytes;
    ino_t inode = 0;
    timespec modified{};
    mode_t mode = 0;

    static std::optional<FileStamp> of(const fs::path& path) {
        struct stat info {};
        if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
        return FileStamp{readFile(path), info.st_ino, info.st_mtim, info.st_mode};
    }
    friend bool operator==(const FileStamp& a, const FileStamp& b) {
        return a.bytes == b.bytes && a.inode == b.inode && a.modified.tv_sec == b.modified.tv_sec &&
               a.modified.tv_nsec == b.modified.tv_nsec && a.mode == b.mode;
    }
};

// --- Reading ---------------------------------------------------------------------

struct ReadCase {
    const char* name;
    std::function<void()> make;  // puts the file in place
    Status status;
    std::vector<long long> entries;  // the good lines' numbers, oldest first
    std::size_t damaged;
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

void recordOf(const std::string& afterHeader) { writeFile(recordPath, header + afterHeader); }

const ReadCase readCases[] = {
    {"Missing", [] {}, Status::Missing, {}, 0},
    {"Empty", [] { writeFile(recordPath, ""); }, Status::Ok, {}, 0},
    {"HeaderOnly", [] { recordOf(""); }, Status::Ok, {}, 0},
    {"HeaderWithoutItsNewline", [] { writeFile(recordPath, std::string(mistakeRecordHeader)); }, Status::Ok, {}, 0},
    {"GoodLines", [] { recordOf(goodLine(1) + goodLine(2) + goodLine(3)); }, Status::Ok, {1, 2, 3}, 0},
    {"ALineCutShortAtTheEnd",
     [] { recordOf(goodLine(1) + goodLine(2) + goodLine(3).substr(0, 30)); }, Status::Ok, {1, 2}, 1},
    {"AWholeLastLineWhoseNewlineNeverCame",
     [] { recordOf(goodLine(1) + goodLine(2).substr(0, goodLine(2).size() - 1)); }, Status::Ok, {1}, 1},
    {"ACutLineJoinedByTheNext",
     [] { recordOf(goodLine(1) + goodLine(2).substr(0, 40) + goodLine(3)); }, Status::Ok, {1}, 1},
    {"EmptyLines", [] { recordOf("\n" + goodLine(1) + "\n\n" + goodLine(2)); }, Status::Ok, {1, 2}, 3},
    {"CrLfLines",
     [] {
         std::string line = goodLine(1);
         line.insert(line.size() - 1, "\r");
         recordOf(line + goodLine(2));
     },
     Status::Ok, {2}, 1},
    {"NulBytes",
     [] {
         std::string withNul = goodLine(2);
         withNul[5] = '\0';
         recordOf(goodLine(1) + "\0\0\0\n"s + withNul + goodLine(3) + "\0"s);
     },
     Status::Ok, {1, 3}, 3},
    {"AHugeLineInTheMiddle", [] { recordOf(goodLine(1) + std::string(8 << 20, 'x') + "\n" + goodLine(2)); },
     Status::Ok, {1, 2}, 1},
    {"AHugeCutLineAtTheEnd", [] { recordOf(goodLine(1) + std::string(8 << 20, '\t')); }, Status::Ok, {1}, 1},
    {"RandomBytesBetweenGoodLines",
     [] { recordOf(goodLine(1) + "\xFF\xFE\x80 ~\t\t\t\x01\n" + goodLine(2) + "# zarvik mistakes 1\n" + goodLine(3)); },
     Status::Ok, {1, 2, 3}, 2},
    {"AnotherVersion", [] { writeFile(recordPath, "# zarvik mistakes 2\n" + goodLine(1)); }, Status::NotThisVersion,
     {}, 0},
    {"CrLfHeader", [] { writeFile(recordPath, std::string(mistakeRecordHeader) + "\r\n" + goodLine(1)); },
     Status::NotThisVersion, {}, 0},
    {"AByteOrderMarkBeforeTheHeader", [] { writeFile(recordPath, "\xEF\xBB\xBF" + header + goodLine(1)); },
     Status::NotThisVersion, {}, 0},
    {"NoHeader", [] { writeFile(recordPath, goodLine(1)); }, Status::NotThisVersion, {}, 0},
    {"AFolder", [] { fs::create_directory(recordPath); }, Status::CannotRead, {}, 0},
    {"APipe", [] { mkfifo(recordPath.c_str(), 0666); }, Status::CannotRead, {}, 0},
};

class RecordRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(RecordRead, SkipsAndCountsDamagedLinesAndNeverChangesTheFile) {
    const ReadCase& c = GetParam();
    c.make();
    const auto before = FileStamp::of(recordPath);
    const MistakeRecord record = readMistakeRecord();
    EXPECT_EQ(record.status, c.status);
    std::vector<MistakeEntry> expected;
    for (const long long n : c.entries) expected.push_back(jacksMistakeAfter(n));
    EXPECT_EQ(record.entries, expected);
    EXPECT_EQ(record.damagedLines, c.damaged);
    EXPECT_EQ(FileStamp::of(recordPath), before);
    EXPECT_EQ(fs::exists(recordPath), c.status != Status::Missing) << "reading made a file";
}

INSTANTIATE_TEST_SUITE_P(MistakeRecord, RecordRead, ::testing::ValuesIn(readCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MistakeRecord, AFileThatCannotBeReadIsReportedAndLeftAsItIs) {
    recordOf(goodLine(1));
    fs::permissions(recordPath, fs::perms::owner_write);
    test::openToOthers(fs::current_path());
    const auto before = FileStamp::of(recordPath);
    {
        test::AsUnprivilegedUser nobody;
        if (!nobody.ok()) GTEST_SKIP() << "running as root, who may read any file, and cannot drop to nobody";
        EXPECT_EQ(readMistakeRecord().status, Status::CannotRead);
        EXPECT_EQ(appendMistake(jacksMistake()), Status::CannotWrite);
        EXPECT_EQ(trimMistakeRecord().status, Status::CannotRead);
    }
    EXPECT_EQ(FileStamp::of(recordPath), before);
}

// --- Appending -------------------------------------------------------------------

TEST(MistakeRecord, AppendsMakeTheFileWithItsHeaderAndReadBackInOrder) {
    const std::vector<MistakeEntry> entries = {jacksMistakeAfter(0), jacksMistakeAfter(60), jacksMistakeAfter(3600)};
    for (const MistakeEntry& e : entries) ASSERT_EQ(appendMistake(e), Status::Ok);
    EXPECT_EQ(readFile(recordPath), header + lineOf(entries[0]) + lineOf(entries[1]) + lineOf(entries[2]));
    const MistakeRecord record = readMistakeRecord();
    EXPECT_EQ(record.status, Status::Ok);
    EXPECT_EQ(record.entries, entries);
    EXPECT_EQ(record.damagedLines, 0u);
}

TEST(MistakeRecord, AnEmptyFileGetsTheHeaderFirst) {
    writeFile(recordPath, "");
    ASSERT_EQ(appendMistake(jacksMistake()), Status::Ok);
    EXPECT_EQ(readFile(recordPath), header + lineOf(jacksMistake()));
}

TEST(MistakeRecord, ALineCutByACrashStaysDamagedAndTheNextGoesOnALineOfItsOwn) {
    const std::string cut = goodLine(2).substr(0, 25);
    recordOf(goodLine(1) + cut);
    ASSERT_EQ(appendMistake(jacksMistakeAfter(3)), Status::Ok);
    EXPECT_EQ(readFile(recordPath), header + goodLine(1) + cut + "\n" + goodLine(3));
    const MistakeRecord record = readMistakeRecord();
    EXPECT_EQ(record.entries, (std::vector<MistakeEntry>{jacksMistakeAfter(1), jacksMistakeAfter(3)}));
    EXPECT_EQ(record.damagedLines, 1u);
}

TEST(MistakeRecord, AnEntryNoLineCanHoldIsNotAppended) {
    recordOf(goodLine(1));
    MistakeEntry joker = jacksMistake();
    joker.cards[0] = jokerCard;  // not in the Jacks or better deck
    EXPECT_EQ(appendMistake(joker), Status::NotAnEntry);
    EXPECT_EQ(readFile(recordPath), header + goodLine(1));
    fs::remove(recordPath);
    EXPECT_EQ(appendMistake(joker), Status::NotAnEntry);
    EXPECT_FALSE(fs::exists(recordPath)) << "nothing is made for an entry that is not written";
}

struct ForeignCase {
    const char* name;
    std::string bytes;
};

void PrintTo(const ForeignCase& c, std::ostream* os) { *os << c.name; }

class ForeignFile : public ::testing::TestWithParam<ForeignCase> {};

// Another version's record, or a file that is not ours at all: it keeps every byte.
TEST_P(ForeignFile, IsNeitherAppendedToNorTrimmedNorReplaced) {
    std::string lines;
    for (int n = 0; n < 10'005; ++n) lines += goodLine(n);
    writeFile(recordPath, GetParam().bytes + lines);
    const auto before = FileStamp::of(recordPath);
    EXPECT_EQ(appendMistake(jacksMistake()), Status::NotThisVersion);
    EXPECT_EQ(trimMistakeRecord().status, Status::NotThisVersion);
    EXPECT_EQ(readMistakeRecord().status, Status::NotThisVersion);
    EXPECT_EQ(FileStamp::of(recordPath), before);
}

INSTANTIATE_TEST_SUITE_P(MistakeRecord, ForeignFile,
                         ::testing::Values(ForeignCase{"NextVersion", "# zarvik mistakes 2\n"},
                                           ForeignCase{"LongerVersionNumber", "# zarvik mistakes 10\n"},
                                           ForeignCase{"CrLfHeader", "# zarvik mistakes 1\r\n"},
                                           ForeignCase{"SomeoneElsesTable", "name\tscore\n"},
                                           ForeignCase{"NoHeaderAtAll", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MistakeRecord, AReadOnlyFileAndAFolderThatCannotBeWrittenAreLeftAlone) {
    std::string lines;
    for (int n = 0; n < 10'001; ++n) lines += goodLine(n);
    recordOf(lines);
    fs::permissions(recordPath, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::create_directory("closed");
    fs::permissions("closed", fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    test::openToOthers(fs::current_path());  // the folder itself would allow the trim's rename
    const auto before = FileStamp::of(recordPath);
    {
        test::AsUnprivilegedUser nobody;
        if (!nobody.ok()) GTEST_SKIP() << "running as root, who may write any file, and cannot drop to nobody";
        EXPECT_EQ(appendMistake(jacksMistake()), Status::CannotWrite);
        EXPECT_EQ(trimMistakeRecord().status, Status::CannotWrite);
        EXPECT_EQ(readMistakeRecord().entries.size(), 10'001u) << "a read-only record is still read";
        EXPECT_EQ(appendMistake(jacksMistake(), "closed" / recordPath), Status::CannotWrite);
    }
    EXPECT_EQ(FileStamp::of(recordPath), before);
    EXPECT_FALSE(fs::exists("closed" / recordPath));
}

// --- Trimming --------------------------------------------------------------------

// A record of `count` lines, numbered from 0, with every line whose number `damaged` picks cut short.
std::vector<std::string> numberedLines(int count, const std::function<bool(int)>& damaged) {
    std::vector<std::string> lines;
    for (int n = 0; n < count; ++n) lines.push_back(damaged(n) ? goodLine(n).substr(0, 33) + "\n" : goodLine(n));
    return lines;
}

std::string concatenated(const std::vector<std::string>& lines, std::size_t from) {
    std::string out;
    for (std::size_t i = from; i < lines.size(); ++i) out += lines[i];
    return out;
}

TEST(MistakeRecordTrim, KeepsTheHeaderAndTheNewest10000LinesDamagedOnesCountedAndKept) {
    static_assert(mistakeRecordKeptLines == 10'000);
    // Damaged lines among both the dropped and the kept ones, one of them the oldest kept.
    const auto damaged = [](int n) { return n % 997 == 0 || n == 7 || n == 8; };
    const std::vector<std::string> lines = numberedLines(10'009, damaged);
    recordOf(concatenated(lines, 0));

    const MistakeTrim trim = trimMistakeRecord();
    EXPECT_EQ(trim.status, Status::Ok);
    EXPECT_EQ(trim.droppedLines, 9u);
    EXPECT_EQ(readFile(recordPath), header + concatenated(lines, 9));

    const MistakeRecord record = readMistakeRecord();
    std::size_t damagedKept = 0;
    std::vector<MistakeEntry> expected;
    for (int n = 9; n < 10'009; ++n) {
        if (damaged(n)) {
            ++damagedKept;
        } else {
            expected.push_back(jacksMistakeAfter(n));
        }
    }
    EXPECT_EQ(record.entries, expected);
    EXPECT_EQ(record.damagedLines, damagedKept);
    EXPECT_EQ(record.entries.size() + record.damagedLines, 10'000u);
}

TEST(MistakeRecordTrim, ACutLastLineIsOneOfTheKeptAndStaysAsItIs) {
    std::vector<std::string> lines = numberedLines(10'002, [](int) { return false; });
    lines.back() = lines.back().substr(0, 50);
    recordOf(concatenated(lines, 0));
    const MistakeTrim trim = trimMistakeRecord();
    EXPECT_EQ(trim.status, Status::Ok);
    EXPECT_EQ(trim.droppedLines, 2u);
    EXPECT_EQ(readFile(recordPath), header + concatenated(lines, 2));
    ASSERT_EQ(appendMistake(jacksMistake()), Status::Ok);
    EXPECT_EQ(readFile(recordPath), header + concatenated(lines, 2) + "\n" + lineOf(jacksMistake()));
}

TEST(MistakeRecordTrim, ARecordOfNoMoreThan10000LinesIsNotRewritten) {
    for (const int count : {0, 1, 10'000}) {
        recordOf(concatenated(numberedLines(count, [](int n) { return n == 0; }), 0));
        const auto before = FileStamp::of(recordPath);
        const MistakeTrim trim = trimMistakeRecord();
        EXPECT_EQ(trim.status, Status::Ok) << count;
        EXPECT_EQ(trim.droppedLines, 0u) << count;
        EXPECT_EQ(FileStamp::of(recordPath), before) << count;
    }
    fs::remove(recordPath);
    EXPECT_EQ(trimMistakeRecord().status, Status::Missing);
    EXPECT_FALSE(fs::exists(recordPath));
}

// Stands for a user without the right to write the file, which root always has.
bool mayNotWrite(const fs::path&) { return false; }

TEST(MistakeRecordTrim, AFileTheUserMayNotWriteIsNotReplaced) {
    recordOf(concatenated(numberedLines(10'001, [](int) { return false; }), 0));
    const auto before = FileStamp::of(recordPath);
    const platform::WriteAccessCheck previous = platform::setWriteAccessCheck(mayNotWrite);
    const MistakeTrim trim = trimMistakeRecord();
    const Status append = appendMistake(jacksMistake());
    platform::setWriteAccessCheck(previous);
    EXPECT_EQ(trim.status, Status::CannotWrite);
    EXPECT_EQ(trim.droppedLines, 0u);
    EXPECT_EQ(append, Status::CannotWrite);
    EXPECT_EQ(FileStamp::of(recordPath), before);
}

TEST(MistakeRecordTrim, InMemoryKeepsTheNewestLinesOfAnyCount) {
    const std::string lines = "a\nb\n\nc";  // four lines, the empty one and the cut one counted
    const std::string bytes = header + lines;
    EXPECT_EQ(keepNewestLines(bytes, 4), std::nullopt);
    EXPECT_EQ(keepNewestLines(bytes, 3), header + "b\n\nc");
    EXPECT_EQ(keepNewestLines(bytes, 1), header + "c");
    EXPECT_EQ(keepNewestLines(bytes, 0), header);
    EXPECT_EQ(keepNewestLines("# zarvik mistakes 2\na\nb\n", 1), std::nullopt);
}

}  // namespace
}  // namespace zarvik::trainer

// The record of mistakes on disk: damaged, cut and hostile files read as far as they are sound,
// from their end, and never changed by reading; links refused; appends of whole lines; the
// trim to the newest 10,000 good lines.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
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

// Puts a record with chosen bytes, rights or file type in the current folder, has it read,
// appended to or trimmed, then checks the returned status and what is left on disk. The path is
// relative, so it follows the current folder, and a case that makes no file counts on finding none
// there. Good lines are one scripted mistake moved on by a number of seconds; damaged ones are cut
// or altered copies, or junk. Stamps taken before and after a call show whether it touched the
// file.
const fs::path recordPath{mistakeRecordFileName};
// The constant holds no newline, so it is added here; the cases for a bare header and for a CR LF
// one start from the constant instead.
const std::string header = std::string(mistakeRecordHeader) + "\n";

// The line comes with its newline, so lines can be joined as they are. An entry that no line can
// hold makes value() throw, which fails the test instead of writing nothing.
std::string lineOf(const MistakeEntry& entry) { return mistakeLine(entry).value(); }

// Only the time differs between these lines: goodLine(1) starts with 2026-12-20T14:04:00Z, one
// second after the scripted 14:03:59. The time has a fixed width, so the lines are equally long
// and a cut at a given byte falls in the same field of each.
std::string goodLine(long long n) { return lineOf(jacksMistakeAfter(n)); }

// What must not change when the file is only read.
struct FileStamp {
    std::string bytes;
    // A file replaced by a renamed copy has another inode, even when its bytes are the same.
    ino_t inode = 0;
    // Shows a rewrite in place that put the same bytes back.
    timespec modified{};
    mode_t mode = 0;

    // Gives nullopt for a missing file and for anything but a regular one, so two such stamps
    // compare equal. stat follows links, so a link would be stamped as the file it points to.
    static std::optional<FileStamp> of(const fs::path& path) {
        struct stat info {};
        // This test has to come before readFile: opening a pipe that has no writer would block the
        // test for good.
        if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
        return FileStamp{readFile(path), info.st_ino, info.st_mtim, info.st_mode};
    }
    friend bool operator==(const FileStamp& a, const FileStamp& b) {
        // Nanoseconds are compared too, because a test often writes the file and calls the code
        // under test within the same second.
        return a.bytes == b.bytes && a.inode == b.inode && a.modified.tv_sec == b.modified.tv_sec &&
               a.modified.tv_nsec == b.modified.tv_nsec && a.mode == b.mode;
    }
};

// --- Reading ---------------------------------------------------------------------

struct ReadCase {
    const char* name;
    // Runs in the test body, not when the table is built, so the file lands in the folder that is
    // current for that test.
    std::function<void()> make;  // puts the file in place
    Status status;
    // Each number is the argument of goodLine and jacksMistakeAfter, so one number stands for both
    // the line written and the entry expected back.
    std::vector<long long> entries;  // the good lines' numbers, oldest first
    // Lines are counted, not faults: a cut line that runs into the next one is a single damaged
    // line and takes the good one with it.
    std::size_t damaged;
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

// For cases about the lines only; a case about the header itself writes the whole file.
void recordOf(const std::string& afterHeader) { writeFile(recordPath, header + afterHeader); }

// A last line without its newline counts as damaged even when all its fields are there, since
// nothing shows that it was written to its end. Empty lines count as well: one before the first
// good line and two between the good ones make 3. A header repeated among the lines is just
// another damaged line, while a wrong first line makes the whole file NotThisVersion, with no
// entries and no damage counted.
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
         // Goes in just before the newline that ends the line. The carriage return then belongs to
         // the last field, and the line is damaged although the rest of it is sound.
         line.insert(line.size() - 1, "\r");
         recordOf(line + goodLine(2));
     },
     Status::Ok, {2}, 1},
    {"NulBytes",
     [] {
         std::string withNul = goodLine(2);
         // Index 5 is the first digit of the month in 2026-12-20, so the line keeps its length and
         // its tabs and only the time is spoilt.
         withNul[5] = '\0';
         // The s suffix makes std::string literals that keep their NUL bytes; a plain literal
         // would end at the first one. The three damaged lines are the NULs before the newline,
         // the altered second line and the lone NUL at the end.
         recordOf(goodLine(1) + "\0\0\0\n"s + withNul + goodLine(3) + "\0"s);
     },
     Status::Ok, {1, 3}, 3},
    {"AHugeLineInTheMiddle", [] { recordOf(goodLine(1) + std::string(8 << 20, 'x') + "\n" + goodLine(2)); },
     Status::Ok, {1, 2}, 1},
    {"AHugeCutLineAtTheEnd", [] { recordOf(goodLine(1) + std::string(8 << 20, '\t')); }, Status::Ok, {1}, 1},
    {"RandomBytesBetweenGoodLines",
     [] { recordOf(goodLine(1) + "\xFF\xFE\x80 ~\t\t\t\x01\n" + goodLine(2) + "# zarvik mistakes 1\n" + goodLine(3)); },
     Status::Ok, {1, 2, 3}, 2},
    {"AnotherVersion", [] { writeFile(recordPath, "# zarvik mistakes 3\n" + goodLine(1)); }, Status::NotThisVersion,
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
    // Taken after the file is put in place and before the read, so that only the read lies between
    // the two stamps.
    const auto before = FileStamp::of(recordPath);
    const MistakeRecord record = readMistakeRecord();
    EXPECT_EQ(record.status, c.status);
    std::vector<MistakeEntry> expected;
    for (const long long n : c.entries) expected.push_back(jacksMistakeAfter(n));
    EXPECT_EQ(record.entries, expected);
    EXPECT_EQ(record.damagedLines, c.damaged);
    EXPECT_EQ(FileStamp::of(recordPath), before);
    // A folder and a pipe have no stamp, so the comparison above says nothing about them; this
    // line shows that they are still there.
    EXPECT_EQ(fs::exists(recordPath), c.status != Status::Missing) << "reading made a file";
}

// GoogleTest builds the test names from these strings, so they must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(MistakeRecord, RecordRead, ::testing::ValuesIn(readCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MistakeRecord, AFileThatCannotBeReadIsReportedAndLeftAsItIs) {
    recordOf(goodLine(1));
    // Replaces all the permission bits, which leaves nobody the right to read, the owner included.
    fs::permissions(recordPath, fs::perms::owner_write);
    test::openToOthers(fs::current_path());
    const auto before = FileStamp::of(recordPath);
    {
        // Lives only to the end of the block, so the stamp after it is taken with the test's own
        // rights again. GTEST_SKIP returns from the test and leaves that last check out.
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
    // The header stands once, at the top: the first append makes it and the later two add nothing
    // but their line.
    EXPECT_EQ(readFile(recordPath), header + lineOf(entries[0]) + lineOf(entries[1]) + lineOf(entries[2]));
    const MistakeRecord record = readMistakeRecord();
    EXPECT_EQ(record.status, Status::Ok);
    EXPECT_EQ(record.entries, entries);
    EXPECT_EQ(record.damagedLines, 0u);
}

TEST(MistakeRecord, ARecordOfTheFirstVersionIsReadAndItsFirstAppendWritesItInThisOne) {
    // Good lines of the first version have the same bytes as lines of this version that hold no
    // chart lines, so goodLine serves for both.
    const std::string old = std::string(firstVersionHeader) + "\n" + goodLine(1) + "not a line\n" + goodLine(2);
    writeFile(recordPath, old);
    const MistakeRecord before = readMistakeRecord();
    EXPECT_EQ(before.status, Status::Ok);
    ASSERT_EQ(before.entries.size(), 2u);
    EXPECT_EQ(before.entries[0].lines, std::nullopt) << "its lines keep no chart lines";
    EXPECT_EQ(before.damagedLines, 1u);

    MistakeEntry made = jacksMistakeAfter(3);
    made.lines = RecordedLines{strategy::ChartTier::Basic, "", {15, "Low pair"}, {3, "4 to a flush"}};
    ASSERT_EQ(appendMistake(made), Status::Ok);
    // This append rewrites the whole file: the header changes, the good lines are copied byte for
    // byte and the damaged one is dropped. An append to a record already in this version keeps its
    // damaged lines.
    EXPECT_EQ(readFile(recordPath), header + goodLine(1) + goodLine(2) + lineOf(made));
    const MistakeRecord after = readMistakeRecord();
    ASSERT_EQ(after.entries.size(), 3u);
    // Comparing the whole entry shows that the chart lines come back from the file as they went
    // in.
    EXPECT_EQ(after.entries.back(), made);
}

TEST(MistakeRecord, AnEmptyFileGetsTheHeaderFirst) {
    // A file that exists but is empty counts as a record without lines, not as a foreign file, so
    // the append may start it.
    writeFile(recordPath, "");
    ASSERT_EQ(appendMistake(jacksMistake()), Status::Ok);
    EXPECT_EQ(readFile(recordPath), header + lineOf(jacksMistake()));
}

TEST(MistakeRecord, ALineCutByACrashStaysDamagedAndTheNextGoesOnALineOfItsOwn) {
    // The first 25 bytes hold the 20 of the time, a tab, and the next two fields of one digit,
    // each with its tab. The cards never made it.
    const std::string cut = goodLine(2).substr(0, 25);
    recordOf(goodLine(1) + cut);
    ASSERT_EQ(appendMistake(jacksMistakeAfter(3)), Status::Ok);
    // The append first ends the cut line with a newline. Without that the new line would join it,
    // and both would be lost as one damaged line.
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
    // The second half starts without a file: the entry must be refused before anything is created,
    // or a record with only a header would stay behind.
    fs::remove(recordPath);
    EXPECT_EQ(appendMistake(joker), Status::NotAnEntry);
    EXPECT_FALSE(fs::exists(recordPath)) << "nothing is made for an entry that is not written";
}

struct ForeignCase {
    const char* name;
    // Stands in front of the good lines, where the header belongs.
    std::string bytes;
};

void PrintTo(const ForeignCase& c, std::ostream* os) { *os << c.name; }

class ForeignFile : public ::testing::TestWithParam<ForeignCase> {};

// Another version's record, or a file that is not ours at all: it keeps every byte.
TEST_P(ForeignFile, IsNeitherAppendedToNorTrimmedNorReplaced) {
    std::string lines;
    // More lines than a trim keeps, so a trim that overlooked the header would have 5 to drop and
    // would rewrite the file.
    for (int n = 0; n < 10'005; ++n) lines += goodLine(n);
    writeFile(recordPath, GetParam().bytes + lines);
    const auto before = FileStamp::of(recordPath);
    EXPECT_EQ(appendMistake(jacksMistake()), Status::NotThisVersion);
    EXPECT_EQ(trimMistakeRecord().status, Status::NotThisVersion);
    EXPECT_EQ(readMistakeRecord().status, Status::NotThisVersion);
    EXPECT_EQ(FileStamp::of(recordPath), before);
}

// The header must match as a whole line. "# zarvik mistakes 10" begins with the text of version 1,
// so a comparison of the beginning alone would take it for a record of that version.
INSTANTIATE_TEST_SUITE_P(MistakeRecord, ForeignFile,
                         ::testing::Values(ForeignCase{"NextVersion", "# zarvik mistakes 3\n"},
                                           ForeignCase{"LongerVersionNumber", "# zarvik mistakes 10\n"},
                                           ForeignCase{"CrLfHeader", "# zarvik mistakes 1\r\n"},
                                           ForeignCase{"SomeoneElsesTable", "name\tscore\n"},
                                           ForeignCase{"NoHeaderAtAll", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MistakeRecord, AReadOnlyFileAndAFolderThatCannotBeWrittenAreLeftAlone) {
    std::string lines;
    // One line over the limit, so the trim has a reason to write and cannot return Ok merely for
    // want of work.
    for (int n = 0; n < 10'001; ++n) lines += goodLine(n);
    recordOf(lines);
    fs::permissions(recordPath, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::create_directory("closed");
    // Others may list and enter the folder but make nothing in it.
    fs::permissions("closed", fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    test::openToOthers(fs::current_path());  // the folder itself would allow the trim's rename
    const auto before = FileStamp::of(recordPath);
    {
        test::AsUnprivilegedUser nobody;
        if (!nobody.ok()) GTEST_SKIP() << "running as root, who may write any file, and cannot drop to nobody";
        EXPECT_EQ(appendMistake(jacksMistake()), Status::CannotWrite);
        EXPECT_EQ(trimMistakeRecord().status, Status::CannotWrite);
        EXPECT_EQ(readMistakeRecord().entries.size(), 10'000u) << "a read-only record is still read";
        // No file is there yet, so this append fails at making one, while the first append in this
        // block fails on a file that exists.
        EXPECT_EQ(appendMistake(jacksMistake(), "closed" / recordPath), Status::CannotWrite);
    }
    EXPECT_EQ(FileStamp::of(recordPath), before);
    EXPECT_FALSE(fs::exists("closed" / recordPath));
}

// --- Trimming --------------------------------------------------------------------

// A record of `count` lines, numbered from 0, with every line whose number `damaged` picks cut short.
std::vector<std::string> numberedLines(int count, const std::function<bool(int)>& damaged) {
    std::vector<std::string> lines;
    // The newline is put back after the cut at 33 bytes, so the damage stays within one line and
    // does not swallow the next.
    for (int n = 0; n < count; ++n) lines.push_back(damaged(n) ? goodLine(n).substr(0, 33) + "\n" : goodLine(n));
    return lines;
}

// With `from` at 1 it gives what a trim leaves of 10,001 good lines; at or past the end it gives
// an empty string.
std::string concatenated(const std::vector<std::string>& lines, std::size_t from) {
    std::string out;
    for (std::size_t i = from; i < lines.size(); ++i) out += lines[i];
    return out;
}

TEST(MistakeRecordTrim, KeepsTheHeaderAndTheNewest10000GoodLinesOnly) {
    // The counts in these tests are written out as numbers, so a change of the limit stops the
    // build here instead of failing them one by one.
    static_assert(mistakeRecordKeptLines == 10'000);
    // Damaged lines among both the dropped and the kept ones, one of them the oldest kept.
    const auto damaged = [](int n) { return n % 997 == 0 || n == 7 || n == 8; };
    const std::vector<std::string> lines = numberedLines(10'020, damaged);
    recordOf(concatenated(lines, 0));

    const MistakeTrim trim = trimMistakeRecord();
    EXPECT_EQ(trim.status, Status::Ok);
    EXPECT_TRUE(trim.rewritten);
    std::string kept;
    std::vector<MistakeEntry> expected;
    // Walks back from the newest line and counts only good ones, which works out the expected
    // result apart from the code under test.
    for (int n = 10'019; n >= 0 && expected.size() < 10'000; --n) {
        if (damaged(n)) continue;
        kept.insert(0, goodLine(n));
        expected.insert(expected.begin(), jacksMistakeAfter(n));
    }
    EXPECT_EQ(readFile(recordPath), header + kept);
    const MistakeRecord record = readMistakeRecord();
    EXPECT_EQ(record.entries, expected);
    EXPECT_EQ(record.damagedLines, 0u);
    // The trimmed file holds exactly as many lines as one read takes, so nothing older is left
    // over.
    EXPECT_FALSE(record.olderLinesUnread);
}

// Damaged lines after the good ones once pushed every good line out.
TEST(MistakeRecordTrim, DamagedLinesNeverPushGoodOnesOut) {
    std::string lines;
    for (int n = 0; n < 100; ++n) lines += goodLine(n);
    for (int n = 0; n < 10'000; ++n) lines += "damaged line " + std::to_string(n) + "\n";
    recordOf(lines);
    const MistakeTrim trim = trimMistakeRecord();
    EXPECT_EQ(trim.status, Status::Ok);
    EXPECT_TRUE(trim.rewritten) << "10,100 lines are more than a record keeps";
    // All 100 good lines survive, because the limit is filled with good lines only; the damaged
    // ones help decide whether to trim, not what to keep.
    EXPECT_EQ(readFile(recordPath), header + concatenated(numberedLines(100, [](int) { return false; }), 0));
    EXPECT_FALSE(trimMistakeRecord().rewritten) << "a trimmed record needs no second trim";
}

TEST(MistakeRecordTrim, ACutLastLineGoesAndTheNextAppendStartsALineOfItsOwn) {
    std::vector<std::string> lines = numberedLines(10'002, [](int) { return false; });
    lines.back() = lines.back().substr(0, 50);
    recordOf(concatenated(lines, 0));
    const MistakeTrim trim = trimMistakeRecord();
    EXPECT_EQ(trim.status, Status::Ok);
    EXPECT_TRUE(trim.rewritten);
    lines.pop_back();
    EXPECT_EQ(readFile(recordPath), header + concatenated(lines, 1));
    ASSERT_EQ(appendMistake(jacksMistake()), Status::Ok);
    // The trimmed text ends with a newline, so this append adds none and leaves no empty line
    // between.
    EXPECT_EQ(readFile(recordPath), header + concatenated(lines, 1) + lineOf(jacksMistake()));
}

TEST(MistakeRecordTrim, ARecordOfNoMoreThan10000LinesIsNotRewritten) {
    for (const int count : {0, 1, 10'000}) {
        recordOf(concatenated(numberedLines(count, [](int n) { return n == 0; }), 0));
        const auto before = FileStamp::of(recordPath);
        const MistakeTrim trim = trimMistakeRecord();
        EXPECT_EQ(trim.status, Status::Ok) << count;
        EXPECT_FALSE(trim.rewritten) << count;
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
    // Returns the check it replaces. The new one holds for the whole program until it is set back,
    // so both calls are made in between and their results are kept for the checks below.
    const platform::WriteAccessCheck previous = platform::setWriteAccessCheck(mayNotWrite);
    const MistakeTrim trim = trimMistakeRecord();
    const Status append = appendMistake(jacksMistake());
    platform::setWriteAccessCheck(previous);
    EXPECT_EQ(trim.status, Status::CannotWrite);
    EXPECT_FALSE(trim.rewritten);
    EXPECT_EQ(append, Status::CannotWrite);
    EXPECT_EQ(FileStamp::of(recordPath), before);
}

TEST(MistakeRecordTrim, InMemoryKeepsTheNewestGoodLinesOfAnyCount) {
    const std::string bytes = header + goodLine(1) + "a\n" + goodLine(2) + "\n" + goodLine(3) + "c";
    // The lines are good 1, a, good 2, an empty one, good 3 and the cut c. Six are not more than
    // six, so nullopt says that there is nothing to rewrite.
    EXPECT_EQ(keepNewestLines(bytes, 6), std::nullopt) << "six lines, damaged ones counted";
    // Six lines are more than five, so the text is written anew, and since only three are good,
    // fewer than the limit remain.
    EXPECT_EQ(keepNewestLines(bytes, 5), header + goodLine(1) + goodLine(2) + goodLine(3));
    EXPECT_EQ(keepNewestLines(bytes, 2), header + goodLine(2) + goodLine(3));
    EXPECT_EQ(keepNewestLines(bytes, 0), header);
    EXPECT_EQ(keepNewestLines(header + "a line cut short", 0), header) << "the cut line is a line to drop";
    // Two lines are more than one, but the header is foreign, so the answer is again nullopt and
    // the bytes are left alone.
    EXPECT_EQ(keepNewestLines("# zarvik mistakes 3\n" + goodLine(1) + goodLine(2), 1), std::nullopt);
}

// --- Reading from the end ---------------------------------------------------------

TEST(MistakeRecord, ReadsTheNewest10000GoodLinesWhateverTheLength) {
    // Every third line damaged, so that the newest 10,000 good ones reach far back.
    const auto damaged = [](int n) { return n % 3 == 0; };
    recordOf(concatenated(numberedLines(20'000, damaged), 0));
    const MistakeRecord record = readMistakeRecord();
    ASSERT_EQ(record.status, Status::Ok);
    ASSERT_EQ(record.entries.size(), 10'000u);
    EXPECT_EQ(record.entries.front(), jacksMistakeAfter(5'000));
    EXPECT_EQ(record.entries.back(), jacksMistakeAfter(19'999));
    EXPECT_EQ(record.damagedLines, 5'000u) << "the damaged lines among the newest, not all of them";
    EXPECT_TRUE(record.olderLinesUnread);
}

// Reads whose parts end anywhere in a line, even inside its newline's neighbours, give the
// same record as one read of it all.
TEST(MistakeRecord, ReadsTheSameRecordWhereverItsPartsEnd) {
    const std::string bytes = header + goodLine(1) + "\n" + goodLine(2) + std::string(300, 'x') + "\n" + goodLine(3) +
                              goodLine(4).substr(0, 40);
    // A part as long as the text reads it all at once, which gives the result that the smaller
    // parts are held against.
    const MistakeRecord whole = parseMistakeRecord(bytes, 3, bytes.size());
    ASSERT_EQ(whole.entries, (std::vector<MistakeEntry>{jacksMistakeAfter(1), jacksMistakeAfter(2), jacksMistakeAfter(3)}));
    EXPECT_EQ(whole.damagedLines, 3u);
    EXPECT_FALSE(whole.olderLinesUnread);
    // With parts of 1 byte every newline lies at the edge of a part. The 300 bytes of x are longer
    // than the largest part, 129, so that line has to be pieced together from several.
    for (const std::size_t part : {1u, 2u, 3u, 17u, 64u, 100u, 101u, 127u, 128u, 129u}) {
        const MistakeRecord record = parseMistakeRecord(bytes, 3, part);
        EXPECT_EQ(record.entries, whole.entries) << part;
        EXPECT_EQ(record.damagedLines, whole.damagedLines) << part;
        EXPECT_EQ(record.olderLinesUnread, whole.olderLinesUnread) << part;
    }
    EXPECT_EQ(parseMistakeRecord(bytes, 2, 5).entries, (std::vector<MistakeEntry>{jacksMistakeAfter(2), jacksMistakeAfter(3)}));
    EXPECT_TRUE(parseMistakeRecord(bytes, 2, 5).olderLinesUnread);
}

// A record grown far beyond what memory holds: read and trimmed from its end. A file with a
// hole reads as zeros there, as a damaged stretch would.
TEST(MistakeRecord, AFileOfManyGigabytesIsReadAndTrimmedFromItsEnd) {
    recordOf(goodLine(0));
    constexpr std::uintmax_t hole = std::uintmax_t{64} << 30;
    std::error_code error;
    // Growing the file writes no data, so on file systems with sparse files the 64 GiB take almost
    // no room. The error_code form reports a refusal without throwing, so the test can be skipped.
    fs::resize_file(recordPath, hole, error);
    if (error) GTEST_SKIP() << "this file system holds no file of 64 GiB: " << error.message();
    {
        std::ofstream out(recordPath, std::ios::binary | std::ios::app);
        out << "\n" << concatenated(numberedLines(10'001, [](int) { return false; }), 0);
    }
    const MistakeRecord record = readMistakeRecord();
    ASSERT_EQ(record.status, Status::Ok);
    EXPECT_EQ(record.entries.size(), 10'000u);
    EXPECT_EQ(record.entries.front(), jacksMistakeAfter(1));
    EXPECT_EQ(record.damagedLines, 0u);
    const MistakeTrim trim = trimMistakeRecord();
    EXPECT_EQ(trim.status, Status::Ok);
    EXPECT_TRUE(trim.rewritten);
    // Loads the whole file, which is possible only because the trim has put a short one in place
    // of the 64 GiB.
    EXPECT_EQ(readFile(recordPath), header + concatenated(numberedLines(10'001, [](int) { return false; }), 1));
}

// --- Links in the record's place ------------------------------------------------------

TEST(MistakeRecord, ALinkInItsPlaceIsNeverFollowedNorReplaced) {
    // The statistics file, freshly made and empty, and a link to where nothing is.
    for (const bool dangling : {false, true}) {
        const fs::path pointedTo = dangling ? "nowhere.dat" : "ZARVIK.DAT";
        // Removes the link itself and not what it points to, which is why the target is removed
        // separately.
        fs::remove(recordPath);
        fs::remove(pointedTo);
        if (!dangling) writeFile(pointedTo, "");
        fs::create_symlink(pointedTo, recordPath);
        // An append that followed the link would succeed both times: an empty file is taken as a
        // record to begin, and a missing one is made.
        EXPECT_EQ(appendMistake(jacksMistake()), Status::CannotWrite) << pointedTo;
        EXPECT_EQ(readMistakeRecord().status, Status::CannotRead) << pointedTo;
        EXPECT_EQ(trimMistakeRecord().status, Status::CannotRead) << pointedTo;
        EXPECT_TRUE(fs::is_symlink(recordPath)) << pointedTo;
        EXPECT_EQ(fs::exists(pointedTo), !dangling) << "a dangling link made a file";
        if (!dangling) EXPECT_EQ(readFile(pointedTo), "") << "lines went into the statistics file";
    }
    // Nor is a link to a long record replaced by a trimmed copy.
    fs::remove(recordPath);
    // One line too many, so that a trim which followed the link would write a new file and rename
    // it over the link.
    writeFile("elsewhere.tsv", header + concatenated(numberedLines(10'001, [](int) { return false; }), 0));
    fs::create_symlink("elsewhere.tsv", recordPath);
    EXPECT_EQ(trimMistakeRecord().status, Status::CannotRead);
    EXPECT_TRUE(fs::is_symlink(recordPath));
}

// --- Recording after the start-up's trim --------------------------------------------

// A folder where the trim cannot make its new file once turned recording off for the session.
TEST(MistakeRecord, AFolderThatCannotTakeTheTrimStillTakesTheAppends) {
    fs::create_directory("closed");
    const fs::path record = "closed" / recordPath;
    writeFile(record, header + concatenated(numberedLines(10'001, [](int) { return false; }), 0));
    // Anyone may write the file itself, so what stops the trim below is the folder alone.
    fs::permissions(record, fs::perms::all);
    // Read and entered, but no file made in it, by anyone but its owner: the group too, which
    // the user dropped to still shares with the owner.
    fs::permissions("closed", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
    test::openToOthers(fs::current_path());
    // Stays in force to the end of the test, since each call that follows has to run with the
    // lowered rights.
    test::AsUnprivilegedUser nobody;
    if (!nobody.ok()) GTEST_SKIP() << "running as root, who may write any folder, and cannot drop to nobody";
    const MistakeTrim trim = trimMistakeRecord(record);
    EXPECT_EQ(trim.status, Status::CannotWrite);
    // The trim needs a new file in the folder, but an append needs only the right to write the
    // record, so a failed trim does not stop recording.
    EXPECT_EQ(recordingAfterTrim(trim), Status::Ok);
    EXPECT_EQ(appendMistake(jacksMistakeAfter(20'000), record), Status::Ok);
    // Only the last entry is compared: the file now has 10,002 lines and a read returns the newest
    // 10,000.
    EXPECT_EQ(readMistakeRecord(record).entries.back(), jacksMistakeAfter(20'000));
}

TEST(MistakeRecord, RecordingGoesOnAfterATrimUnlessTheRecordIsNotOurs) {
    // Each pair is a trim's status and the status that recording goes on with. A missing record is
    // Ok because the first append makes it; one that cannot be read or is of another version
    // passes its status on.
    const std::pair<Status, Status> cases[] = {{Status::Ok, Status::Ok},
                                               {Status::Missing, Status::Ok},
                                               {Status::CannotWrite, Status::Ok},
                                               {Status::CannotRead, Status::CannotRead},
                                               {Status::NotThisVersion, Status::NotThisVersion}};
    for (const auto& [trim, recording] : cases)
        EXPECT_EQ(recordingAfterTrim(MistakeTrim{trim, false}), recording) << static_cast<int>(trim);
}

}  // namespace
}  // namespace zarvik::trainer

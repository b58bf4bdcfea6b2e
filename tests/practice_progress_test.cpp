// The practice drill's lasting progress on disk: its lines read as far as they are sound, the
// whole file written atomically and read back, hostile files left alone; and the drill that
// asks a mistake until it is learnt, counting the right answers of earlier practices.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/mistake_test_entries.h"
#include "tests/persistence_test_files.h"
#include "trainer/practice/practice_deals.h"
#include "trainer/session/practice_progress.h"

namespace zarvik::trainer {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using test::jacksMistake;
using test::jacksMistakeAfter;
using test::readFile;
using test::writeFile;
using Status = PracticeProgressStatus;

// The test for a missing file relies on nothing being at this path when it starts.
const fs::path progressPath{practiceProgressFileName};
// Has to stay above readCases, which uses it: objects at namespace scope in one file are
// initialised in the order they are defined.
const std::string header = std::string(practiceProgressHeader) + "\n";

// Mistakes differ here only by how many seconds after the base one they were made, so that offset
// serves as a short name for a key. value() throws if a key has no text form.
std::string keyText(long long secondsLater) { return mistakeKeyText(keyOf(jacksMistakeAfter(secondsLater))).value(); }
std::string rightLine(int times, long long secondsLater) {
    return "right\t" + std::to_string(times) + "\t" + keyText(secondsLater) + "\n";
}

// Builds the expected progress from pairs of seconds and right answers, the same numbers rightLine
// takes, so a case can state the file and its meaning side by side.
PracticeProgress progressOf(PracticeScore total, std::vector<std::pair<long long, std::uint32_t>> answered) {
    PracticeProgress progress{total, {}};
    for (const auto& [secondsLater, times] : answered) progress.rightAnswers[keyOf(jacksMistakeAfter(secondsLater))] = times;
    return progress;
}

// --- Reading ---------------------------------------------------------------------

struct ReadCase {
    const char* name;
    std::string bytes;
    Status status;
    PracticeProgress progress;
    // How many lines the read must skip and count. It stays 0 when the header is refused, since no
    // line after it is looked at.
    std::size_t damaged;
};

// Keeps gtest from printing the whole bytes of a case, some of which are long or not text.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

// A later sound line replaces an earlier one of the same kind or key. A last line without its
// newline counts as damaged even if it looks whole, because a cut number cannot be told from a
// full one; only the header is excused. In DamagedLinesBetweenGoodOnes ten lines fail, among them
// a second count above the first, a zero or zero-padded count, a trailing tab and a carriage
// return, and the good line among them is still taken. The s suffix keeps the NUL byte in the
// string.
const ReadCase readCases[] = {
    {"Empty", "", Status::Ok, {}, 0},
    {"HeaderOnly", header, Status::Ok, {}, 0},
    {"HeaderWithoutItsNewline", std::string(practiceProgressHeader), Status::Ok, {}, 0},
    {"TotalsAndMistakes", header + "total\t12\t7\t3.250000\n" + rightLine(1, 0) + rightLine(2, 60), Status::Ok,
     progressOf({12, 7, 3.25}, {{0, 1}, {60, 2}}), 0},
    {"TheLastOfTwoLinesCounts", header + rightLine(1, 0) + "total\t1\t1\t0.000000\n" + rightLine(2, 0) +
                                    "total\t3\t2\t0.500000\n",
     Status::Ok, progressOf({3, 2, 0.5}, {{0, 2}}), 0},
    {"ALineCutShortAtTheEnd", header + "total\t4\t2\t1.000000\n" + rightLine(1, 0).substr(0, 20), Status::Ok,
     progressOf({4, 2, 1}, {}), 1},
    {"AWholeLastLineWhoseNewlineNeverCame",
     header + rightLine(1, 0) + rightLine(2, 60).substr(0, rightLine(2, 60).size() - 1), Status::Ok,
     progressOf({}, {{0, 1}}), 1},
    {"DamagedLinesBetweenGoodOnes",
     header + "total\t5\t6\t0.000000\n" + "right\t0\t" + keyText(0) + "\n" + "right\t01\t" + keyText(0) + "\n" +
         "right\t1\t" + keyText(0) + "\t\n" + "wrong\t1\t" + keyText(0) + "\n" + "total\t-1\t0\t0.000000\n" +
         "total\t2\t1\tnan\n" + "\xFF\xFE\0\n"s + std::string(5000, 'x') + "\n" + rightLine(1, 120) +
         "total\t2\t1\t0.100000\r\n",
     Status::Ok, progressOf({}, {{120, 1}}), 10},
    {"AJokerWhereTheDeckHasNone",
     header + "right\t1\t2026-12-20T14:03:59Z\t0\t5\t0\tJK Ah Kh Qh Jh\n" + rightLine(1, 0), Status::Ok,
     progressOf({}, {{0, 1}}), 1},
    {"AnotherVersion", "# zarvik practice 2\n" + rightLine(1, 0), Status::NotThisVersion, {}, 0},
    {"CrLfHeader", "# zarvik practice 1\r\n" + rightLine(1, 0), Status::NotThisVersion, {}, 0},
    {"TheRecordOfMistakes", "# zarvik mistakes 1\n", Status::NotThisVersion, {}, 0},
};

class ProgressRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ProgressRead, TakesTheSoundLinesAndCountsTheOthers) {
    const ReadCase& c = GetParam();
    writeFile(progressPath, c.bytes);
    const PracticeProgressRead read = readPracticeProgress();
    EXPECT_EQ(read.status, c.status);
    EXPECT_EQ(read.progress.total, c.progress.total);
    EXPECT_EQ(read.progress.rightAnswers, c.progress.rightAnswers);
    EXPECT_EQ(read.damagedLines, c.damaged);
    // Reading must not repair or shorten the file, even when it found damaged lines.
    EXPECT_EQ(readFile(progressPath), c.bytes) << "reading changed the file";
}

INSTANTIATE_TEST_SUITE_P(PracticeProgress, ProgressRead, ::testing::ValuesIn(readCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PracticeProgress, AFileBeyondWhatAReadTakesIsReadThatFar) {
    // The sound total stands at the front, within the limit, and filler lines then carry the file
    // past it.
    std::string bytes = header + "total\t9\t9\t0.000000\n";
    while (bytes.size() < practiceProgressReadBytes) bytes += "not a line of ours, but a long one\n";
    bytes += rightLine(1, 0);  // beyond what is read
    writeFile(progressPath, bytes);
    const PracticeProgressRead read = readPracticeProgress();
    EXPECT_EQ(read.status, Status::Ok);
    EXPECT_EQ(read.progress.total, (PracticeScore{9, 9, 0}));
    // The line appended last is a good one, so its absence shows that reading stopped at the
    // limit. The count of damaged lines is left unchecked.
    EXPECT_TRUE(read.progress.rightAnswers.empty());
}

TEST(PracticeProgress, MissingAndUnreadableFilesAreToldApart) {
    EXPECT_EQ(readPracticeProgress().status, Status::Missing);
    // A directory is there but cannot be read as a file, which must not be reported as Missing: a
    // caller could take that for a fresh start.
    fs::create_directory(progressPath);
    EXPECT_EQ(readPracticeProgress().status, Status::CannotRead);
}

// --- Writing ---------------------------------------------------------------------

TEST(PracticeProgress, IsWrittenWholeNewestMistakeFirstAndReadsBack) {
    // The pairs are given out of order, so the order 3600, 60, 0 in the file has to come from the
    // writer. 3.25 is exact in binary and in six decimals, so the score can be compared for
    // equality after the round trip.
    const PracticeProgress progress = progressOf({12, 7, 3.25}, {{0, 1}, {3600, 2}, {60, 1}});
    ASSERT_EQ(writePracticeProgress(progress), Status::Ok);
    EXPECT_EQ(readFile(progressPath), header + "total\t12\t7\t3.250000\n" + rightLine(2, 3600) + rightLine(1, 60) +
                                          rightLine(1, 0));
    const PracticeProgressRead read = readPracticeProgress();
    EXPECT_EQ(read.status, Status::Ok);
    EXPECT_EQ(read.progress, progress);
    EXPECT_EQ(read.damagedLines, 0u);
}

TEST(PracticeProgress, KeepsTheNewestMistakesAsManyAsTheRecordKeeps) {
    PracticeProgress progress;
    // Writes five more than are kept, numbered from the oldest. Numbers 0 to 4 must go and 5 is
    // then the oldest left, which the two checks below test on both sides of the boundary.
    for (long long n = 0; n < static_cast<long long>(practiceProgressKeptMistakes) + 5; ++n)
        progress.rightAnswers[keyOf(jacksMistakeAfter(n))] = 1;
    ASSERT_EQ(writePracticeProgress(progress), Status::Ok);
    const PracticeProgressRead read = readPracticeProgress();
    EXPECT_EQ(read.progress.rightAnswers.size(), practiceProgressKeptMistakes);
    EXPECT_FALSE(read.progress.rightAnswers.contains(keyOf(jacksMistakeAfter(4)))) << "an oldest one was kept";
    EXPECT_TRUE(read.progress.rightAnswers.contains(keyOf(jacksMistakeAfter(5))));
}

TEST(PracticeProgress, ReplacesADamagedFileOfOursAtomicallyKeepingItsPermissions) {
    // The header is right, so the file counts as one of ours and may be replaced although its
    // content is damaged.
    writeFile(progressPath, header + "damaged\n");
    fs::permissions(progressPath, fs::perms::owner_read | fs::perms::owner_write);
    // The word struct is needed here, because the function stat hides the type of the same name.
    struct stat before {};
    ASSERT_EQ(stat(progressPath.c_str(), &before), 0);
    ASSERT_EQ(writePracticeProgress(progressOf({1, 1, 0}, {})), Status::Ok);
    struct stat after {};
    ASSERT_EQ(stat(progressPath.c_str(), &after), 0);
    // A new file written beside the old one has another inode number, since both exist at once
    // until the rename. The same number would mean that the old file was opened and overwritten,
    // which could leave it half written.
    EXPECT_NE(before.st_ino, after.st_ino) << "rewritten in place, not replaced";
    // A replacement is a new file, so the old permissions have to be carried over to it on
    // purpose.
    EXPECT_EQ(fs::status(progressPath).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(readPracticeProgress().progress.total, (PracticeScore{1, 1, 0}));
}

struct LeftAloneCase {
    const char* name;
    Status status;
    // Puts the obstacle in place when the test runs, not when the table is built.
    std::function<void()> make;
    std::function<std::string()> state;  // what must not change
};

void PrintTo(const LeftAloneCase& c, std::ostream* os) { *os << c.name; }

// The expected state covers the link itself as well as its target, so neither replacing the link
// nor writing through it goes unnoticed. For the dangling link it also records that the target
// does not exist, so creating it would show. The read-only file has a good header and could be
// replaced by a rename, which needs rights on the directory only, so the writer has to respect the
// file's own permissions.
const LeftAloneCase leftAloneCases[] = {
    {"AnotherVersion", Status::NotThisVersion, [] { writeFile(progressPath, "# zarvik practice 2\nmine\n"); },
     [] { return readFile(progressPath); }},
    {"SomeoneElsesFile", Status::NotThisVersion, [] { writeFile(progressPath, "name\tscore\n"); },
     [] { return readFile(progressPath); }},
    {"ALinkToTheStatistics", Status::CannotRead,
     [] {
         writeFile("ZARVIK.DAT", "");
         fs::create_symlink("ZARVIK.DAT", progressPath);
     },
     [] { return readFile("ZARVIK.DAT") + "|" + fs::read_symlink(progressPath).string(); }},
    {"ADanglingLink", Status::CannotRead, [] { fs::create_symlink("nowhere.tsv", progressPath); },
     [] { return std::to_string(fs::exists("nowhere.tsv")) + "|" + fs::read_symlink(progressPath).string(); }},
    {"AReadOnlyFile", Status::CannotWrite,
     [] {
         writeFile(progressPath, header);
         // Comes after the write, which the permissions would otherwise prevent.
         fs::permissions(progressPath, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
     },
     [] { return readFile(progressPath); }},
};

class LeftAlone : public ::testing::TestWithParam<LeftAloneCase> {};

TEST_P(LeftAlone, IsNotWrittenOver) {
    const LeftAloneCase& c = GetParam();
    c.make();
    // Read after make() and before the write, so the comparison covers the write alone.
    const std::string before = c.state();
    EXPECT_EQ(writePracticeProgress(progressOf({1, 1, 0}, {{0, 1}})), c.status);
    EXPECT_EQ(c.state(), before);
}

INSTANTIATE_TEST_SUITE_P(PracticeProgress, LeftAlone, ::testing::ValuesIn(leftAloneCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- The drill -------------------------------------------------------------------

TEST(MistakeDrill, AsksEachMistakeOnceUntilItIsLearntCountingEarlierPractices) {
    // The costs 3, 1 and 9 set the order of asking. The learnt one is the costliest, so it would
    // come first if it were not left out.
    MistakeEntry costly = jacksMistakeAfter(0), cheap = jacksMistakeAfter(60), learnt = jacksMistakeAfter(120);
    costly.cost = 3;
    cheap.cost = 1;
    learnt.cost = 9;
    // The counts from earlier practices: cheap needs one more right answer, while learnt already
    // has enough.
    const RightAnswers before = {{keyOf(cheap), 1}, {keyOf(learnt), rightAnswersToLearn}};
    MistakeDrill drill;
    // The record and the session may both hold a mistake; a reopened drill adds them again.
    drill.add({costly, cheap, learnt, costly, cheap}, before);
    drill.add({cheap}, before);
    EXPECT_EQ(drill.size(), 2u) << "each once, the learnt one left out";
    EXPECT_EQ(drill.next(std::nullopt), costly) << "the costliest first";
    // The argument is the deal just asked. It is passed over although it still costs more than the
    // other.
    EXPECT_EQ(drill.next(costly), cheap) << "not the same deal twice running";
    // The earlier answer and this one make 2, which is enough to learn it, so it leaves the drill.
    EXPECT_EQ(drill.answered(cheap, true), 2u) << "one more right answer after the earlier one";
    EXPECT_EQ(drill.size(), 1u);
    // A wrong answer returns a count of 0 and keeps the mistake in the drill, which then takes two
    // right answers to empty.
    EXPECT_EQ(drill.answered(costly, false), 0u);
    EXPECT_EQ(drill.answered(costly, true), 1u);
    EXPECT_EQ(drill.answered(costly, true), 2u);
    EXPECT_TRUE(drill.empty());
    // Asked for by the player, a learnt mistake comes first all the same, with its answers.
    drill.putFirst(learnt, before);
    EXPECT_EQ(drill.next(std::nullopt), learnt);
    // The count goes on from the stored one and may pass the number needed to learn.
    EXPECT_EQ(drill.answered(learnt, true), rightAnswersToLearn + 1);
}

}  // namespace
}  // namespace zarvik::trainer

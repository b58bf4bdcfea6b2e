// Whole-file and partial reads, line appends with their newline repair, and atomic replacement,
// on real files: links refused where asked, and read-only marks honoured by whoever runs.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/text_file.h"
#include "tests/file_size_limit.h"
#include "tests/persistence_test_files.h"

namespace zarvik::platform {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using test::readFile;
using test::writeFile;

constexpr const char* fileName = "record.txt";  // bare, as the game names its files: in the working folder
// Given without a newline, which the append adds itself. It is compared with the whole first line,
// so "# header 10" does not pass as a longer form of it.
constexpr std::string_view header = "# header 1";

// The temporary files of replaces of the record beside it, which are hidden: "." and the file's name first.
std::vector<std::string> temporariesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename();
        // Searching backwards from position 0 can match at the very start alone, which makes this
        // a prefix test for ".record.txt". The record itself has no leading dot and is not
        // counted.
        if (name.rfind("."s + fileName, 0) == 0) names.push_back(name);
    }
    return names;
}

// Stands for a user without the right to write the file, which root always has.
bool mayNotWrite(const fs::path&) { return false; }

// Swaps the write access check for one that refuses, which gives the same outcome for root as for
// an ordinary user. The check stays set beyond the test unless it is put back, and later tests
// would then be refused too.
class RefusedWrites : public ::testing::Test {
protected:
    void SetUp() override { previous_ = setWriteAccessCheck(mayNotWrite); }
    void TearDown() override { setWriteAccessCheck(previous_); }

private:
    WriteAccessCheck previous_ = nullptr;
};

TEST(TextFileRead, TellsAMissingFileFromOneThatCannotBeRead) {
    EXPECT_EQ(readWholeFile(fileName).status, FileReadStatus::Missing);
    // The s suffix keeps the bytes after the NUL; as a plain C string the text would end there and
    // the test would miss a read that stops at it.
    const std::string bytes = "# header 1\nno newline at the end, a NUL \0 and \xFF"s;
    writeFile(fileName, bytes);
    const FileContents read = readWholeFile(fileName);
    EXPECT_EQ(read.status, FileReadStatus::Read);
    EXPECT_EQ(read.bytes, bytes);
    // A folder exists but has no bytes to read, so it must count as Failed and not as Missing,
    // which would suggest that a file could be made there.
    fs::create_directory("folder");
    EXPECT_EQ(readWholeFile("folder").status, FileReadStatus::Failed);
}

TEST(TextFileRead, AFileWithoutReadPermissionFails) {
    writeFile(fileName, "secret\n");
    fs::permissions(fileName, fs::perms::owner_write);
    // The mode is set and the folder opened up before the drop, since nobody could do neither to
    // files it does not own. The folder must let others through, or the failure could come from
    // the path and not from the file's own mode.
    test::openToOthers(fs::current_path());
    test::AsUnprivilegedUser nobody;
    if (!nobody.ok()) GTEST_SKIP() << "running as root, who may read any file, and cannot drop to nobody";
    EXPECT_EQ(readWholeFile(fileName).status, FileReadStatus::Failed);
}

// One file before an append and what must be there after it. An absent before is not the same as
// an empty one: the first has the append create the file, the second has it fill one that exists.
struct AppendCase {
    const char* name;
    std::optional<std::string> before;  // nothing: no file
    AppendResult result;
    std::string after;
};

void PrintTo(const AppendCase& c, std::ostream* os) { *os << c.name; }

// A last line without its newline is ended first, so "ol" stays a line of its own and "new" starts
// another; after a lone CR just the LF is added. Where the first line differs, the bytes must stay
// as they were, even if it is a mere beginning of the header or ends in CR LF. "\x7F" stands apart
// from "ELF" because the E would be read as another hex digit.
const AppendCase appendCases[] = {
    {"Missing", std::nullopt, AppendResult::Appended, "# header 1\nnew\n"},
    {"Empty", "", AppendResult::Appended, "# header 1\nnew\n"},
    {"HeaderOnly", "# header 1\n", AppendResult::Appended, "# header 1\nnew\n"},
    {"HeaderWithoutItsNewline", "# header 1", AppendResult::Appended, "# header 1\nnew\n"},
    {"AfterWholeLines", "# header 1\nold\n", AppendResult::Appended, "# header 1\nold\nnew\n"},
    {"AfterALineCutShort", "# header 1\nold\nol", AppendResult::Appended, "# header 1\nold\nol\nnew\n"},
    {"AfterACutCrLf", "# header 1\nold\r", AppendResult::Appended, "# header 1\nold\r\nnew\n"},
    {"AnotherVersion", "# header 2\nold\n", AppendResult::FirstLineDiffers, "# header 2\nold\n"},
    {"TheHeaderCutShort", "# head", AppendResult::FirstLineDiffers, "# head"},
    {"TheHeaderWithMore", "# header 10\n", AppendResult::FirstLineDiffers, "# header 10\n"},
    {"TheHeaderWithMoreAndNoNewline", "# header 1 and more", AppendResult::FirstLineDiffers, "# header 1 and more"},
    {"CrLfHeader", "# header 1\r\nold\r\n", AppendResult::FirstLineDiffers, "# header 1\r\nold\r\n"},
    {"NotText", "\x7F" "ELF\0\0\0"s, AppendResult::FirstLineDiffers, "\x7F" "ELF\0\0\0"s},
};

class TextFileAppend : public ::testing::TestWithParam<AppendCase> {};

TEST_P(TextFileAppend, AddsWholeLinesOnlyToAFileWithTheHeader) {
    const AppendCase& c = GetParam();
    // The Missing case writes nothing here, so it needs a working folder without a record left by
    // another case.
    if (c.before) writeFile(fileName, *c.before);
    EXPECT_EQ(appendToTextFile(fileName, header, "new\n"), c.result);
    EXPECT_EQ(readFile(fileName), c.after);
}

// The prefix makes the suite's full name TextFile/TextFileAppend, which keeps these cases apart
// from the plain tests also named TextFileAppend.
INSTANTIATE_TEST_SUITE_P(TextFile, TextFileAppend, ::testing::ValuesIn(appendCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextFileAppend, LeavesAReadOnlyFileAndAClosedFolderAlone) {
    writeFile(fileName, "# header 1\nold\n");
    fs::permissions(fileName, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::create_directory("closed");
    fs::permissions("closed", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                  fs::perms::others_exec);
    test::openToOthers(fs::current_path());
    {
        // The block limits the time as nobody to the two appends; the guard's destructor restores
        // the user before the results are read back, and also when the test is skipped.
        test::AsUnprivilegedUser nobody;
        if (!nobody.ok()) GTEST_SKIP() << "running as root, who may write any file, and cannot drop to nobody";
        EXPECT_EQ(appendToTextFile(fileName, header, "new\n"), AppendResult::Failed);
        EXPECT_EQ(appendToTextFile("closed/record.txt", header, "new\n"), AppendResult::Failed);
    }
    EXPECT_EQ(readFile(fileName), "# header 1\nold\n");
    EXPECT_FALSE(fs::exists("closed/record.txt"));
}

// The same refusing check is in place for both appends. It must stop the one to an existing file,
// but not the making of a new one, where there is no file whose rights could be asked about.
TEST_F(RefusedWrites, AppendLeavesAFileTheUserMayNotWriteAloneButMakesAMissingOne) {
    writeFile(fileName, "# header 1\nold\n");
    EXPECT_EQ(appendToTextFile(fileName, header, "new\n"), AppendResult::Failed);
    EXPECT_EQ(readFile(fileName), "# header 1\nold\n");
    EXPECT_EQ(appendToTextFile("fresh.txt", header, "new\n"), AppendResult::Appended);
    EXPECT_EQ(readFile("fresh.txt"), "# header 1\nnew\n");
}

TEST(TextFileAppend, FailsOnAFolderAndWhereNoFolderIs) {
    fs::create_directory(fileName);
    EXPECT_EQ(appendToTextFile(fileName, header, "new\n"), AppendResult::Failed);
    // The append creates a missing file but not a missing folder.
    EXPECT_EQ(appendToTextFile("no-such-folder/record.txt", header, "new\n"), AppendResult::Failed);
    EXPECT_FALSE(fs::exists("no-such-folder"));
}

using test::FileSizeLimit;

TEST(TextFileAppend, AWriteThatFallsShortIsCutOffAgain) {
    const std::string before = "# header 1\nold\n";
    writeFile(fileName, before);
    const std::string line = std::string(100, 'x') + "\n";
    {
        // The file has 15 bytes and may grow to 25, so 10 of the line's 101 bytes fit. The append
        // has to notice the short write and cut the file back to 15, or half a line would stay
        // behind.
        FileSizeLimit limit(before.size() + 10);
        ASSERT_TRUE(limit.ok());
        EXPECT_EQ(appendToTextFile(fileName, header, line), AppendResult::Failed);
    }
    EXPECT_EQ(readFile(fileName), before) << "part of the line was left in the file";
    // With the limit gone the same append must work, giving 116 bytes with no trace of the failed
    // try.
    EXPECT_EQ(appendToTextFile(fileName, header, line), AppendResult::Appended);
    EXPECT_EQ(readFile(fileName), before + line);
}

TEST(TextFileReplace, ReplacesABareNameInTheWorkingFolderKeepingItsPermissions) {
    writeFile(fileName, "old\n");
    const fs::perms mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(fileName, mode);
    // The word struct is needed because stat is also the name of the function called below.
    struct stat before {};
    ASSERT_EQ(stat(fileName, &before), 0);
    ASSERT_TRUE(replaceFileAtomically(fileName, "new\n"));
    struct stat after {};
    ASSERT_EQ(stat(fileName, &after), 0);
    // The old file still exists while its replacement is being written, so the two cannot share an
    // inode number; an equal number would mean the old file was rewritten.
    EXPECT_NE(before.st_ino, after.st_ino) << "rewritten in place, not replaced by a rename";
    EXPECT_EQ(readFile(fileName), "new\n");
    // The replacement is a new file with a mode of its own, so the replace has to carry the old
    // one over.
    EXPECT_EQ(fs::status(fileName).permissions(), mode);
    EXPECT_EQ(temporariesIn("."), std::vector<std::string>{}) << "a temporary file was left behind";
}

// A rename needs write permission on the folder and not on the file it replaces, so the system
// alone would let this through. The replace has to ask the check about the file itself.
TEST_F(RefusedWrites, ReplaceLeavesAFileTheUserMayNotWriteAlone) {
    writeFile(fileName, "old\n");
    EXPECT_FALSE(replaceFileAtomically(fileName, "new\n"));
    EXPECT_EQ(readFile(fileName), "old\n");
    EXPECT_EQ(temporariesIn("."), std::vector<std::string>{});
}

TEST(TextFileReplace, FailsInAFolderThatCannotBeWritten) {
    fs::create_directory("closed");
    writeFile("closed/record.txt", "old\n");
    // The file is writable by everyone, so what stops nobody is the folder, which gives others no
    // write bit and so no way to make a temporary file there.
    fs::permissions("closed/record.txt", fs::perms::all);
    fs::permissions("closed", fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    test::openToOthers(fs::current_path());
    {
        test::AsUnprivilegedUser nobody;
        if (!nobody.ok()) GTEST_SKIP() << "running as root, who may write any folder, and cannot drop to nobody";
        EXPECT_FALSE(replaceFileAtomically("closed/record.txt", "new\n"));
    }
    EXPECT_EQ(readFile("closed/record.txt"), "old\n");
    EXPECT_EQ(temporariesIn("closed"), std::vector<std::string>{}) << "a temporary file was left behind";
}

TEST(TextFileRead, ReadsPartsFromEitherEndAndSaysWhenTheyAreNotThere) {
    writeFile(fileName, "0123456789");
    const FileForReading file(fileName);
    ASSERT_EQ(file.status(), FileReadStatus::Read);
    EXPECT_EQ(file.size(), 10u);
    std::string part(3, '\0');
    // The length of the string says how many bytes are wanted: three from offset 7 are bytes 7 to
    // 9, the last in the file. From offset 8 one would be missing, and a partial read counts as a
    // failure.
    ASSERT_TRUE(file.readAt(7, part));
    EXPECT_EQ(part, "789");
    EXPECT_FALSE(file.readAt(8, part)) << "only two bytes are there";
    fs::resize_file(fileName, 5);  // cut meanwhile, as another writer might
    // Bytes 3 to 5 lie within the 10 counted at opening, but just 3 and 4 are left. The answer has
    // to follow what was really read and not the remembered size.
    EXPECT_FALSE(file.readAt(3, part));
    EXPECT_EQ(FileForReading("missing").status(), FileReadStatus::Missing);
}

// --- Links in the file's place ------------------------------------------------------

// The file a link points to, as it stands when something in the game's folder points to it.
constexpr const char* pointedTo = "elsewhere.bin";

struct LinkCase {
    const char* name;
    bool targetExists;
};

void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }

// Puts a link where the record should be, either to an empty file or to nothing. An empty file
// would take an append, as the Empty case above shows, so a refusal here is due to the link.
class RefusedLink : public ::testing::TestWithParam<LinkCase> {
protected:
    void SetUp() override {
        if (GetParam().targetExists) writeFile(pointedTo, "");  // empty, as a fresh statistics file would not be; any file
        // Making a link does not need its target to exist, which is how the dangling case comes
        // about.
        fs::create_symlink(pointedTo, fileName);
    }
    void expectNothingChanged() {
        EXPECT_TRUE(fs::is_symlink(fileName)) << "the link was replaced";
        EXPECT_EQ(fs::read_symlink(fileName), pointedTo);
        if (GetParam().targetExists) {
            EXPECT_EQ(readFile(pointedTo), "") << "written through the link";
        } else {
            // exists() follows links, but here it is asked about the target by name. Opening a
            // dangling link with leave to create would make that file.
            EXPECT_FALSE(fs::exists(pointedTo)) << "a file was made where the dangling link points";
        }
        EXPECT_EQ(temporariesIn("."), std::vector<std::string>{});
    }
};

TEST_P(RefusedLink, IsNeitherReadNorAppendedToNorReplaced) {
    // Failed is expected for the dangling link too. Following it would find nothing and report
    // Missing, as if the name were free.
    EXPECT_EQ(readWholeFile(fileName).status, FileReadStatus::Failed);
    EXPECT_EQ(FileForReading(fileName).status(), FileReadStatus::Failed);
    EXPECT_EQ(appendToTextFile(fileName, header, "new\n"), AppendResult::Failed);
    EXPECT_FALSE(replaceFileAtomically(fileName, "# header 1\nnew\n"));
    expectNothingChanged();
}

INSTANTIATE_TEST_SUITE_P(TextFile, RefusedLink,
                         ::testing::Values(LinkCase{"ToAnEmptyFile", true}, LinkCase{"Dangling", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextFileLinks, AreFollowedOnlyWhereAsked) {
    writeFile(pointedTo, "# header 1\n");
    fs::create_symlink(pointedTo, fileName);
    EXPECT_EQ(readWholeFile(fileName, Links::Follow).bytes, "# header 1\n");
    // The target already starts with the header, so the append goes through the link and adds its
    // line there.
    EXPECT_EQ(appendToTextFile(fileName, header, "new\n", Links::Follow), AppendResult::Appended);
    EXPECT_EQ(readFile(pointedTo), "# header 1\nnew\n");
}

// --- Read-only marks ----------------------------------------------------------------

// Root passes the system's permission checks; the mark must hold for it all the same.
TEST(TextFileReadOnly, AFileWithoutWriteBitsIsLeftAloneByWhoeverRuns) {
    const std::string before = "# header 1\nold\n";
    writeFile(fileName, before);
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    fs::permissions(fileName, readOnly);
    EXPECT_EQ(appendToTextFile(fileName, header, "new\n"), AppendResult::Failed) << "appended as user " << geteuid();
    EXPECT_FALSE(replaceFileAtomically(fileName, "new\n")) << "replaced as user " << geteuid();
    EXPECT_EQ(readFile(fileName), before);
    // A refused write must not lift the mark either, so the mode is still 0444.
    EXPECT_EQ(fs::status(fileName).permissions(), readOnly);
    // The owner's mark decides, not the others': a file only its owner may write is written.
    fs::permissions(fileName, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(appendToTextFile(fileName, header, "new\n"), AppendResult::Appended);
}

}  // namespace
}  // namespace zarvik::platform

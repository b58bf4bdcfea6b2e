// The profile file: lookups, number forms, and writes that keep the rest of the file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/profile_file.h"
#include "tests/persistence_test_files.h"

namespace zarvik::platform {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using test::configFolder;
using test::readFile;
using test::writeFile;

// Puts exact bytes into a profile file, reads or writes keys through the profile functions, then
// compares the value returned or the whole file left behind. The calls get a bare file name and
// look the folder up in the environment each time, so a test can move the file by changing
// XDG_CONFIG_HOME or HOME. Read tests pin down how a line is matched and how text becomes a
// number. Write tests also check what must not change: other lines, file mode, links and the
// folder's list of names. The state under test is on disk and in the process itself, so whatever
// alters the user or the access check must put it back before the test ends.
constexpr const char* ini = "zarvik.ini";

// Worked out anew at each call, because it follows the configuration folder of the running test.
fs::path iniPath() { return configFolder() / ini; }

TEST(ProfileFilePath, ConfigHomeElseDotConfigInHome) {
    // Copied before the environment is changed, since the pointer from getenv need not stay valid
    // after setenv. HOME must be set here: a std::string cannot be built from null.
    const std::string home = std::getenv("HOME");
    EXPECT_EQ(profileFilePath(ini), configFolder() / ini);
    setenv("XDG_CONFIG_HOME", "relative/folder", 1);  // not absolute: to be ignored
    EXPECT_EQ(profileFilePath(ini), fs::path(home) / ".config" / ini);
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(profileFilePath(ini), fs::path(home) / ".config" / ini);
}

// The default has to come back whole: 0xFFFFFFFF is a legal value here, not a sign of failure.
TEST(ProfileRead, MissingFileGivesTheDefaults) {
    EXPECT_EQ(getProfileString("Stats", "Wealth", "2000", 10, ini), "2000");
    EXPECT_EQ(getProfileInt("Prefs", "Sound", 0xFFFFFFFFu, ini), 0xFFFFFFFFu);
}

struct LookupCase {
    const char* name;
    // A std::string and not a char pointer, because one case holds zero bytes, at which a C string
    // would end.
    std::string file;
    const char* section;
    const char* key;
    // An empty string here means the key was found with nothing after its equals sign, which is a
    // different result from the default.
    const char* expected;  // "<default>" when the key must not be found
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name on a failure,
// rather than the raw bytes of the struct.
void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.name; }

class ProfileLookup : public ::testing::TestWithParam<LookupCase> {};

// Each case replaces the whole file, so none depends on what another wrote. The size of 100 is
// well above the longest expected value, so no value is cut.
TEST_P(ProfileLookup, FindsTheRightValue) {
    const LookupCase& c = GetParam();
    writeFile(iniPath(), c.file);
    EXPECT_EQ(getProfileString(c.section, c.key, "<default>", 100, ini), c.expected);
}

// The case name becomes part of the test's name, so it has to be unique and hold only letters and
// digits. Two cases belong together: with [Prefs] present twice, Sound is missing from the first
// and comes from the second as 2, while Flip is in both and the first one's 1 wins. BinaryJunk
// needs the s suffix; without it the text would end at the zero byte after \xff and the section
// would never be reached.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileLookup,
    ::testing::Values(
        LookupCase{"Plain", "[Prefs]\nSound=1\n", "Prefs", "Sound", "1"},
        LookupCase{"CaseInsensitive", "[pREFS]\nsOUND=1\n", "Prefs", "Sound", "1"},
        LookupCase{"BlanksTrimmed", "  [ Prefs ]  \n\t Sound \t=  a b  \n", "Prefs", "Sound", "a b"},
        LookupCase{"CrLf", "[Prefs]\r\nSound=7\r\nFlip=8\r\n", "Prefs", "Sound", "7"},
        LookupCase{"NoFinalNewline", "[Prefs]\nSound=9", "Prefs", "Sound", "9"},
        LookupCase{"CutAfterCarriageReturn", "[Prefs]\r\nSound=9\r", "Prefs", "Sound", "9"},
        LookupCase{"EmptyValue", "[Prefs]\nSound=\n", "Prefs", "Sound", ""},
        LookupCase{"EqualsInValue", "[Prefs]\nSound=a=b\n", "Prefs", "Sound", "a=b"},
        LookupCase{"DuplicateKeyFirstWins", "[Prefs]\nSound=1\nSound=2\n", "Prefs", "Sound", "1"},
        LookupCase{"DuplicateSectionSearchedInOrder", "[Prefs]\nFlip=1\n[Stats]\n[Prefs]\nSound=2\nFlip=3\n", "Prefs",
                   "Sound", "2"},
        LookupCase{"DuplicateSectionFirstWins", "[Prefs]\nFlip=1\n[Stats]\n[Prefs]\nFlip=3\n", "Prefs", "Flip", "1"},
        LookupCase{"OtherSection", "[Stats]\nSound=1\n", "Prefs", "Sound", "<default>"},
        LookupCase{"BeforeAnySection", "Sound=1\n[Prefs]\n", "Prefs", "Sound", "<default>"},
        LookupCase{"KeyIsNotAPrefix", "[Prefs]\nSounds=1\n", "Prefs", "Sound", "<default>"},
        LookupCase{"LineWithoutEquals", "[Prefs]\nSound\n", "Prefs", "Sound", "<default>"},
        LookupCase{"UnclosedHeader", "[Prefs\nSound=4\n", "Prefs", "Sound", "4"},
        LookupCase{"BinaryJunk", "\xff\x00\x01[\x80]\n[Prefs]\x00\nSound=5\n"s, "Prefs", "Sound",
                   "5"}),
    [](const auto& info) { return std::string(info.param.name); });

// The size counts a terminating zero as a C buffer would: 10 leaves nine characters of 1234567890,
// 1 leaves none, and 0 must give an empty string too rather than wrap below zero. The default is
// cut by the same rule, so abcdef with size 4 gives abc.
TEST(ProfileRead, StringIsCutToOneLessThanTheSize) {
    writeFile(iniPath(), "[Stats]\nWealth=1234567890\n");
    EXPECT_EQ(getProfileString("Stats", "Wealth", "", 10, ini), "123456789");
    EXPECT_EQ(getProfileString("Stats", "Wealth", "", 1, ini), "");
    EXPECT_EQ(getProfileString("Stats", "Wealth", "", 0, ini), "");
    EXPECT_EQ(getProfileString("Stats", "Missing", "abcdef", 4, ini), "abc");
}

// The default stands in for a missing key only. Flip is present but empty, so it gives 0 and not
// the 5 passed in, while Missing does give 5.
TEST(ProfileRead, IntegerOfAPresentKeyWithoutDigitsIsZero) {
    writeFile(iniPath(), "[Prefs]\nSound=on\nFlip=\nCardBack= 6 \n");
    EXPECT_EQ(getProfileInt("Prefs", "Sound", 0xFFFFFFFFu, ini), 0u);
    EXPECT_EQ(getProfileInt("Prefs", "Flip", 5, ini), 0u);
    EXPECT_EQ(getProfileInt("Prefs", "CardBack", 0, ini), 6u);
    EXPECT_EQ(getProfileInt("Prefs", "Missing", 5, ini), 5u);
}

// Reading skips leading blanks, takes at most one sign and stops at the first character that is no
// digit, so "12 34" is 12 and "+-5" is 0. The two signs have different limits. Without a minus the
// value is held at 4294967295. With one it is held at -2147483648 and returned as its unsigned
// 32-bit pattern: -5 becomes 4294967296 - 5 = 4294967291, and -4294967295 becomes 2147483648.
TEST(ProfileInteger, NumberForms) {
    const struct {
        const char* text;
        std::uint32_t expected;
    } cases[] = {
        {"", 0},
        {"abc", 0},
        {"-", 0},
        {"+-5", 0},
        {"  +1234abc", 1234},
        {"\t7", 7},
        {"12 34", 12},
        {"007", 7},
        {"-1", 4294967295u},
        {"-5", 4294967291u},
        {"4294967295", 4294967295u},
        {"2147483648", 2147483648u},
        {"4294967296", 4294967295u},                 // saturates instead of wrapping to 0
        {"42949672961", 4294967295u},                // not 1
        {"99999999999999999999999999", 4294967295u},
        {"-2147483648", 2147483648u},
        {"-4294967295", 2147483648u},                // saturates instead of wrapping to 1
        {"-99999999999999999999", 2147483648u},
    };
    for (const auto& c : cases) EXPECT_EQ(parseProfileInteger(c.text), c.expected) << '"' << c.text << '"';
}

// Neither of the two nested folders exists yet, so the write has to make the whole path. The
// second write finds no [Stats] section and adds one at the end, with no blank line in between.
TEST(ProfileWrite, CreatesTheFolderAndTheFile) {
    const fs::path folder = configFolder() / "new" / "nested";
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    ASSERT_TRUE(writeProfileString("Prefs", "Sound", "4294967295", ini));
    EXPECT_EQ(readFile(folder / ini), "[Prefs]\nSound=4294967295\n");
    ASSERT_TRUE(writeProfileString("Stats", "Wealth", "2000", ini));
    EXPECT_EQ(readFile(folder / ini), "[Prefs]\nSound=4294967295\n[Stats]\nWealth=2000\n");
}

// A dotfile manager's link stays a link: the write goes, atomically, to where it leads, even
// when the file there does not exist yet; no temporary file is left in either folder.
TEST(ProfileWrite, ALinkedFileIsWrittenThroughItsLink) {
    struct Case {
        const char* name;
        const char* before;     // what the target holds, or null for a dangling link
        const char* linkedTo;   // the link's text, relative to the configuration folder or absolute
        bool chained;           // a link to a link
    };
    // The three cases end with the same bytes in the target: the old 5 is replaced where a file
    // was there, and the dangling link gets a new file holding just this key.
    const Case cases[] = {
        {"a link into a folder of dotfiles", "[Stats]\nWealth=5\n", "../dotfiles/zarvik.ini", false},
        {"a dangling link", nullptr, "../dotfiles/zarvik.ini", false},
        {"a chain of links", "[Stats]\nWealth=5\n", "../dotfiles/zarvik.ini", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A sibling of the configuration folder, because the relative link text starts with "../"
        // and is resolved from the folder that holds the link.
        const fs::path dotfiles = configFolder().parent_path() / "dotfiles";
        // The cases share these folders, and create_symlink fails on a name that is taken.
        // fs::remove deletes a link itself and not what it leads to, so the target goes with its
        // folder.
        fs::remove_all(dotfiles);
        fs::remove(configFolder() / ini);
        fs::remove(configFolder() / "middle.ini");
        fs::create_directories(dotfiles);
        fs::create_directories(configFolder());
        const fs::path target = dotfiles / "zarvik.ini";
        if (c.before != nullptr) writeFile(target, c.before);
        if (c.chained) {
            // Builds zarvik.ini -> middle.ini -> ../dotfiles/zarvik.ini. A write that followed one
            // step only would replace middle.ini by a file and leave the target at 5.
            fs::create_symlink(c.linkedTo, configFolder() / "middle.ini");
            fs::create_symlink("middle.ini", configFolder() / ini);
        } else {
            fs::create_symlink(c.linkedTo, configFolder() / ini);
        }
        ASSERT_TRUE(writeProfileString("Stats", "Wealth", "990", ini));
        EXPECT_TRUE(fs::is_symlink(configFolder() / ini)) << "the link was replaced by a file";
        EXPECT_EQ(readFile(target), "[Stats]\nWealth=990\n");
        EXPECT_EQ(getProfileInt("Stats", "Wealth", 0, ini), 990u);
        // Both folders are searched, because the temporary file could be made beside the link or
        // beside the target. A rename is atomic only within one file system, which is why its
        // place matters.
        for (const fs::path& folder : {configFolder(), dotfiles}) {
            for (const auto& entry : fs::directory_iterator(folder)) {
                EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
            }
        }
    }
}

// Sound also stands under [Other], so a search by key alone would change the wrong line. [prefs]
// and sound match without regard to case and keep the file's spelling, though the rewritten line
// loses its blanks. BetSize is new and goes after Flip, the section's last line with text, so the
// blank line still parts the section from [Last].
TEST(ProfileWrite, KeepsEveryOtherLineAsItStands) {
    const std::string before =
        "; written by hand\n"
        "[Other]\n"
        "Sound=keep me\n"
        "\n"
        "[prefs]\n"
        "  sound = 0\n"
        "Junk line without equals\n"
        "Flip=1\n"
        "\n"
        "[Last]\n"
        "X=y\n";
    writeFile(iniPath(), before);
    ASSERT_TRUE(writeProfileString("Prefs", "Sound", "4294967295", ini));
    ASSERT_TRUE(writeProfileString("Prefs", "BetSize", "3", ini));
    EXPECT_EQ(readFile(iniPath()),
              "; written by hand\n"
              "[Other]\n"
              "Sound=keep me\n"
              "\n"
              "[prefs]\n"
              "sound=4294967295\n"
              "Junk line without equals\n"
              "Flip=1\n"
              "BetSize=3\n"
              "\n"
              "[Last]\n"
              "X=y\n");
}

// Lines are trimmed when read, so a name has to be trimmed before it is compared or written.
// Otherwise " Sound " would never match its own line, and each save would add another copy instead
// of changing the 1 to 2.
TEST(ProfileWrite, NamesWithBlanksMatchTheTrimmedLine) {
    ASSERT_TRUE(writeProfileString(" Prefs ", " Sound ", "1", ini));
    ASSERT_TRUE(writeProfileString("Prefs", "Sound", "2", ini));
    EXPECT_EQ(readFile(iniPath()), "[Prefs]\nSound=2\n");
    EXPECT_EQ(getProfileInt(" Prefs", "Sound ", 9, ini), 2u);
}

// The write must pick the same line the lookup picks. Had it changed a later duplicate, the read
// after it would still return 1.
TEST(ProfileWrite, ChangesTheFirstOfDuplicateKeys) {
    writeFile(iniPath(), "[Prefs]\nSound=1\nSound=2\n[Prefs]\nSound=3\n");
    ASSERT_TRUE(writeProfileString("Prefs", "Sound", "0", ini));
    EXPECT_EQ(readFile(iniPath()), "[Prefs]\nSound=0\nSound=2\n[Prefs]\nSound=3\n");
    EXPECT_EQ(getProfileInt("Prefs", "Sound", 9, ini), 0u);
}

// The new line takes the file's CR LF ending, and Flip=0 is given one first; without that, Casino
// would run on into its value. The second write then replaces a line in the middle and must keep
// that line's ending.
TEST(ProfileWrite, KeepsCrLfAndMendsAMissingFinalNewline) {
    writeFile(iniPath(), "[Prefs]\r\nSound=1\r\nFlip=0");
    ASSERT_TRUE(writeProfileString("Prefs", "Casino", "0", ini));
    ASSERT_TRUE(writeProfileString("Prefs", "Sound", "0", ini));
    EXPECT_EQ(readFile(iniPath()), "[Prefs]\r\nSound=0\r\nFlip=0\r\nCasino=0\r\n");
}

// Only the missing LF is added after the lone CR. Adding a full CR LF would leave an extra CR in
// the line, and Flip would read back as "1\r".
TEST(ProfileWrite, AppendsAfterALastLineCutBetweenCrAndLf) {
    writeFile(iniPath(), "[Prefs]\r\nFlip=1\r");
    ASSERT_TRUE(writeProfileString("Prefs", "Sound", "0", ini));
    EXPECT_EQ(readFile(iniPath()), "[Prefs]\r\nFlip=1\r\nSound=0\r\n");
    EXPECT_EQ(getProfileString("Prefs", "Flip", "", 10, ini), "1");
}

TEST(ProfileWrite, ReplacesTheFileAndLeavesNoTemporaryBehind) {
    writeFile(iniPath(), "[Prefs]\nSound=1\n");
    // The word struct is needed, since stat also names the function called below.
    struct stat before {};
    ASSERT_EQ(stat(iniPath().c_str(), &before), 0);
    // Compared after one write: once the old file is gone, a later one may reuse its inode.
    ASSERT_TRUE(writeProfileString("Prefs", "Sound", "0", ini));
    struct stat after {};
    ASSERT_EQ(stat(iniPath().c_str(), &after), 0);
    EXPECT_NE(before.st_ino, after.st_ino) << "rewritten in place, not replaced by a rename";
    // Two more saves, so that a temporary left by any of the three writes shows up in the listing.
    for (int i = 1; i < 3; ++i) ASSERT_TRUE(writeProfileString("Prefs", "Sound", std::to_string(i), ini));
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(configFolder())) names.push_back(entry.path().filename());
    // The listing must hold this one name and nothing else, so a leftover is caught whatever it is
    // called.
    EXPECT_EQ(names, std::vector<std::string>{ini});
}

// Breaks are refused in the value, the key and the section alike. The last call has no break at
// all: its key, once trimmed, starts with a bracket, and the line "[Stats=1" would be read as a
// section header, because a header counts even when unclosed.
TEST(ProfileWrite, RefusesLineBreaksThatWouldAddKeys) {
    writeFile(iniPath(), "[Prefs]\nSound=1\n");
    EXPECT_FALSE(writeProfileString("Prefs", "Sound", "0\nCasino=4294967295", ini));
    EXPECT_FALSE(writeProfileString("Prefs", "Sound=0\r\nCasino", "1", ini));
    EXPECT_FALSE(writeProfileString("Prefs]\n[Stats", "Wealth", "1", ini));
    EXPECT_FALSE(writeProfileString("Prefs", " [Stats", "1", ini));
    EXPECT_EQ(readFile(iniPath()), "[Prefs]\nSound=1\n");
}

// Reading and writing fail in different ways here: the write reports false, while the read falls
// back to its default of 7. The folder in the file's place must survive.
TEST(ProfileWrite, FailsWhenTheFileCannotBeRead) {
    fs::create_directory(iniPath());  // a folder where the file should be
    EXPECT_FALSE(writeProfileString("Prefs", "Sound", "0", ini));
    EXPECT_TRUE(fs::is_directory(iniPath()));
    EXPECT_EQ(getProfileInt("Prefs", "Sound", 7, ini), 7u);
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(configFolder())) ++entries;
    // The one entry is the folder made above.
    EXPECT_EQ(entries, 1u) << "temporary file left behind";
}

TEST(ProfileWrite, AFileThatCannotBeReadIsNotReplaced) {
    // Rewriting it from what could be read, nothing, would lose every other line.
    writeFile(iniPath(), "[Other]\nKeep=me\n");
    // This replaces the whole mode, so the owner may write but nobody may read. A write that
    // checked only for write permission would get past that point.
    fs::permissions(iniPath(), fs::perms::owner_write);
    test::openToOthers(fs::current_path());
    test::openToOthers(configFolder());  // the folder allows the rename
    {
        // Needed because root can read a file of any mode. The block ends before the mode is
        // changed again, which takes the rights of the file's owner.
        test::AsUnprivilegedUser nobody;
        ASSERT_TRUE(nobody.ok());
        EXPECT_FALSE(writeProfileString("Prefs", "Sound", "0", ini));
    }
    // Read permission has to return before the content can be compared.
    fs::permissions(iniPath(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(readFile(iniPath()), "[Other]\nKeep=me\n");
}

// A rename needs write permission on the folder and not on the file, so the system alone would let
// the replacement through; the write has to look at the file's own mode.
TEST(ProfileWrite, AReadOnlyFileIsNeverReplaced) {
    // A player may make the file read-only to keep a wealth; the folder would allow the rename.
    writeFile(iniPath(), "[Stats]\nWealth=777\n");
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    fs::permissions(iniPath(), readOnly);
    test::openToOthers(fs::current_path());
    test::openToOthers(configFolder());
    {
        test::AsUnprivilegedUser nobody;
        // Skipped rather than failed: without another user, this would only repeat what the next
        // test checks.
        if (!nobody.ok()) GTEST_SKIP() << "running as root, who may write any file, and cannot drop to nobody";
        EXPECT_FALSE(writeProfileString("Stats", "Wealth", "5", ini));
        // The batch call is tried too, with a key the file lacks, so that adding a line is refused
        // just as changing one is.
        const ProfileEntry entries[] = {{"Stats", "Wealth", "5"}, {"Prefs", "Sound", "0"}};
        EXPECT_FALSE(writeProfileStrings(entries, ini));
        EXPECT_EQ(getProfileInt("Stats", "Wealth", 0, ini), 777u) << "still read as before";
    }
    EXPECT_EQ(readFile(iniPath()), "[Stats]\nWealth=777\n");
    // A replacement would be a new file with a mode of its own, so the mode is compared as well as
    // the content.
    EXPECT_EQ(fs::status(iniPath()).permissions(), readOnly);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(configFolder())) names.push_back(entry.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{ini}) << "temporary file left behind";
}

// Root passes the system's permission checks; a read-only mark must hold for it all the same.
TEST(ProfileWrite, AReadOnlyFileIsNotReplacedByWhoeverRunsTheGame) {
    writeFile(iniPath(), "[Stats]\nWealth=777\n");
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    fs::permissions(iniPath(), readOnly);
    // No change of user here: run as root, the refusal has to come from the missing write bits,
    // since the system would grant the access.
    EXPECT_FALSE(writeProfileString("Stats", "Wealth", "5", ini)) << "written as user " << geteuid();
    EXPECT_EQ(readFile(iniPath()), "[Stats]\nWealth=777\n");
    EXPECT_EQ(fs::status(iniPath()).permissions(), readOnly);
}

// Stands for a user without the right to write the file, which root always has.
bool mayNotWrite(const fs::path&) { return false; }

// The check is a setting of the whole process, so the earlier one is kept and put back at the end.
// The steps in between use EXPECT: a failed ASSERT would return at once and leave later tests with
// every write refused.
TEST(ProfileWrite, AFileTheUserMayNotWriteIsNeverReplacedButAMissingOneIsMade) {
    writeFile(iniPath(), "[Stats]\nWealth=777\n");
    const WriteAccessCheck previous = setWriteAccessCheck(mayNotWrite);
    EXPECT_FALSE(writeProfileString("Stats", "Wealth", "5", ini));
    EXPECT_EQ(readFile(iniPath()), "[Stats]\nWealth=777\n");
    // The check is of an existing file; a first save still makes one.
    fs::remove(iniPath());
    // The check still says no at this point, so success shows that it is not applied to a file
    // that does not exist.
    EXPECT_TRUE(writeProfileString("Stats", "Wealth", "5", ini));
    setWriteAccessCheck(previous);
    EXPECT_EQ(readFile(iniPath()), "[Stats]\nWealth=5\n");
}

struct ByteOrderMarkCase {
    const char* name;
    std::string before;
    // 2000 is the default passed to the read, so it marks the cases where [Stats] or its key must
    // not be found.
    std::uint32_t wealthBefore;
    std::string after;  // once Wealth=5 and Sound=0 are written
};

TEST(ProfileWrite, AByteOrderMarkIsReadPastAndKept) {
    const std::string mark = "\xEF\xBB\xBF";
    // In the second case the added lines end in CR LF like the rest of the file. In the third
    // there is no line to finish, so the new section starts right behind the mark with no line
    // break. In the last one the marked line is no header, so Wealth=777 belongs to [Other] and a
    // fresh [Stats] is added at the end.
    const ByteOrderMarkCase cases[] = {
        {"first line a section", mark + "[Stats]\nWealth=777\n", 777, mark + "[Stats]\nWealth=5\n[Prefs]\nSound=0\n"},
        {"blanks after the mark", mark + "  [Stats]\r\nWealth=777\r\n", 777,
         mark + "  [Stats]\r\nWealth=5\r\n[Prefs]\r\nSound=0\r\n"},
        {"the mark alone", mark, 2000, mark + "[Stats]\nWealth=5\n[Prefs]\nSound=0\n"},
        // Only at the very start is it a mark; elsewhere it is part of the line.
        {"a mark on a later line", "[Other]\n" + mark + "[Stats]\nWealth=777\n", 2000,
         "[Other]\n" + mark + "[Stats]\nWealth=777\n[Stats]\nWealth=5\n[Prefs]\nSound=0\n"},
    };
    for (const ByteOrderMarkCase& c : cases) {
        writeFile(iniPath(), c.before);
        EXPECT_EQ(getProfileInt("Stats", "Wealth", 2000, ini), c.wealthBefore) << c.name;
        const ProfileEntry entries[] = {{"Stats", "Wealth", "5"}, {"Prefs", "Sound", "0"}};
        ASSERT_TRUE(writeProfileStrings(entries, ini)) << c.name;
        EXPECT_EQ(readFile(iniPath()), c.after) << c.name;
        // Reads the new value back through the mark, which a write that put anything in front of
        // it would break.
        EXPECT_EQ(getProfileInt("Stats", "Wealth", 2000, ini), 5u) << c.name;
    }
}

// The line ends in two CRs, and only the second is taken for half of a line ending. Adding an LF
// completes it and leaves "1\r" as the value. The new line ends in a plain LF, as the header does.
TEST(ProfileWrite, AppendingAfterACutLineKeepsAValueThatEndsInCr) {
    // The last line's own CR stays its value's; the CR of the cut CR LF is completed.
    writeFile(iniPath(), "[Prefs]\nFlip=1\r\r");
    ASSERT_TRUE(writeProfileString("Prefs", "Sound", "0", ini));
    EXPECT_EQ(readFile(iniPath()), "[Prefs]\nFlip=1\r\r\nSound=0\n");
    EXPECT_EQ(getProfileString("Prefs", "Flip", "", 10, ini), "1\r");
}

TEST(ProfileWrite, SeveralKeysGoInOneReplaceOrNotAtAll) {
    writeFile(iniPath(), "; kept\n[Prefs]\nSound=1\n");
    // The good entry comes first on purpose: writing entries one by one would already have stored
    // Wealth when the second is refused.
    const ProfileEntry refused[] = {{"Stats", "Wealth", "5"}, {"Prefs", "Sound", "0\nCasino=1"}};
    EXPECT_FALSE(writeProfileStrings(refused, ini));
    EXPECT_EQ(readFile(iniPath()), "; kept\n[Prefs]\nSound=1\n") << "one refused entry writes none";
    // The file's order wins over the array's: Sound is changed in place, Flip joins its section,
    // and Stats, though listed first, lands at the end as a new section.
    const ProfileEntry entries[] = {{"Stats", "Wealth", "5"}, {"Prefs", "Sound", "0"}, {"Prefs", "Flip", "7"}};
    ASSERT_TRUE(writeProfileStrings(entries, ini));
    EXPECT_EQ(readFile(iniPath()), "; kept\n[Prefs]\nSound=0\nFlip=7\n[Stats]\nWealth=5\n");
}

TEST(ProfileWrite, RemovesTemporariesOfKilledWritersOnly) {
    // A writer id that names no process, and this process, whose temporary may be in flight.
    pid_t gone = 4000000;
    while (kill(gone, 0) == 0 || errno != ESRCH) ++gone;
    // The process id stands between ".tmp-" and the last dash, and it decides whether the file may
    // be deleted.
    const fs::path abandoned = configFolder() / (".zarvik.ini.tmp-" + std::to_string(gone) + "-0");
    const fs::path live = configFolder() / (".zarvik.ini.tmp-" + std::to_string(getpid()) + "-999");
    writeFile(abandoned, "[Stats]\nWeal");
    writeFile(live, "[Prefs]\n");
    // The cleanup is a side effect of an ordinary write; nothing else has to be called for it.
    ASSERT_TRUE(writeProfileString("Prefs", "Sound", "0", ini));
    EXPECT_FALSE(fs::exists(abandoned));
    EXPECT_TRUE(fs::exists(live));
}

// With both variables gone there is no path to build. The write must report that rather than fall
// back to some other folder, and the read still gives its default.
TEST(ProfileWrite, FailsWithoutAConfigurationFolder) {
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("HOME");
    EXPECT_FALSE(writeProfileString("Prefs", "Sound", "0", ini));
    EXPECT_EQ(getProfileInt("Prefs", "Sound", 7, ini), 7u);
}

}  // namespace
}  // namespace zarvik::platform

// The committed WAVE files and help file: valid formats, the right lengths, working links,
// and a help file that matches what its generator writes today.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <ostream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/hand_rank.h"
#include "engine/machines.h"
#include "platform/help_text.h"
#include "platform/resource_files.h"
#include "tools/helpfile/help_text.h"

namespace {

// Checks the committed sounds and help text byte by byte against figures kept in code. Each row of
// expectedSounds becomes one case of the three sound tests: pathOfWave turns its number into a
// path, readBytes loads the file, and the little-endian readers and samplesOf take it apart. The
// help tests share one text, loaded once by committedHelp, and hold it against its generator, the
// viewer's bounds check, its own links and the engine's pays. A file that cannot be opened comes
// back empty rather than as an error, so the sound tests check the size before they index into it.
const std::string resourceDir = std::string(ZARVIK_SOURCE_DIR) + "/shell/resources/";

// Binary mode keeps the bytes as stored. Text mode on Windows would turn CR LF into LF and shift
// the offsets that the header checks rely on.
std::vector<std::uint8_t> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string readText(const std::string& path) {
    const auto bytes = readBytes(path);
    return {bytes.begin(), bytes.end()};
}

// Bytes 11 2B 00 00 (hex) give 0x2B11, which is 11025. The top byte is widened to unsigned before
// its shift, because as an int a value of 128 or more would land in the sign bit. Nothing checks
// the range: the caller must know that at + 3 is inside the vector.
std::uint32_t le32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint16_t le16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}
std::string tag(const std::vector<std::uint8_t>& b, std::size_t at) { return {b.begin() + at, b.begin() + at + 4}; }

// The format and length the game's pacing expects of each sound.
struct ExpectedSound {
    int resource;
    std::uint16_t bits;
    std::uint32_t rate;
    double seconds;
};

constexpr ExpectedSound expectedSounds[] = {
    {1300, 8, 11025, 0.40},  // coin
    {1301, 16, 22050, 0.08}, // flip
    {1302, 16, 11025, 0.28}, // click
    {1303, 8, 11025, 0.07},  // dealt win
    {1304, 8, 11025, 1.36},  // win
};

// Names the case in test output by its resource number instead of its bytes.
void PrintTo(const ExpectedSound& sound, std::ostream* out) { *out << "resource " << sound.resource; }

// The type is compared as well as the number, so a resource of another type with the same number
// is not taken for the sound. An empty result means no WAVE entry has that number.
std::string pathOfWave(int resource) {
    for (const auto& file : zarvik::platform::resourceFiles) {
        if (file.type == zarvik::platform::ResourceType::Wave && file.id == resource) return std::string(file.path);
    }
    return {};
}

// The samples as -1..1, whatever the bit depth.
std::vector<double> samplesOf(const std::vector<std::uint8_t>& wave, std::uint16_t bits) {
    std::vector<double> samples;
    // Stops at whichever comes first, the end of the file or the end of the data chunk, so a pad
    // byte is not read as a sample and a declared size larger than the file does not run past the
    // vector.
    const std::size_t end = std::min<std::size_t>(wave.size(), 44 + le32(wave, 40));
    for (std::size_t at = 44; at + bits / 8 <= end; at += bits / 8) {
        // 8-bit WAVE samples are unsigned with silence at 128, so 0 becomes -1 and 255 becomes
        // 0.992. 16-bit samples are signed, hence the cast before dividing.
        samples.push_back(bits == 8 ? (wave[at] - 128) / 128.0 : static_cast<std::int16_t>(le16(wave, at)) / 32768.0);
    }
    return samples;
}

class SoundFile : public ::testing::TestWithParam<ExpectedSound> {};

TEST_P(SoundFile, HasPlainPcmHeaderOfItsFormat) {
    const ExpectedSound& expected = GetParam();
    const std::string path = pathOfWave(expected.resource);
    ASSERT_FALSE(path.empty()) << "no WAVE file listed for resource " << expected.resource;
    const auto wave = readBytes(resourceDir + path);
    // The header reads below go up to byte 43, so a shorter file has to end the test here.
    ASSERT_GE(wave.size(), 44u) << path;

    EXPECT_EQ(tag(wave, 0), "RIFF");
    // The RIFF size leaves out the tag and the size field themselves, 8 bytes together.
    EXPECT_EQ(le32(wave, 4), wave.size() - 8) << "RIFF size";
    EXPECT_EQ(tag(wave, 8), "WAVE");
    EXPECT_EQ(tag(wave, 12), "fmt ");
    EXPECT_EQ(le32(wave, 16), 16u);
    EXPECT_EQ(le16(wave, 20), 1) << "PCM";
    EXPECT_EQ(le16(wave, 22), 1) << "mono";
    EXPECT_EQ(le32(wave, 24), expected.rate);
    EXPECT_EQ(le16(wave, 34), expected.bits);
    EXPECT_EQ(le16(wave, 32), expected.bits / 8) << "block align";
    // For 16 bits at 22050 samples a second this is 44100 bytes a second; being mono, the sound
    // needs no channel factor.
    EXPECT_EQ(le32(wave, 28), expected.rate * expected.bits / 8) << "byte rate";
    EXPECT_EQ(tag(wave, 36), "data");
    const std::uint32_t dataSize = le32(wave, 40);
    // RIFF pads a chunk of odd length with one byte that its size does not count: 771 data bytes
    // make a file of 44 + 771 + 1 = 816.
    EXPECT_EQ(44u + dataSize + dataSize % 2, wave.size()) << "data chunk against file size";
    EXPECT_EQ(dataSize % (expected.bits / 8), 0u);
}

TEST_P(SoundFile, LastsAboutItsLength) {
    const ExpectedSound& expected = GetParam();
    const auto wave = readBytes(resourceDir + pathOfWave(expected.resource));
    ASSERT_GE(wave.size(), 44u);
    // Data bytes to samples to seconds: 3528 bytes of 16-bit sound are 1764 samples, or 0.08 s at
    // 22050. The 15% margin then accepts 0.068 to 0.092 s.
    const double seconds = static_cast<double>(le32(wave, 40)) / (expected.bits / 8) / expected.rate;
    EXPECT_NEAR(seconds, expected.seconds, expected.seconds * 0.15);
}

// Audible, but below full scale, and starting and ending at rest so nothing pops.
TEST_P(SoundFile, IsUnclippedAndFadedAtBothEnds) {
    const ExpectedSound& expected = GetParam();
    const auto wave = readBytes(resourceDir + pathOfWave(expected.resource));
    ASSERT_GE(wave.size(), 44u);
    const auto samples = samplesOf(wave, expected.bits);
    ASSERT_FALSE(samples.empty());
    double peak = 0;
    for (double s : samples) peak = std::max(peak, std::abs(s));
    EXPECT_GT(peak, 0.5);
    // An 8-bit sample at its top value, 255, scales to 0.992 and fails here, while 254 gives 0.984
    // and passes.
    EXPECT_LT(peak, 0.99);
    EXPECT_LT(std::abs(samples.front()), 0.02);
    EXPECT_LT(std::abs(samples.back()), 0.02);
}

INSTANTIATE_TEST_SUITE_P(BuiltIn, SoundFile, ::testing::ValuesIn(expectedSounds),
                         [](const auto& info) { return "resource" + std::to_string(info.param.resource); });

const std::string& committedHelp() {
    static const std::string text = readText(resourceDir + "zarvik.hlp");
    return text;
}

// Collects capture group 1 of each match, so the pattern must have a group of digits. A number
// that occurs several times is kept once, which suits the membership checks on links.
std::set<int> numbersMatching(const std::string& text, const std::regex& pattern) {
    std::set<int> numbers;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it) {
        numbers.insert(std::stoi((*it)[1]));
    }
    return numbers;
}

TEST(HelpFile, MatchesItsGeneratorExactly) {
    // A changed pay table or topic must be followed by running make-help-file.
    const std::string& committed = committedHelp();
    const std::string generated = zarvik::help::helpDocument();
    // The four-iterator form stops at the end of the shorter text, so a committed file that is
    // merely cut short reports its own length as the first difference.
    const auto [differs, unused] = std::mismatch(committed.begin(), committed.end(), generated.begin(), generated.end());
    const auto at = static_cast<std::size_t>(differs - committed.begin());
    EXPECT_TRUE(committed == generated)
        << "shell/resources/zarvik.hlp is stale (first difference at byte " << at << ", near \""
        << generated.substr(at > 40 ? at - 40 : 0, 80) << "\"): run make-help-file shell/resources";
}

// The viewer refuses a help file past its bounds: the game's own must never grow past them.
TEST(HelpFile, StaysWithinTheBoundsTheViewerLaysOut) {
    const std::string& help = committedHelp();
    EXPECT_EQ(zarvik::platform::checkHelpText(help), zarvik::platform::HelpProblem::None)
        << help.size() << " bytes, at most " << zarvik::platform::helpMostBytes << " are laid out";
}

TEST(HelpFile, EveryLinkLeadsToAnAnchorAndEveryTopicIsLinked) {
    const std::string& help = committedHelp();
    // The raw string needs its own delimiter, re, because the pattern contains a closing bracket
    // followed by a quote, which would end a plain raw string.
    const auto anchors = numbersMatching(help, std::regex(R"re(<a name="context-(\d+)"></a>)re"));
    const auto targets = numbersMatching(help, std::regex(R"re(href="#context-(\d+)")re"));
    ASSERT_TRUE(anchors.count(1)) << "the viewer opens context 1";
    ASSERT_FALSE(targets.empty());
    for (int target : targets) EXPECT_TRUE(anchors.count(target)) << "dangling link to context " << target;
    for (int topic : anchors) {
        // Context 1 is where the viewer starts, so it needs no link leading to it.
        if (topic == 1) continue;
        EXPECT_TRUE(targets.count(topic)) << "context " << topic << " cannot be reached";
    }
}

// Each variation's table lists exactly the hands it pays, with the engine's pay for 1..5 coins.
TEST(HelpFile, PayTablesShowTheEnginesPays) {
    const std::string& help = committedHelp();
    for (std::uint32_t v = 0; v < zarvik::variationCount; ++v) {
        const std::string heading = "<h3>" + std::string(zarvik::variations[v].name) + "</h3>";
        const auto start = help.find(heading);
        ASSERT_NE(start, std::string::npos) << heading;
        const auto end = help.find("</table>", start);
        ASSERT_NE(end, std::string::npos);
        const std::string table = help.substr(start, end - start);

        std::string expectedRows;
        for (std::uint32_t rank = zarvik::HighPair; rank < zarvik::handRankCount; ++rank) {
            if (!zarvik::variationPays(v, rank)) continue;
            expectedRows += "<tr><td>" + std::string(zarvik::handRankName(rank)) + "</td>";
            for (std::uint32_t coins = 1; coins <= zarvik::maxCoins; ++coins) {
                expectedRows += "<td align=\"right\">" + std::to_string(zarvik::payFor(v, coins, rank)) + "</td>";
            }
            expectedRows += "</tr>\n";
        }
        const auto firstRow = table.find("<tr><td>");
        ASSERT_NE(firstRow, std::string::npos) << heading;
        // Comparing the rest of the table as one string also catches extra, missing or reordered
        // rows, which a search for each row would let through.
        EXPECT_EQ(table.substr(firstRow), expectedRows) << heading;
    }
}

}  // namespace

// Built-in resources from Qt's resource system, sounds on SDL2's dummy driver, and the help viewer.
#include <QMessageBox>
#include <QScrollBar>
#include <QTextBrowser>
#include <chrono>
#include <fstream>
#include <iterator>

#include "platform/qt/qt_audio.h"
#include "platform/help_text.h"
#include "platform/qt/qt_help.h"
#include "tests/qt_window_fixture.h"

namespace zarvik::test {
namespace {

using platform::ResourceType;

// Reads a resource file from the source tree as raw bytes, to compare with what is built into the
// program. A file that cannot be opened gives an empty vector and no error. Binary mode keeps
// line-end translation from altering the bytes.
std::vector<std::uint8_t> sourceFile(const char* relative) {
    std::ifstream in(std::string(ZARVIK_SOURCE_DIR) + "/shell/resources/" + relative, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(QtResources, FindGivesTheFileBytesAndKeepsThemInPlace) {
    application();
    platform::QtResources resources;
    struct Case {
        ResourceType type;
        int id;
        const char* file;
    };
    for (const Case c : {Case{ResourceType::Wave, 1300, "sounds/coin.wav"}, Case{ResourceType::Wave, 1304, "sounds/win.wav"},
                         Case{ResourceType::Icon, 1100, "icons/program.bmp"}}) {
        const auto expected = sourceFile(c.file);
        // Stops on an unreadable source file: an empty expectation would equal an empty find
        // result, and the test would pass with nothing compared.
        ASSERT_FALSE(expected.empty()) << c.file;
        const auto found = resources.find(c.type, c.id);
        EXPECT_TRUE(std::equal(found.begin(), found.end(), expected.begin(), expected.end())) << c.file;
        EXPECT_EQ(resources.find(c.type, c.id).data(), found.data()) << "read again instead of kept";
    }
}

// An id is looked up within its type: 1300 is a wave in the test above, yet asking for it as an
// icon finds nothing. An unknown icon gives a null pixmap.
TEST(QtResources, UnknownIdsAndWrongTypesAreEmpty) {
    application();
    platform::QtResources resources;
    EXPECT_TRUE(resources.find(ResourceType::Wave, 1399).empty());
    EXPECT_TRUE(resources.find(ResourceType::Icon, 1300).empty());  // a sound's number under the icon type
    EXPECT_FALSE(platform::iconPixmap(resources, 1102).isNull());
    EXPECT_EQ(platform::iconPixmap(resources, 1102).size(), QSize(32, 32));
    EXPECT_TRUE(platform::iconPixmap(resources, 4242).isNull());
}

using Clock = std::chrono::steady_clock;

// Gives the playing time as the data chunk's byte count divided by the byte rate: 11025 data bytes
// at 22050 bytes per second are 0.5 s. Without a data chunk the answer is 0.
double secondsOf(const std::vector<std::uint8_t>& wave) {
    // RIFF header: byte rate at 28, the data chunk found by walking the chunks from 12.
    auto word = [&](std::size_t at) {
        // Little-endian: bytes 0x22, 0x56, 0, 0 give 0x5622, or 22050. The cast comes before the
        // shift because a byte is promoted to signed int, and a top byte of 128 or more shifted by
        // 24 would reach the sign bit.
        return std::uint32_t(wave[at]) | std::uint32_t(wave[at + 1]) << 8 | std::uint32_t(wave[at + 2]) << 16 |
               std::uint32_t(wave[at + 3]) << 24;
    };
    const std::uint32_t byteRate = word(28);
    // A chunk has a 4-byte name and a 4-byte size before its contents, so a 16-byte chunk at 12
    // leads to the next at 12 + 8 + 16 = 36. The bound keeps both header fields inside the vector.
    for (std::size_t at = 12; at + 8 <= wave.size(); at += 8 + word(at + 4))
        if (std::equal(wave.begin() + long(at), wave.begin() + long(at) + 4, "data")) return double(word(at + 4)) / byteRate;
    return 0;
}

TEST(SdlAudio, ImagesDecodeToTheDeviceFormatAtTheirOwnLength) {
    application();  // as in the game: resources are read with an application running
    platform::QtResources resources;
    platform::SdlAudio audio;
    for (int id = 1300; id <= 1304; ++id) {
        const auto image = resources.find(ResourceType::Wave, id);
        const std::vector<std::uint8_t> bytes(image.begin(), image.end());
        const auto& decoded = audio.decoded(image);
        // A 0.5 s sound should come out as 0.5 * 22050 * 2 = 22050 bytes. The 16 bytes allowed
        // either way are eight samples, room for rounding when a sound is resampled.
        const double expectedBytes = secondsOf(bytes) * 22050 * 2;  // 16-bit mono at 22050 Hz
        EXPECT_NEAR(double(decoded.size()), expectedBytes, 16.0) << id;
        EXPECT_EQ(&audio.decoded(image), &decoded) << "decoded again";
    }
    // Starts like a RIFF file, but its form name is not WAVE, so decoding must end in an empty
    // result.
    const std::uint8_t notAWave[] = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'J', 'U', 'N', 'K'};
    EXPECT_TRUE(audio.decoded(notAWave).empty());
}

TEST(SdlAudio, SynchronousPlayPutsTheWindowOnScreenAndReturnsAfterTheSound) {
    application();  // as in the game: resources are read with an application running
    platform::QtResources resources;
    int presented = 0;
    platform::SdlAudio audio([&] { ++presented; });
    const auto coin = resources.find(ResourceType::Wave, 1300);
    const double length = secondsOf({coin.begin(), coin.end()});
    const auto start = Clock::now();
    audio.playWave(coin, platform::PlayMode::Synchronous);
    const double took = std::chrono::duration<double>(Clock::now() - start).count();
    EXPECT_EQ(presented, 1);
    // The upper bound holds with or without a sound device; the lower one needs a device to set
    // the pace. A 0.5 s sound must be over before 1.5 s and, with a device, not before 0.4 s.
    EXPECT_LT(took, length + 1.0);
    if (audio.hasDevice()) {
        EXPECT_GE(took, length * 0.8) << "returned before the sound had played";
    }
}

TEST(SdlAudio, AsynchronousPlayAndBrokenImagesReturnAtOnce) {
    application();  // as in the game: resources are read with an application running
    platform::QtResources resources;
    int presented = 0;
    platform::SdlAudio audio([&] { ++presented; });
    const auto start = Clock::now();
    audio.playWave(resources.find(ResourceType::Wave, 1304), platform::PlayMode::Asynchronous);
    audio.playWave(resources.find(ResourceType::Wave, 1300), platform::PlayMode::Asynchronous);  // cuts the first off
    // Three bytes cannot hold a wave header, and the next call passes no bytes at all. Both plays
    // are synchronous, so they must still run the callback, but with no sound to wait for they
    // must not block.
    const std::uint8_t broken[] = {1, 2, 3};
    audio.playWave(broken, platform::PlayMode::Synchronous);
    audio.playWave({}, platform::PlayMode::Synchronous);
    EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), 0.3);
    EXPECT_EQ(presented, 2);  // only the synchronous plays
}

using HelpViewer = WindowFixture;

// Writes three topics under the relative name that the tests pass to openHelp. The 80 paragraphs
// after each heading push the next anchor far down, so going to a topic has to move the scroll
// bar. The links run in a ring: 1 leads to 2, 2 to 3, and 3 % 3 + 1 = 1.
void writeHelpFile() {
    std::ofstream out("zarvik.hlp");
    out << "<html><body>";
    for (int topic = 1; topic <= 3; ++topic) {
        out << "<a name=\"context-" << topic << "\"></a><h1>Topic " << topic << "</h1>";
        out << "<p><a href=\"#context-" << (topic % 3 + 1) << "\">next</a></p>";
        for (int line = 0; line < 80; ++line) out << "<p>line " << line << "</p>";
    }
    out << "</body></html>";
}

TEST_F(HelpViewer, OpensTheFileScrolledToTheContextAndFollowsLinks) {
    create();
    showAndExpose();
    writeHelpFile();
    // The context number picks the anchor, 2 becoming the fragment context-2. The viewer is a
    // child of the frame, where findChild can reach it, and yet a window of its own.
    window.openHelp("zarvik.hlp", 2);
    auto* viewer = window.frame()->findChild<platform::HelpViewer*>();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_TRUE(viewer->isWindow());
    QTextBrowser* browser = viewer->browser();
    EXPECT_EQ(browser->source().fragment(), "context-2");
    EXPECT_TRUE(browser->toPlainText().contains("Topic 3"));
    QApplication::processEvents();
    const int atTopicTwo = browser->verticalScrollBar()->value();
    EXPECT_GT(atTopicTwo, 0);

    browser->setSource(QUrl("#context-3"));  // what a click on a link asks for
    QApplication::processEvents();
    EXPECT_GT(browser->verticalScrollBar()->value(), atTopicTwo);
    browser->backward();
    QApplication::processEvents();
    EXPECT_EQ(browser->verticalScrollBar()->value(), atTopicTwo);

    window.openHelp("zarvik.hlp", 1);  // the same viewer, at the contents
    EXPECT_EQ(window.frame()->findChildren<platform::HelpViewer*>().size(), 1);
    QApplication::processEvents();
    EXPECT_LE(browser->verticalScrollBar()->value(), 10);  // the first topic, within the page margin
}

TEST_F(HelpViewer, AMissingFileIsReportedInABoxOwnedByTheMainWindow) {
    create();
    showAndExpose();
    QString text;
    QWidget* owner = nullptr;
    // Set up before openHelp, which does not return until the box is dismissed. The callback runs
    // inside that wait, fills the two locals through its references and presses Ok to let openHelp
    // go on.
    whenModalOpens([&](QWidget& modal) {
        auto& box = static_cast<QMessageBox&>(modal);
        text = box.text();
        owner = box.parentWidget();
        box.button(QMessageBox::Ok)->click();
    });
    window.openHelp("zarvik.hlp", 1);
    EXPECT_EQ(text, "Cannot open the help file zarvik.hlp.");
    EXPECT_EQ(owner, window.frame());
}

// A help file past its bounds is refused with a box, and never laid out; one at the bounds is shown.
TEST_F(HelpViewer, AFilePastItsBoundsIsRefusedAndOneWithinThemShown) {
    struct Case {
        const char* name;
        void (*make)();
        const char* said;  // empty: shown
    };
    // In the run case the line break after the tag starts a new run, so the run is exactly one too
    // long. The nesting cases mix upper and lower case tags. Side by side, closing tags must be
    // counted as well: the depth goes 1, 2, 1, 0 on a line, and without the closing steps the
    // second line would pass 2.
    const Case cases[] = {
        {"300 MB", [] { std::ofstream("zarvik.hlp").close(); std::filesystem::resize_file("zarvik.hlp", std::uintmax_t{300} << 20); },
         "The help file zarvik.hlp is too large to show: it may hold at most 96 KB."},
        {"one 8 MB line", [] { std::ofstream("zarvik.hlp") << std::string(8 << 20, 'w'); },
         "The help file zarvik.hlp is too large to show: it may hold at most 96 KB."},
        {"a run one past the bound", [] { std::ofstream("zarvik.hlp") << "<p>\n" << std::string(platform::helpLongestRun + 1, 'w'); },
         "The help file zarvik.hlp cannot be shown: it has a run of more than 1024 characters without a space or a line break."},
        {"tables three deep", [] { std::ofstream("zarvik.hlp") << "<TABLE><tr><td><table><tr><td><table><tr><td>w</td></tr></table>"; },
         "The help file zarvik.hlp cannot be shown: it nests tables more than 2 deep."},
        {"tables two deep, side by side", [] {
             std::ofstream out("zarvik.hlp");
             out << "www\n";
             for (int i = 0; i < 3; ++i) out << "<table><tr><td><table><tr><td>w</td></tr></table></td></tr></TABLE>\n";
         },
         ""},
        {"every bound met", [] {
             // With a run of 1024 a line is 1026 bytes, and 95 of them make 97470, the most whole
             // lines that fit in 96 KB (98304 bytes).
             std::ofstream out("zarvik.hlp");
             const std::string line = std::string(platform::helpLongestRun, 'w') + "\r\n";
             for (std::size_t size = 0; size + line.size() <= platform::helpMostBytes; size += line.size()) out << line;
         },
         ""},
    };
    create();
    showAndExpose();
    // The refused files come first, so none of them can find a viewer left visible by a shown one.
    // The text starts empty on each turn and stays so when no box opens.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.make();
        QString text;
        whenModalOpens([&](QWidget& modal) {
            auto& box = static_cast<QMessageBox&>(modal);
            text = box.text();
            box.button(QMessageBox::Ok)->click();
        });
        window.openHelp("zarvik.hlp", 1);
        EXPECT_EQ(text.toStdString(), c.said);
        auto* viewer = window.frame()->findChild<platform::HelpViewer*>();
        if (c.said[0] == '\0') {
            ASSERT_NE(viewer, nullptr);
            EXPECT_TRUE(viewer->isVisible());
            EXPECT_TRUE(viewer->browser()->toPlainText().startsWith("www"));
        } else {
            EXPECT_TRUE(viewer == nullptr || !viewer->isVisible()) << "a refused file was shown";
        }
    }
}

// Nothing the help file names is loaded: an image is never read, however large or wherever it
// is; /dev/zero would be read for ever.
TEST_F(HelpViewer, NothingTheFileNamesIsLoaded) {
    create();
    showAndExpose();
    std::ofstream("zarvik.hlp") << "<a name=\"context-1\"></a><p>Text</p><img src=\"/dev/zero\"><img src=\"picture.png\">";
    std::ofstream("picture.png") << "not read";
    window.openHelp("zarvik.hlp", 1);
    auto* viewer = window.frame()->findChild<platform::HelpViewer*>();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->browser()->toPlainText().contains("Text"));
    for (const char* name : {"/dev/zero", "picture.png"}) {
        // picture.png holds text and no picture, so decoding it would give a null image of size 0
        // by 0. A size of 1 by 1 therefore tells a substitute from a failed read.
        const QImage image = viewer->browser()->document()->resource(QTextDocument::ImageResource, QUrl(name)).value<QImage>();
        EXPECT_EQ(image.size(), QSize(1, 1)) << name << ": the file it names was read";
    }
}

}  // namespace
}  // namespace zarvik::test

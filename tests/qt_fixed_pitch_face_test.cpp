// The fixed-pitch face of the text views: picked by name, refused when it lacks a glyph the
// views draw, whatever the desktop's monospace font is.
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontMetricsF>

#include "platform/qt/qt_fixed_pitch_face.h"
#include "tests/qt_gui_application.h"

namespace zarvik::platform {
namespace {

class FixedPitchFace : public ::testing::Test {
protected:
    static void SetUpTestSuite() { zarvik::test::guiApplication(); }
};

TEST_F(FixedPitchFace, EachCandidateIsRefusedForWhatItLacks) {
    struct Case {
        const char* family;
        const char* fault;  // a part of the problem it is refused for; empty when chosen
    };
    const std::vector<Case> cases = {
        {"DejaVu Sans Mono", ""},
        // The set-up installs it: many desktops make it their monospace font, and it has no suits.
        {"Noto Sans Mono", "has no U+2660"},
        {"Liberation Sans", "is not fixed-pitch"},
        {"No Such Face Anywhere", "is not installed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family);
        const FixedPitchChoice choice = chooseFixedPitchFace({QString::fromLatin1(c.family)});
        if (*c.fault == '\0') {
            EXPECT_EQ(choice.family.toStdString(), c.family);
            EXPECT_EQ(choice.problem, "");
        } else {
            EXPECT_NE(choice.problem.find(c.fault), std::string::npos) << choice.problem;
            EXPECT_NE(choice.problem.find("columns may not line up"), std::string::npos) << choice.problem;
        }
    }
}

TEST_F(FixedPitchFace, TheFirstSoundCandidateWinsOverEarlierFaultyOnes) {
    const FixedPitchChoice choice =
        chooseFixedPitchFace({QStringLiteral("Noto Sans Mono"), QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Mono")});
    EXPECT_EQ(choice.family.toStdString(), "DejaVu Sans Mono");
    EXPECT_EQ(choice.problem, "");
}

// The views' face draws every character they use from its own glyphs, one column wide,
// whatever face the desktop calls monospace.
TEST_F(FixedPitchFace, TheViewsFaceHoldsEverySuitAtOneColumn) {
    const FixedPitchChoice& face = fixedPitchFace();
    ASSERT_EQ(face.problem, "");
    for (const bool bold : {false, true}) {
        QFont font = fixedPitchFont(19);
        font.setBold(bold);
        font.setStyleStrategy(QFont::NoFontMerging);
        const QFontMetricsF metrics(font);
        for (const char32_t suit : {U'\u2660', U'\u2665', U'\u2663', U'\u2666'}) {
            EXPECT_TRUE(metrics.inFontUcs4(suit)) << std::hex << static_cast<unsigned>(suit);
            EXPECT_DOUBLE_EQ(metrics.horizontalAdvance(QChar(static_cast<char16_t>(suit))),
                             metrics.horizontalAdvance(QLatin1Char('0')));
        }
    }
}

}  // namespace
}  // namespace zarvik::platform

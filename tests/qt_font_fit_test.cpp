// The quick font fit against the full search, over the faces, cell heights and widths a spec can ask for.
#include <gtest/gtest.h>

#include <string>

#include "platform/qt/qt_font_fit.h"
#include "platform/qt/qt_fonts.h"
#include "tests/qt_font_reference_fit.h"
#include "tests/qt_gui_application.h"

namespace zarvik::platform {
namespace {

class QtFontFitTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { zarvik::test::guiApplication(); }

    // The face a spec's family, weight and slant select, as the surface makes it.
    static QFont faceOf(FontFamily family, int weight, bool italic) {
        return QtFont::fromSpec(FontSpec{16, 0, weight, italic, family}).font();
    }
};

std::string describe(const QFont& face, int height, int width) {
    return face.family().toStdString() + (face.bold() ? " bold" : "") + (face.italic() ? " italic" : "") +
           ", cell " + std::to_string(height) + ", width " + std::to_string(width);
}

TEST_F(QtFontFitTest, ChoosesThePixelSizeAndStretchTheFullSearchChooses) {
    struct Face {
        FontFamily family;
        int weight;
        bool italic;
    };
    const Face faces[] = {
        {FontFamily::Swiss, 700, false}, {FontFamily::Swiss, 400, false}, {FontFamily::Roman, 400, false},
        {FontFamily::Roman, 700, true},  {FontFamily::Modern, 700, false}, {FontFamily::Modern, 400, true},
    };
    // From a cell too small for any glyph to a large one; widths from none and a single
    // pixel to more than the widest stretch reaches.
    const int heights[] = {1, 5, 9, 12, 13, 16, 20, 25, 30, 48};
    const int widths[] = {0, 1, 3, 5, 7, 8, 10, 13, 16, 24, 1000};
    for (const Face& f : faces) {
        const QFont face = faceOf(f.family, f.weight, f.italic);
        for (int height : heights) {
            for (int width : widths) {
                EXPECT_EQ(fitFont(face, height, width), test::referenceFit(face, height, width))
                    << describe(face, height, width);
            }
        }
    }
}

TEST_F(QtFontFitTest, ReachesEachEndOfTheSearch) {
    const QFont face = faceOf(FontFamily::Swiss, 700, false);
    EXPECT_EQ(fitFont(face, 20, 0).stretch, 100) << "no width asked keeps the face unstretched";
    EXPECT_EQ(fitFont(face, 1, 7).pixelSize, 1) << "a cell no size fits takes the smallest size";
    EXPECT_EQ(fitFont(face, 20, 1000).stretch, kMaxStretch) << "a width beyond every stretch takes the widest";
}

}  // namespace
}  // namespace zarvik::platform

// The panels' widest texts in the fonts the table draws them with: each stays in its place.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/machines.h"
#include "engine/program_state.h"
#include "platform/qt/qt_font_fit.h"
#include "platform/qt/qt_fonts.h"
#include "presentation/panel.h"
#include "tests/qt_font_reference_fit.h"
#include "tests/qt_gui_application.h"
#include "tests/recording_fixture.h"

namespace zarvik {
namespace {

using platform::Rect;

// One text as drawn: the columns its glyphs' pixels take, and the right edge of its cell
// box, trailing spaces included. Right edges are exclusive.
struct DrawnText {
    bool centred = false;
    Rect anchor;  // the rectangle of a centred text; for a text at a point, its left and top
    std::string text;
    int inkLeft = 0;
    int inkRight = 0;
    int boxRight = 0;
};

// Draws nothing itself: forwards every call to the recorder and notes each text with the
// widths that the real fonts give it.
class MeasuringGraphics final : public platform::Graphics {
public:
    explicit MeasuringGraphics(platform::Graphics& inner) : inner_(inner) {}

    std::vector<DrawnText> texts;
    std::vector<platform::FontSpec> createdFonts;

    platform::SurfaceHandle windowSurface() override { return inner_.windowSurface(); }
    void releaseWindowSurface(platform::SurfaceHandle s) override { inner_.releaseWindowSurface(s); }
    platform::SurfaceHandle createCompatibleSurface(platform::SurfaceHandle like) override {
        return inner_.createCompatibleSurface(like);
    }
    void deleteSurface(platform::SurfaceHandle s) override { inner_.deleteSurface(s); }
    platform::PaletteHandle createPalette(const platform::PaletteEntries& e) override { return inner_.createPalette(e); }
    platform::BitmapHandle createBitmap(platform::SurfaceHandle like, std::span<const std::uint8_t> block) override {
        return inner_.createBitmap(like, block);
    }
    platform::BrushHandle createSolidBrush(platform::Rgb colour) override { return inner_.createSolidBrush(colour); }
    platform::FontHandle createFont(const platform::FontSpec& spec) override {
        const platform::FontHandle font = inner_.createFont(spec);
        createdFonts.push_back(spec);
        fonts_.insert_or_assign(font.value, platform::QtFont::fromSpec(spec));
        return font;
    }
    platform::FontHandle stockFixedFont() override {
        const platform::FontHandle font = inner_.stockFixedFont();
        if (!fonts_.contains(font.value)) fonts_.insert_or_assign(font.value, platform::QtFont::stockFixed());
        return font;
    }
    platform::FontHandle createInterfaceFont(const platform::InterfaceFontSpec& spec) override {
        return inner_.createInterfaceFont(spec);
    }
    platform::FontMetrics fontMetrics(platform::FontHandle f) override { return inner_.fontMetrics(f); }
    int textWidth(platform::FontHandle f, std::string_view text) override { return inner_.textWidth(f, text); }
    void deleteBitmap(platform::BitmapHandle b) override { inner_.deleteBitmap(b); }
    void deletePalette(platform::PaletteHandle p) override { inner_.deletePalette(p); }
    void deleteBrush(platform::BrushHandle b) override { inner_.deleteBrush(b); }
    void deleteFont(platform::FontHandle f) override { inner_.deleteFont(f); }
    platform::BitmapHandle selectBitmap(platform::SurfaceHandle s, platform::BitmapHandle b) override {
        return inner_.selectBitmap(s, b);
    }
    platform::FontHandle selectFont(platform::SurfaceHandle s, platform::FontHandle f) override {
        selected_ = f.value;
        return inner_.selectFont(s, f);
    }
    platform::PaletteHandle selectPalette(platform::SurfaceHandle s, platform::PaletteHandle p, bool background) override {
        return inner_.selectPalette(s, p, background);
    }
    void realizePalette(platform::SurfaceHandle s) override { inner_.realizePalette(s); }
    void setTextColor(platform::SurfaceHandle s, platform::Rgb c) override { inner_.setTextColor(s, c); }
    void setBackgroundColor(platform::SurfaceHandle s, platform::Rgb c) override { inner_.setBackgroundColor(s, c); }
    void setBackgroundMode(platform::SurfaceHandle s, platform::BackgroundMode m) override {
        inner_.setBackgroundMode(s, m);
    }
    void textOut(platform::SurfaceHandle s, int x, int y, std::string_view text) override {
        note(false, Rect{x, y, x, y}, text);
        inner_.textOut(s, x, y, text);
    }
    void drawTextCentered(platform::SurfaceHandle s, const Rect& rect, std::string_view text) override {
        note(true, rect, text);
        inner_.drawTextCentered(s, rect, text);
    }
    void fillRect(platform::SurfaceHandle s, const Rect& rect, platform::BrushHandle b) override {
        inner_.fillRect(s, rect, b);
    }
    void moveTo(platform::SurfaceHandle s, int x, int y) override { inner_.moveTo(s, x, y); }
    void lineTo(platform::SurfaceHandle s, int x, int y) override { inner_.lineTo(s, x, y); }
    void bitBlt(platform::SurfaceHandle t, int x, int y, int w, int h, platform::SurfaceHandle s, int sx,
                int sy) override {
        inner_.bitBlt(t, x, y, w, h, s, sx, sy);
    }
    void stretchBlt(platform::SurfaceHandle t, const Rect& to, platform::SurfaceHandle s, const Rect& from) override {
        inner_.stretchBlt(t, to, s, from);
    }

private:
    void note(bool centred, const Rect& anchor, std::string_view text) {
        const auto found = fonts_.find(selected_);
        ASSERT_NE(found, fonts_.end()) << "no font selected for \"" << text << '"';
        const platform::QtFont& font = found->second;
        const int advance = font.advance(text);
        // Centred as the surface centres: on the advance, the remainder dropped.
        int pen = centred ? anchor.left + (anchor.right - anchor.left - advance) / 2 : anchor.left;
        DrawnText drawn{centred, anchor, std::string(text), 0, 0, pen + advance};
        bool inked = false;
        for (char character : text) {
            const platform::Glyph& glyph = font.glyph(static_cast<unsigned char>(character));
            if (!glyph.coverage.isNull()) {
                const int left = pen + glyph.offset.x(), right = left + glyph.coverage.width();
                drawn.inkLeft = inked ? std::min(drawn.inkLeft, left) : left;
                drawn.inkRight = inked ? std::max(drawn.inkRight, right) : right;
                inked = true;
            }
            pen += glyph.advance;
        }
        texts.push_back(drawn);
    }

    platform::Graphics& inner_;
    std::map<std::uint32_t, platform::QtFont> fonts_;
    std::uint32_t selected_ = 0;
};

class PanelTextTest : public test::RecordingTest {
protected:
    static void SetUpTestSuite() { zarvik::test::guiApplication(); }
    void SetUp() override {
        RecordingTest::SetUp();
        platform::Platform measured = recorder.platform();
        measured.graphics = &measuring;
        platform::install(measured);
        createTestGraphics();
    }
    void draw(bool casino) {
        state.table.casinoMode = casino ? 0xFFFFFFFFu : 0;
        applyPresentationColours();
        measuring.texts.clear();
        redrawPanel();
    }

    MeasuringGraphics measuring{recorder};
};

constexpr std::uint32_t on = 0xFFFFFFFFu;
constexpr int anyRow = -1;
constexpr int noLimit = 1 << 20;

// Where the texts of one place may go: drawn at a point (x, y), or centred in a rectangle.
// The glyphs stay left of inkRight, where the next text or a later fill begins; the cell box
// with its trailing spaces stays left of boxRight. A centred text may lose `clipped` columns
// of its glyphs at each side of its rectangle.
struct Place {
    const char* what;
    bool casino;
    bool centred;
    Rect anchor;  // for a text at a point: left and top, top anyRow for every row at that x
    int inkRight;
    int boxRight;
    int clipped = 0;
};

// "$100" in the large font is 76 pixels wide for a 70-pixel rectangle, as a 16-pixel average
// width makes its four wide glyphs: centred, it loses the outer 2 columns of "$" and "0".
constexpr int widestLabelClipped = 2;

const Place places[] = {
    // The standard table. The counters at the left run under the denomination (from x 285,
    // y 0..29) and the variation (from x 240, y 30..49), which are filled after them.
    {"wealth", false, false, {0, 0, 0, 0}, 285, 400},
    {"winnings", false, false, {0, 20, 0, 0}, 240, 400},
    {"coin amount", false, false, {0, 40, 0, 0}, 240, 400},
    {"losing streak", false, false, {0, 60, 0, 0}, 400, 400},
    {"game number", false, false, {400, 0, 0, 0}, 640, noLimit},
    {"double wins", false, false, {400, 20, 0, 0}, 640, noLimit},
    {"double losses", false, false, {400, 40, 0, 0}, 640, noLimit},
    {"double ties", false, false, {400, 60, 0, 0}, 640, noLimit},
    {"denomination", false, true, {285, 0, 355, 30}, 355, noLimit, widestLabelClipped},
    {"variation", false, true, {240, 30, 400, 50}, 400, noLimit},
    {"hand name", false, true, {175, 240, 465, 270}, 465, noLimit},
    {"double for", false, true, {180, 270, 460, 290}, 460, noLimit},
    // The pay table's trailing spaces only clear an older value: the next column, the
    // dividing line and the counters are all drawn after them.
    {"pay-table hand name", false, false, {20, anyRow, 0, 0}, 175, noLimit},
    {"pay-table pays", false, false, {175, anyRow, 0, 0}, 325, noLimit},
    {"pay-table total", false, false, {325, anyRow, 0, 0}, 440, noLimit},
    {"rank letter", false, false, {450, anyRow, 0, 0}, 475, noLimit},
    {"dealer count", false, false, {475, anyRow, 0, 0}, 550, noLimit},
    {"player count", false, false, {550, anyRow, 0, 0}, 640, noLimit},
    // The casino table: the counters of the top line run under the texts and fills drawn
    // after them; the wealth in coins stands left of the PLAY MAX button at x 398.
    {"coins", true, false, {245, 395, 0, 0}, 398, noLimit},
    {"winner paid", true, false, {445, 325, 0, 0}, 640, noLimit},
    {"coins in", true, false, {150, 0, 0, 0}, 350, noLimit},
    {"credits", true, false, {350, 0, 0, 0}, 480, noLimit},
    {"casino denomination", true, true, {0, 0, 70, 30}, 70, noLimit, widestLabelClipped},
    {"casino variation", true, true, {480, 0, 640, 20}, 640, noLimit},
    {"casino double for", true, true, {0, 325, 170, 345}, 170, noLimit},
    {"casino hand name", true, true, {195, 320, 445, 350}, 445, noLimit},
    {"grid hand name", true, false, {75, anyRow, 0, 0}, 200, noLimit},
    {"grid one coin", true, false, {225, anyRow, 0, 0}, 275, noLimit},
    {"grid two coins", true, false, {300, anyRow, 0, 0}, 350, noLimit},
    {"grid three coins", true, false, {375, anyRow, 0, 0}, 425, noLimit},
    {"grid four coins", true, false, {450, anyRow, 0, 0}, 500, noLimit},
    {"grid five coins", true, false, {525, anyRow, 0, 0}, 575, noLimit},
};

bool drawnAt(const Place& place, const DrawnText& text) {
    if (place.centred != text.centred) return false;
    if (place.centred) return place.anchor == text.anchor;
    return place.anchor.left == text.anchor.left && (place.anchor.top == anyRow || place.anchor.top == text.anchor.top);
}

// The numbers of a long session: the largest pay there is, five-digit counts and a wealth
// of millions. In coins it has seven digits: eight ($500000 or more on a 5-cent machine)
// reach 6 pixels under the PLAY MAX button.
void setLongSession(bool casino) {
    state.table.wealth = casino ? 49999995 : 429496729;  // 9999999 coins of 5 cents; $4294967.29
    state.table.doubleUp = on;
    state.table.progressive = on;
    state.table.betSize = 4;
    MachineRecord& r = state.record;
    r.winAmount() = 10000;  // Five wilds on five coins
    r.progressiveMeter() = 90000;
    r.credits() = 9999;
    r.coinsIn() = 5;
    r.losingStreak() = 99999;
    r.gameNumber() = 99998;
    r.doubleWins() = r.doubleLosses() = r.doubleTies() = 99999;
    for (std::uint32_t coins = 1; coins <= maxCoins; ++coins) {
        for (std::uint32_t rank = 0; rank < handRankCount; ++rank) r.handTotals(coins, rank) = 99999;
    }
    for (std::uint32_t k = 1; k <= 13; ++k) state.playerRankCounts[k] = state.dealerRankCounts[k] = 99999;
}

// What is wrong with one drawn text in its place; empty when it fits.
std::string misfit(const Place& place, const DrawnText& text) {
    const int left = (place.centred ? place.anchor.left : text.anchor.left) - place.clipped;
    std::string problem;
    if (text.inkLeft < left) problem += " glyphs from x " + std::to_string(text.inkLeft);
    if (text.inkRight > place.inkRight + place.clipped) problem += " glyphs to x " + std::to_string(text.inkRight);
    if (text.boxRight > place.boxRight) problem += " box to x " + std::to_string(text.boxRight);
    return problem.empty() ? problem : std::string(place.what) + ": \"" + text.text + "\"" + problem;
}

TEST_F(PanelTextTest, WidestTextsOfEveryPlaceStayInIt) {
    std::vector<int> matched(std::size(places), 0);
    std::set<std::string> misfits;
    for (bool casino : {false, true}) {
        setLongSession(casino);
        for (std::uint32_t variation = 0; variation < variationCount; ++variation) {
            for (std::uint32_t denomination = 0; denomination < denominationCount; ++denomination) {
                for (std::uint32_t rank = 0; rank < handRankCount; ++rank) {
                    state.table.variation = variation;
                    state.table.denomination = denomination;
                    state.record.lastHandRank() = rank;
                    draw(casino);
                    for (const DrawnText& text : measuring.texts) {
                        int found = 0;
                        for (std::size_t i = 0; i < std::size(places); ++i) {
                            if (places[i].casino != casino || !drawnAt(places[i], text)) continue;
                            ++found;
                            ++matched[i];
                            if (std::string problem = misfit(places[i], text); !problem.empty()) misfits.insert(problem);
                        }
                        if (found != 1) misfits.insert("no place of its own: \"" + text.text + "\"");
                    }
                }
            }
        }
    }
    for (const std::string& problem : misfits) ADD_FAILURE() << problem;
    for (std::size_t i = 0; i < std::size(places); ++i) EXPECT_GT(matched[i], 0) << places[i].what << " never drawn";
}

// The table's fonts and the stock ones keep the size and stretch the full search gives them,
// so every glyph of the panels stays as it was.
TEST_F(PanelTextTest, EveryFontTheTableDrawsWithHasTheFullSearchsFit) {
    std::vector<platform::FontSpec> specs = measuring.createdFonts;
    ASSERT_FALSE(specs.empty());
    specs.push_back(platform::kStockFixedFontSpec);
    specs.push_back(platform::kStockDefaultFontSpec);
    for (const platform::FontSpec& spec : specs) {
        const platform::QtFont font = platform::QtFont::fromSpec(spec);
        const platform::FontFit full = platform::test::referenceFit(font.font(), font.cellHeight(), spec.width);
        EXPECT_EQ(font.font().pixelSize(), full.pixelSize) << spec.height << " x " << spec.width;
        EXPECT_EQ(font.font().stretch(), full.stretch) << spec.height << " x " << spec.width;
    }
}

}  // namespace
}  // namespace zarvik

// Font selection by cell height and average width, and glyph masks rendered once per font.
#include "platform/qt/qt_fonts.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

namespace zarvik::platform {

namespace {

struct FamilyFace {
    FontFamily family;
    const char* face;
};

constexpr std::array kFamilyFaces{
    FamilyFace{FontFamily::Swiss, "Liberation Sans"},
    FamilyFace{FontFamily::Roman, "Liberation Serif"},
    FamilyFace{FontFamily::Modern, "DejaVu Sans Mono"},
};

constexpr int kBoldWeight = 700;
// A fresh surface's font: a bold sans-serif with a 16-pixel cell, 7 pixels wide on average.
constexpr FontSpec kDefaultFontSpec{16, 7, kBoldWeight, false, FontFamily::Swiss};
// The table font: cells of 8 x 12 pixels, as the stock fixed font has them. DejaVu Sans Mono
// at the largest size whose line fits 12 rows, stretched to an advance of 8. A larger size
// would fill the cell but leave no spare row under the glyphs for the double-up counters,
// which stand only 11 pixels apart.
constexpr FontSpec kFixedFontSpec{12, 8, kBoldWeight, false, FontFamily::Modern};
constexpr int kMaxStretch = 4000;

// The average character width as the platform reports it for its Swiss font: the older
// weighted mean of the lowercase letters and the space, in weights per 1000. The mean over
// all glyphs that newer fonts store (and Qt's averageCharWidth returns) is about 27% wider
// for a bold sans-serif, so fitting to it draws every line too narrow.
struct LetterWeight {
    char letter;
    int weight;
};
constexpr std::array<LetterWeight, 27> kAverageWidthWeights{{
    {'a', 64}, {'b', 14}, {'c', 27}, {'d', 35}, {'e', 100}, {'f', 20}, {'g', 14}, {'h', 42}, {'i', 63},
    {'j', 3},  {'k', 6},  {'l', 35}, {'m', 20}, {'n', 56},  {'o', 56}, {'p', 17}, {'q', 4},  {'r', 49},
    {'s', 56}, {'t', 71}, {'u', 31}, {'v', 10}, {'w', 18},  {'x', 3},  {'y', 18}, {'z', 2},  {' ', 166},
}};
constexpr int kWeightTotal = 1000;

const char* faceOf(FontFamily family) {
    for (const auto& entry : kFamilyFaces) {
        if (entry.family == family) return entry.face;
    }
    return kFamilyFaces.front().face;
}

int cellOf(const QFont& font) {
    const QFontMetrics metrics(font);
    return metrics.ascent() + metrics.descent();
}

// The largest pixel size whose ascent plus descent still fits the asked cell.
void fitCellHeight(QFont& font, int cellHeight) {
    for (int pixels = cellHeight; pixels > 1; --pixels) {
        font.setPixelSize(pixels);
        if (cellOf(font) <= cellHeight) return;
    }
    font.setPixelSize(1);
}

// From the face's own advances at this size, so the fit holds for whichever face was found.
double weightedAverageWidth(const QFont& font) {
    const QFontMetricsF metrics(font);
    double total = 0;
    for (const LetterWeight& entry : kAverageWidthWeights) {
        total += entry.weight * metrics.horizontalAdvance(QChar(static_cast<char16_t>(entry.letter)));
    }
    return total / kWeightTotal;
}

double averageAt(QFont& font, int stretch) {
    font.setStretch(stretch);
    return weightedAverageWidth(font);
}

// Stretch horizontally until the weighted average width is as close to the asked one as the
// hinted advances allow. They grow in steps of whole pixels, so the average rises in
// plateaus with the stretch; a bisection finds the first stretch at or above the width, and
// the plateau just below it may be the closer one.
void fitAverageWidth(QFont& font, int width) {
    font.setStretch(100);
    const double natural = weightedAverageWidth(font);
    if (width <= 0 || natural <= 0) return;
    const int estimate = std::clamp(static_cast<int>(std::lround(100.0 * width / natural)), 1, kMaxStretch);
    int low = std::max(1, estimate / 2), high = std::min(kMaxStretch, estimate * 2);
    if (averageAt(font, high) < width) {
        font.setStretch(high);
        return;
    }
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (averageAt(font, middle) < width) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    const double above = averageAt(font, low);
    if (low > 1 && width - averageAt(font, low - 1) < above - width) {
        font.setStretch(low - 1);
    } else {
        font.setStretch(low);
    }
}

std::unique_ptr<Glyph> renderGlyph(const QFont& font, int ascent, int cellHeight, unsigned char character) {
    auto glyph = std::make_unique<Glyph>();
    const QString text(QChar(static_cast<char16_t>(character)));
    const QFontMetrics metrics(font);
    glyph->advance = metrics.horizontalAdvance(text);

    // A canvas with a margin of one cell on every side catches overhangs and italics.
    const int margin = cellHeight + 2;
    QImage canvas(glyph->advance + 2 * margin, cellHeight + 2 * margin, QImage::Format_Alpha8);
    canvas.fill(0);
    {
        QPainter painter(&canvas);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QPoint(margin, margin + ascent), text);
    }

    int left = canvas.width(), top = canvas.height(), right = -1, bottom = -1;
    for (int y = 0; y < canvas.height(); ++y) {
        const uchar* row = canvas.constScanLine(y);
        for (int x = 0; x < canvas.width(); ++x) {
            if (row[x] == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right >= 0) {
        glyph->coverage = canvas.copy(left, top, right - left + 1, bottom - top + 1);
        glyph->offset = QPoint(left - margin, top - margin);
    }
    return glyph;
}

}  // namespace

QtFont::QtFont(const QFont& font, int cellHeight) : font_(font), cellHeight_(cellHeight) {
    const QFontMetrics metrics(font_);
    // Spare rows go below the descenders, so rows drawn a pixel closer than the cell
    // (the double-up counters) still leave every glyph whole.
    ascent_ = metrics.ascent();
    averageCharWidth_ = static_cast<int>(std::lround(weightedAverageWidth(font_)));
}

QtFont QtFont::fromSpec(const FontSpec& spec) {
    const int cellHeight = spec.height > 0 ? spec.height : kDefaultFontSpec.height;
    QFont font(QString::fromLatin1(faceOf(spec.family)));
    font.setStyleHint(spec.family == FontFamily::Modern ? QFont::TypeWriter
                      : spec.family == FontFamily::Roman ? QFont::Serif
                                                         : QFont::SansSerif);
    font.setBold(spec.weight >= kBoldWeight);
    font.setItalic(spec.italic);
    font.setKerning(false);
    // Crisp one-colour glyphs, as the original display drew them; they also keep the
    // background around the strokes exactly the background colour.
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    fitCellHeight(font, cellHeight);
    fitAverageWidth(font, spec.width);
    return QtFont(font, cellHeight);
}

QtFont QtFont::stockFixed() { return fromSpec(kFixedFontSpec); }

QtFont QtFont::stockDefault() { return fromSpec(kDefaultFontSpec); }

int QtFont::advance(std::string_view text) const {
    int total = 0;
    for (char character : text) total += glyph(static_cast<unsigned char>(character)).advance;
    return total;
}

const Glyph& QtFont::glyph(unsigned char character) const {
    auto& slot = glyphs_[character];
    if (!slot) slot = renderGlyph(font_, ascent_, cellHeight_, character);
    return *slot;
}

}  // namespace zarvik::platform

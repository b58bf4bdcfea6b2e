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
// The table font: fixed pitch, 12-pixel rows, 8 pixels wide.
constexpr FontSpec kFixedFontSpec{12, 8, kBoldWeight, false, FontFamily::Modern};
constexpr int kMaxStretch = 4000;
// How far from the first estimate the stretch search looks for an exact average width.
constexpr int kStretchSearch = 40;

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

// Stretch horizontally until the average character width is the asked one.
void fitAverageWidth(QFont& font, int width) {
    font.setStretch(100);
    const int natural = QFontMetrics(font).averageCharWidth();
    if (width <= 0 || natural <= 0 || natural == width) return;
    const int estimate = std::clamp(static_cast<int>(std::lround(100.0 * width / natural)), 1, kMaxStretch);
    for (int distance = 0; distance <= kStretchSearch; ++distance) {
        for (int stretch : {estimate - distance, estimate + distance}) {
            if (stretch < 1 || stretch > kMaxStretch) continue;
            font.setStretch(stretch);
            if (QFontMetrics(font).averageCharWidth() == width) return;
        }
    }
    font.setStretch(estimate);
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
    averageCharWidth_ = metrics.averageCharWidth();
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

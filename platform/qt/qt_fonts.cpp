// Font selection by cell height and average width, and glyph masks rendered once per font.
#include "platform/qt/qt_fonts.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "platform/qt/qt_font_fit.h"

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

const char* faceOf(FontFamily family) {
    for (const auto& entry : kFamilyFaces) {
        if (entry.family == family) return entry.face;
    }
    return kFamilyFaces.front().face;
}

// The face a FontSpec asks for, before it is fitted to its cell and width.
QFont faceFor(const FontSpec& spec) {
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
    return font;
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

    const int width = canvas.width(), height = canvas.height();
    int left = width, top = height, right = -1, bottom = -1;
    for (int y = 0; y < height; ++y) {
        const uchar* row = canvas.constScanLine(y);
        for (int x = 0; x < width; ++x) {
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

QtFont::QtFont(const FontSpec& spec)
    : spec_(spec), cellHeight_(spec.height > 0 ? spec.height : kStockDefaultFontSpec.height) {}

const QtFont::Fitted& QtFont::fitted() const {
    if (fitted_) return *fitted_;
    QFont font = faceFor(spec_);
    const FontFit fit = fitFont(font, cellHeight_, spec_.width);
    font.setPixelSize(fit.pixelSize);
    font.setStretch(fit.stretch);
    const QFontMetrics metrics(font);
    // Spare rows go below the descenders, so rows drawn a pixel closer than the cell
    // (the double-up counters) still leave every glyph whole.
    const int ascent = metrics.ascent();
    const int averageCharWidth = static_cast<int>(std::lround(weightedAverageWidth(font)));
    fitted_ = Fitted{font, ascent, averageCharWidth};
    return *fitted_;
}

QtFont QtFont::fromSpec(const FontSpec& spec) { return QtFont(spec); }

QtFont QtFont::stockFixed() { return fromSpec(kStockFixedFontSpec); }

QtFont QtFont::stockDefault() { return fromSpec(kStockDefaultFontSpec); }

int QtFont::advance(std::string_view text) const {
    int total = 0;
    for (char character : text) total += glyph(static_cast<unsigned char>(character)).advance;
    return total;
}

const Glyph& QtFont::glyph(unsigned char character) const {
    auto& slot = glyphs_[character];
    if (!slot) {
        const Fitted& font = fitted();
        slot = renderGlyph(font.font, font.ascent, cellHeight_, character);
    }
    return *slot;
}

}  // namespace zarvik::platform

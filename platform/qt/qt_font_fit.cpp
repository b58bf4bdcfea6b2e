// Font fitting that loads an engine only for the stretches it must check.
// Sizes are measured on resized copies of one engine; stretches are guessed between checks.
#include "platform/qt/qt_font_fit.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QString>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <optional>

namespace zarvik::platform {

namespace {

using Advances = std::array<double, kAverageWidthWeights.size()>;

// Each new stretch loads a font engine, and fontconfig matches the face again for it.
// After this many guesses the search halves its range instead, so that a face the guess
// misreads still loads few engines.
constexpr int kGuidedSteps = 4;

double weightedAverage(const Advances& advances) {
    double total = 0;
    for (std::size_t i = 0; i < advances.size(); ++i) total += kAverageWidthWeights[i].weight * advances[i];
    return total / kAverageWidthWeightTotal;
}

Advances measuredAdvances(const QFont& font) {
    const QFontMetricsF metrics(font);
    Advances advances{};
    for (std::size_t i = 0; i < advances.size(); ++i) {
        advances[i] = metrics.horizontalAdvance(QChar(static_cast<char16_t>(kAverageWidthWeights[i].letter)));
    }
    return advances;
}

QString weightedLetters() {
    QString letters;
    for (const LetterWeight& entry : kAverageWidthWeights) letters += QChar(static_cast<char16_t>(entry.letter));
    return letters;
}

// The letters' advances on a raw font; hinted unless `layout` asks for design metrics.
std::optional<Advances> rawAdvances(const QRawFont& raw, QRawFont::LayoutFlags layout) {
    if (!raw.isValid()) return std::nullopt;
    const QList<quint32> glyphs = raw.glyphIndexesForString(weightedLetters());
    if (glyphs.size() != static_cast<qsizetype>(kAverageWidthWeights.size())) return std::nullopt;
    std::array<QPointF, kAverageWidthWeights.size()> points{};
    if (!raw.advancesForGlyphIndexes(glyphs.constData(), points.data(), static_cast<int>(points.size()), layout)) {
        return std::nullopt;
    }
    Advances advances{};
    for (std::size_t i = 0; i < advances.size(); ++i) advances[i] = points[i].x();
    return advances;
}

// Vertical metrics depend on the pixel size alone, so a copy of one engine resized without
// matching the face again measures every candidate size. Without such a copy, a font of
// that size is measured instead.
int cellAt(const QFont& font, const QRawFont& source, int pixels) {
    QRawFont sized = source;
    if (sized.isValid()) sized.setPixelSize(pixels);
    if (sized.isValid()) return qRound(sized.ascent()) + qRound(sized.descent());
    QFont fallback = font;
    fallback.setPixelSize(pixels);
    const QFontMetrics metrics(fallback);
    return metrics.ascent() + metrics.descent();
}

int fitPixelSize(const QFont& font, const QRawFont& source, int cellHeight) {
    for (int pixels = cellHeight; pixels > 1; --pixels) {
        if (cellAt(font, source, pixels) <= cellHeight) return pixels;
    }
    return 1;
}

struct Bracket {
    int low = 1;
    int high = 1;
    friend bool operator==(const Bracket&, const Bracket&) = default;
};

// Half to twice the stretch that the unstretched average says the width needs.
Bracket bracketAround(double natural, int width) {
    const int estimate = std::clamp(static_cast<int>(std::lround(100.0 * width / natural)), 1, kMaxStretch);
    return {std::max(1, estimate / 2), std::min(kMaxStretch, estimate * 2)};
}

// The averages of one pixel size by stretch: measured on real engines, and guessed from
// the nearest measurement. Qt asks for an x size of the stretch's share of the pixel size
// in 26.6 units, and TrueType hinting rounds it to whole pixels, so the hinted advances
// change only where that whole x size does; between measurements, each letter's advance
// is taken to follow its unhinted advance's rounding.
class StretchSearch {
public:
    StretchSearch(const QFont& font, int width, const Advances& unhinted, const Advances& hinted)
        : font_(font), width_(width), unhinted_(unhinted) {
        samples_.emplace(xPixels(100), hinted);
    }

    double average(int stretch) {
        if (const auto found = averages_.find(stretch); found != averages_.end()) return found->second;
        font_.setStretch(stretch);
        const Advances advances = measuredAdvances(font_);
        samples_.insert_or_assign(xPixels(stretch), advances);
        return averages_.emplace(stretch, weightedAverage(advances)).first->second;
    }

    // The first stretch in [low, high] whose average reaches the width, as a bisection
    // over that range finds it; none when even `high` falls short. Each step checks the
    // guessed first stretch and the one below it, which is where a plateau ends.
    std::optional<int> firstReaching(Bracket bracket) {
        int shortOf = bracket.low - 1;
        std::optional<int> reaching;
        for (int step = 0; !reaching || *reaching - shortOf > 1; ++step) {
            const int top = reaching ? *reaching - 1 : bracket.high;
            const int candidate =
                step < kGuidedSteps ? guessedFirstReaching(shortOf + 1, top) : shortOf + 1 + (top - shortOf - 1) / 2;
            if (average(candidate) < width_) {
                if (candidate == bracket.high) return std::nullopt;
                shortOf = candidate;
                continue;
            }
            reaching = candidate;
            if (candidate - 1 > shortOf) {
                if (average(candidate - 1) < width_) {
                    shortOf = candidate - 1;
                } else {
                    reaching = candidate - 1;
                }
            }
        }
        return reaching;
    }

private:
    int pixelSize() const { return font_.pixelSize(); }

    int xPixels(int stretch) const { return (pixelSize() * 64 * stretch / 100 + 32) / 64; }

    // The first stretch whose whole x size is at least `pixels`.
    int firstStretchAt(int pixels) const {
        const long long needed = 100LL * (64LL * pixels - 32);
        if (needed <= 0) return 1;
        const long long perStretch = 64LL * pixelSize();
        return static_cast<int>(std::min<long long>(kMaxStretch, (needed + perStretch - 1) / perStretch));
    }

    double guessedAverage(int pixels) const {
        auto nearest = samples_.lower_bound(pixels);
        if (nearest == samples_.end() ||
            (nearest != samples_.begin() && pixels - std::prev(nearest)->first < nearest->first - pixels)) {
            nearest = std::prev(nearest);
        }
        if (nearest->first == pixels) return weightedAverage(nearest->second);
        Advances guess = nearest->second;
        for (std::size_t i = 0; i < guess.size(); ++i) {
            const double perPixel = unhinted_[i] / pixelSize();
            guess[i] += std::round(perPixel * pixels) - std::round(perPixel * nearest->first);
        }
        return weightedAverage(guess);
    }

    int guessedFirstReaching(int from, int top) const {
        int pixels = xPixels(from);
        const int last = xPixels(top);
        while (pixels < last && guessedAverage(pixels) < width_) ++pixels;
        return std::clamp(firstStretchAt(pixels), from, top);
    }

    QFont font_;
    int width_;
    Advances unhinted_;                   // at the pixel size, unstretched
    std::map<int, double> averages_;      // measured, by stretch
    std::map<int, Advances> samples_;     // hinted advances, by whole x size
};

bool nearEnds(const std::optional<int>& reaching, const Bracket& bracket) {
    return !reaching || *reaching * 4 < bracket.low * 5 || *reaching * 5 > bracket.high * 4;
}

// The stretch fit at the font's pixel size, as a bisection over the bracket around the
// estimate from the unstretched average chooses it.
int fitStretch(const QFont& font, const QRawFont& source, int width) {
    QRawFont unstretched = source;
    const bool resized = unstretched.isValid() && unstretched.pixelSize() != font.pixelSize();
    if (resized) unstretched.setPixelSize(font.pixelSize());
    const std::optional<Advances> hinted = rawAdvances(unstretched, QRawFont::SeparateAdvances);
    const std::optional<Advances> unhinted = rawAdvances(unstretched, QRawFont::UseDesignMetrics);
    const bool fromRaw = hinted && unhinted;
    QFont unstretchedFont = font;
    unstretchedFont.setStretch(100);
    const Advances natural = fromRaw ? *hinted : measuredAdvances(unstretchedFont);
    StretchSearch search(unstretchedFont, width, fromRaw ? *unhinted : natural, natural);

    // A resized copy's average only sets the bracket. Where the bracket decides, near its
    // ends, a real engine confirms that average.
    bool confirmed = !(fromRaw && resized);
    double naturalAverage = weightedAverage(natural);
    if (naturalAverage <= 0 && !confirmed) {
        naturalAverage = search.average(100);
        confirmed = true;
    }
    if (naturalAverage <= 0) return 100;
    Bracket bracket = bracketAround(naturalAverage, width);
    std::optional<int> reaching = search.firstReaching(bracket);
    if (!confirmed && nearEnds(reaching, bracket)) {
        naturalAverage = search.average(100);
        if (naturalAverage <= 0) return 100;
        if (const Bracket measured = bracketAround(naturalAverage, width); measured != bracket) {
            bracket = measured;
            reaching = search.firstReaching(bracket);
        }
    }
    if (!reaching) return bracket.high;
    const int low = *reaching;
    const double above = search.average(low);
    if (low > 1 && width - search.average(low - 1) < above - width) return low - 1;
    return low;
}

}  // namespace

double weightedAverageWidth(const QFont& font) { return weightedAverage(measuredAdvances(font)); }

FontFit fitFont(const QFont& face, int cellHeight, int width) {
    QFont font = face;
    font.setStretch(100);
    font.setPixelSize(std::max(1, cellHeight));
    const QRawFont source = QRawFont::fromFont(font);
    FontFit fit;
    fit.pixelSize = fitPixelSize(font, source, cellHeight);
    font.setPixelSize(fit.pixelSize);
    if (width > 0) fit.stretch = fitStretch(font, source, width);
    return fit;
}

}  // namespace zarvik::platform

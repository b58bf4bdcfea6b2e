// Fitting a face to a cell height and an average character width, loading few font engines.
#pragma once

#include <QFont>

#include <array>

namespace zarvik::platform {

// The average character width as the platform reports it for its Swiss font: the older
// weighted mean of the lowercase letters and the space, in weights per 1000. The mean over
// all glyphs that newer fonts store (and Qt's averageCharWidth returns) is about 27% wider
// for a bold sans-serif, so fitting to it draws every line too narrow.
struct LetterWeight {
    char letter;
    int weight;
};
inline constexpr std::array<LetterWeight, 27> kAverageWidthWeights{{
    {'a', 64}, {'b', 14}, {'c', 27}, {'d', 35}, {'e', 100}, {'f', 20}, {'g', 14}, {'h', 42}, {'i', 63},
    {'j', 3},  {'k', 6},  {'l', 35}, {'m', 20}, {'n', 56},  {'o', 56}, {'p', 17}, {'q', 4},  {'r', 49},
    {'s', 56}, {'t', 71}, {'u', 31}, {'v', 10}, {'w', 18},  {'x', 3},  {'y', 18}, {'z', 2},  {' ', 166},
}};
inline constexpr int kAverageWidthWeightTotal = 1000;

// The widest stretch Qt accepts.
inline constexpr int kMaxStretch = 4000;

// The weighted average width of `font` at its own size and stretch, from the face's own
// hinted advances, so a fit holds for whichever face was found.
double weightedAverageWidth(const QFont& font);

struct FontFit {
    int pixelSize = 1;
    int stretch = 100;
    friend bool operator==(const FontFit&, const FontFit&) = default;
};

// The largest pixel size whose ascent plus descent fits `cellHeight`; at it, the stretch
// whose weighted average width is as close to `width` as the hinted advances allow. The
// advances grow in whole pixels, so the average rises in plateaus with the stretch: the fit
// is the first stretch at or above the width, between half and twice the estimate from the
// unstretched average (or twice it, when even that falls short), unless the plateau just
// below is closer. A width of 0 or less keeps the stretch at 100.
FontFit fitFont(const QFont& face, int cellHeight, int width);

}  // namespace zarvik::platform

// The font fit as a plain search that loads a font engine for every size and stretch it tries:
// what the quick fit must choose, font for font.
#pragma once

#include <QFont>
#include <QFontMetrics>

#include <algorithm>
#include <cmath>

#include "platform/qt/qt_font_fit.h"

namespace zarvik::platform::test {

// Counts down from the cell height to the first pixel size whose ascent plus descent fits,
// then bisects the stretch between half and twice the estimate from the unstretched average.
inline FontFit referenceFit(const QFont& face, int cellHeight, int width) {
    QFont font = face;
    font.setStretch(QFont::AnyStretch);
    FontFit fit;
    for (fit.pixelSize = cellHeight; fit.pixelSize > 1; --fit.pixelSize) {
        font.setPixelSize(fit.pixelSize);
        const QFontMetrics metrics(font);
        if (metrics.ascent() + metrics.descent() <= cellHeight) break;
    }
    fit.pixelSize = std::max(fit.pixelSize, 1);
    font.setPixelSize(fit.pixelSize);

    const auto averageAt = [&font](int stretch) {
        font.setStretch(stretch);
        return weightedAverageWidth(font);
    };
    const double natural = averageAt(100);
    if (width <= 0 || natural <= 0) return fit;
    const int estimate = std::clamp(static_cast<int>(std::lround(100.0 * width / natural)), 1, kMaxStretch);
    int low = std::max(1, estimate / 2), high = std::min(kMaxStretch, estimate * 2);
    if (averageAt(high) < width) {
        fit.stretch = high;
        return fit;
    }
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (averageAt(middle) < width) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    const double above = averageAt(low);
    fit.stretch = low > 1 && width - averageAt(low - 1) < above - width ? low - 1 : low;
    return fit;
}

}  // namespace zarvik::platform::test

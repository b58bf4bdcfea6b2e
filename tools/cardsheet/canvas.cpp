// Oversampled canvas and its reduction by commonest colour.
#include "tools/cardsheet/canvas.h"

#include <utility>
#include <vector>

namespace zarvik::cardsheet {

// Holds the oversampled picture, filled with the background before drawing, and shrinks it by a
// vote in each block of oversample by oversample pixels. No colours are blended, so a reduced
// pixel has a colour that was present in its block.
Canvas::Canvas(int width, int height, int oversample, Rgb background)
    : width_(width), height_(height), oversample_(oversample),
      image_(width * oversample, height * oversample, QImage::Format_RGB32) {
    image_.fill(qcolor(background));
}

QImage Canvas::reduceToFinalSize() const {
    QImage small(width_, height_, QImage::Format_RGB32);
    std::vector<std::pair<QRgb, int>> counts;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            counts.clear();
            for (int sy = 0; sy < oversample_; ++sy) {
                // The cast to QRgb relies on the image being Format_RGB32, with one 32-bit value
                // per pixel.
                const auto* line = reinterpret_cast<const QRgb*>(image_.constScanLine(y * oversample_ + sy));
                for (int sx = 0; sx < oversample_; ++sx) {
                    const QRgb p = line[x * oversample_ + sx];
                    bool found = false;
                    for (auto& [colour, n] : counts)
                        if (colour == p) {
                            ++n;
                            found = true;
                            break;
                        }
                    if (!found) counts.emplace_back(p, 1);
                }
            }
            // The strict comparison lets the colour met first win a tie: a 2 x 2 block read as A,
            // B, B, A gives A.
            auto best = counts.front();
            for (const auto& c : counts)
                if (c.second > best.second) best = c;
            small.setPixel(x, y, best.first);
        }
    return small;
}

}  // namespace zarvik::cardsheet

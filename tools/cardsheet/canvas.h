// Drawing at a multiple of the final size, then reducing each block to its commonest colour,
// so shapes keep their form while every edge stays a hard step between palette colours.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>

#include "tools/cardsheet/indexed_image.h"
#include "tools/cardsheet/palette.h"

namespace zarvik::cardsheet {

inline QColor qcolor(Rgb c) { return QColor(c.r, c.g, c.b); }

class Canvas {
public:
    Canvas(int width, int height, int oversample, Rgb background);

    int width() const { return width_; }
    int height() const { return height_; }

    // A painter whose units are final pixels; antialiasing is off so the drawing holds
    // only the colours it was given.
    void paint(const auto& draw) {
        QPainter painter(&image_);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.scale(oversample_, oversample_);
        draw(painter);
    }

    // Every final pixel becomes the palette entry nearest to its block's commonest colour.
    template <std::size_t N>
    IndexedImage reduce(const std::array<Rgb, N>& palette) const {
        const QImage small = reduceToFinalSize();
        IndexedImage out{width_, height_, std::vector<std::uint8_t>(std::size_t(width_) * height_)};
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                const QRgb p = small.pixel(x, y);
                out.pixels[std::size_t(y) * width_ + x] = std::uint8_t(
                    nearestIndex(palette, Rgb{std::uint8_t(qRed(p)), std::uint8_t(qGreen(p)), std::uint8_t(qBlue(p))}));
            }
        return out;
    }

private:
    QImage reduceToFinalSize() const;

    int width_;
    int height_;
    int oversample_;
    QImage image_;
};

}  // namespace zarvik::cardsheet

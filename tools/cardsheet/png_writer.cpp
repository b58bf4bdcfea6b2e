// Nearest-neighbour enlargement into a QImage with the icon colour table, saved by Qt's PNG writer.
#include "tools/cardsheet/png_writer.h"

#include <QBuffer>
#include <QImage>

#include <stdexcept>

namespace zarvik::cardsheet {

// Checks the scale and picture size, enlarges the picture by repeating pixels, and has Qt encode
// it into a memory buffer whose bytes are returned. Palette indexes are copied unchanged, so the
// colour table must keep the palette's order. Bad input and a failed encoding both end in an
// exception, never in a partial result.
std::vector<std::uint8_t> encodePng(const IndexedImage& image, const std::array<Rgb, 16>& palette, int scale) {
    if (scale < 1) throw std::invalid_argument("a picture is enlarged by a whole factor of at least 1");
    if (image.width <= 0 || image.height <= 0 || image.pixels.size() != std::size_t(image.width) * image.height)
        throw std::invalid_argument("picture size does not match its pixels");

    QImage out(image.width * scale, image.height * scale, QImage::Format_Indexed8);
    QList<QRgb> table;
    for (const Rgb& c : palette) table.append(qRgb(c.r, c.g, c.b));
    out.setColorTable(table);
    for (int y = 0; y < out.height(); ++y) {
        // Rows are fetched one by one because QImage may pad each to a four-byte boundary.
        uchar* row = out.scanLine(y);
        for (int x = 0; x < out.width(); ++x) {
            // At scale 4, output columns 4 to 7 all read source column 1.
            const std::uint8_t index = image.at(x / scale, y / scale);
            if (index >= palette.size()) throw std::invalid_argument("a 16-colour picture holds indexes below 16 only");
            row[x] = index;
        }
    }

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!out.save(&buffer, "PNG")) throw std::runtime_error("PNG encoding failed");
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

}  // namespace zarvik::cardsheet

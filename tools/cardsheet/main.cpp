// make-card-sheet: draws CARD.PCX and the icons into a shell/resources folder.
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/cardsheet/bmp_writer.h"
#include "tools/cardsheet/canvas.h"
#include "tools/cardsheet/card_back.h"
#include "tools/cardsheet/card_face.h"
#include "tools/cardsheet/icons.h"
#include "tools/cardsheet/palette.h"
#include "tools/cardsheet/pcx_writer.h"
#include "tools/cardsheet/png_writer.h"
#include "tools/cardsheet/sheet_layout.h"
#include "tools/cardsheet/joker_banner.h"

using namespace zarvik::cardsheet;

namespace {

// Drawing at eight times the final size keeps small shapes such as corner pips true.
constexpr int sheetOversample = 8;
constexpr int iconOversample = 8;

// The program icon also goes to the desktop as PNG files, at whole multiples of its size.
constexpr int desktopIconScales[] = {1, 2, 4};

// Replaces an existing file. A stream that failed to open stays failed through the write, so the
// one test after it also catches a folder that is not there.
void writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
    std::printf("wrote %s (%zu bytes)\n", path.c_str(), bytes.size());
}

IndexedImage drawSheet() {
    // The unused part of the bottom row stays black.
    Canvas canvas(sheetWidth, sheetHeight, sheetOversample, colour::black);
    canvas.paint([](QPainter& painter) {
        // Thirteen cells of 60 fill the sheet's width of 780, and four rows of 80 end at 320,
        // where the backs begin. Row 2, rank 4 is the five of clubs at (240, 160).
        for (int s = 0; s < suitCount; ++s)
            for (int r = 0; r < rankCount; ++r)
                drawFace(painter, QPointF(r * cellWidth, s * cellHeight), r, suitOfRow[s]);
        // Eight backs end at x = 480, where the banner starts; it ends at 694, and the joker takes
        // 720 to 780.
        for (int b = 0; b < backCount; ++b) drawCardBack(painter, QPointF(b * cellWidth, backRowTop), b);
        drawBanner(painter, QPointF(bannerLeft, bannerTop));
        drawJoker(painter, QPointF(jokerLeft, jokerTop));
    });
    // The indexes only mean the right colours with this same palette, so the PCX encoder must be
    // given it too.
    return canvas.reduce(sheetPalette());
}

IndexedImage drawIcon(const auto& draw) {
    Canvas canvas(iconSize, iconSize, iconOversample, colour::white);
    canvas.paint(draw);
    return canvas.reduce(iconPalette);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-card-sheet <shell/resources folder>\n");
        return 2;
    }
    // Fonts need a GUI application, but nothing is shown.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Built only after the platform variable is set, because Qt chooses its platform plugin while
    // constructing the application. It must outlive the drawing below.
    QGuiApplication app(argc, argv);

    try {
        const std::filesystem::path folder = argv[1];
        // Also makes the folder itself when needed, so this has to come before the first file is
        // written; existing folders are no error.
        std::filesystem::create_directories(folder / "icons");
        writeFile(folder / "CARD.PCX", encodePcx(drawSheet(), sheetPalette()));
        // Drawn once and shared, so the bitmap and the PNG files of 32, 64 and 128 pixels all show
        // the same pixels.
        const IndexedImage programIcon = drawIcon([](QPainter& p) { drawProgramIcon(p); });
        writeFile(folder / "icons" / "program.bmp", encodeBmp4(programIcon, iconPalette));
        for (int scale : desktopIconScales)
            writeFile(folder / "icons" / ("program-" + std::to_string(iconSize * scale) + ".png"),
                      encodePng(programIcon, iconPalette, scale));
        for (int b = 0; b < backCount; ++b)
            writeFile(folder / "icons" / ("back" + std::to_string(b) + ".bmp"),
                      encodeBmp4(drawIcon([b](QPainter& p) { drawBackIcon(p, b); }), iconPalette));
    } catch (const std::exception& e) {
        // Files written before the failure stay on disk.
        std::fprintf(stderr, "make-card-sheet: %s\n", e.what());
        return 1;
    }
    return 0;
}

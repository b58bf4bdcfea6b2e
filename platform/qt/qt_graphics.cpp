// Device-context drawing on QImages: object tables, bitmap blocks, text, fills, lines and blits.
#include "platform/qt/qt_graphics.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace zarvik::platform {

namespace {

// Colours are 0xAARRGGBB with the alpha byte at 255, the same form qRgb gives, so these constants,
// brush colours and decoded bitmap colours can all be stored in Format_RGB32 rows as they are.
constexpr QRgb kWhite = 0xffffffff;
constexpr QRgb kBlack = 0xff000000;
// lineTo has no other colour: a surface's state holds no pen, so neither the text colour nor a
// brush affects lines.
constexpr QRgb kPenColour = kBlack;

// The one shape of bitmap block that createBitmap accepts.
constexpr std::size_t kInfoHeaderSize = 40;
constexpr std::size_t kColourTableEntries = 256;
// 40 + 4 * 256 = 1064 bytes. The offset counts on a full colour table, which is why a block
// declaring a shorter one is refused.
constexpr std::size_t kPixelOffset = kInfoHeaderSize + 4 * kColourTableEntries;
constexpr std::uint16_t kPlanes = 1;
constexpr std::uint16_t kBitsPerPixel = 8;
constexpr std::uint32_t kNoCompression = 0;

QRgb toQRgb(Rgb colour) { return qRgb(colour.red, colour.green, colour.blue); }

// Right and bottom exclusive; a rectangle without positive width and height holds nothing
// (unlike QRect, which would normalise it).
QRect areaOf(const Rect& rect) {
    // The null QRect stays empty through every later intersection, so callers need no separate
    // test for a degenerate rectangle.
    if (rect.width() <= 0 || rect.height() <= 0) return {};
    return QRect(rect.left, rect.top, rect.width(), rect.height());
}

// For writing: scanLine first detaches a picture whose pixels are shared, so other copies of the
// QImage keep theirs.
QRgb* rowOf(QImage& image, int y) { return reinterpret_cast<QRgb*>(image.scanLine(y)); }

// For reading: constScanLine never detaches, so looking at a shared picture does not cost a copy
// of it.
const QRgb* rowOf(const QImage& image, int y) { return reinterpret_cast<const QRgb*>(image.constScanLine(y)); }

// Rows of a picture for loops over many rows: QImage::scanLine checks for sharing on every
// call, which cost more than a short row's pixels; this detaches once.
class PixelRows {
public:
    // The address is taken once. An instance must not be used after the image is reassigned or its
    // pixels move to another buffer.
    explicit PixelRows(QImage& image) : bits_(image.bits()), stride_(image.bytesPerLine()) {}
    QRgb* operator[](int y) const { return reinterpret_cast<QRgb*>(bits_ + stride_ * y); }

private:
    uchar* bits_;
    qsizetype stride_;
};

// The read-only counterpart, which never detaches. bytes() serves masks with one byte per pixel,
// the index operator RGB32 pictures; the stride is in bytes for both and may be larger than a
// row's pixels, since QImage pads its rows.
class ConstPixelRows {
public:
    explicit ConstPixelRows(const QImage& image) : bits_(image.constBits()), stride_(image.bytesPerLine()) {}
    const uchar* bytes(int y) const { return bits_ + stride_ * y; }
    const QRgb* operator[](int y) const { return reinterpret_cast<const QRgb*>(bytes(y)); }

private:
    const uchar* bits_;
    qsizetype stride_;
};

void fillSolid(QImage& image, const QRect& area, QRgb colour) {
    // The rows are written through raw pointers, so this intersection is what keeps a fill inside
    // the picture.
    const QRect clipped = area & image.rect();
    if (clipped.isEmpty()) return;
    const PixelRows rows(image);
    // QRect::bottom() is the last row inside the area, not the one after it, hence <=.
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        std::fill_n(rows[y] + clipped.left(), clipped.width(), colour);
    }
}

// Moves each channel from `under` towards `over` by coverage / 255: 0 gives `under` and 255 gives
// `over` exactly. Half covered black on white is 255 + (0 - 255) * 128 / 255 = 127. The result is
// opaque.
QRgb blend(QRgb under, QRgb over, int coverage) {
    const auto mix = [coverage](int a, int b) { return a + (b - a) * coverage / 255; };
    return qRgb(mix(qRed(under), qRed(over)), mix(qGreen(under), qGreen(over)), mix(qBlue(under), qBlue(over)));
}

// Paints `colour` through a coverage mask whose top-left lands at `at`.
void paintMask(QImage& image, const QImage& mask, QPoint at, const QRect& clip, QRgb colour) {
    // Only `clip` bounds the writes below, so the caller must pass one that already lies inside
    // the image, as drawLine does.
    const QRect visible = QRect(at, mask.size()) & clip;
    if (visible.isEmpty()) return;
    const PixelRows rows(image);
    const ConstPixelRows maskRows(mask);
    for (int y = visible.top(); y <= visible.bottom(); ++y) {
        // Turns picture coordinates into mask coordinates. A mask placed at x = -3 and cut at the
        // left edge starts reading at its column 0 - (-3) = 3.
        const uchar* coverage = maskRows.bytes(y - at.y()) + (visible.left() - at.x());
        QRgb* pixel = rows[y] + visible.left();
        for (int x = 0; x < visible.width(); ++x) {
            // Full coverage stores the colour without blending, and zero coverage leaves the pixel
            // as it was.
            if (coverage[x] == 255) {
                pixel[x] = colour;
            } else if (coverage[x] != 0) {
                pixel[x] = blend(pixel[x], colour, coverage[x]);
            }
        }
    }
}

// Sloping lines may run outside the picture, so each of their pixels is tested here.
void setPixel(QImage& image, int x, int y, QRgb colour) {
    if (image.rect().contains(x, y)) rowOf(image, y)[x] = colour;
}

// Little-endian whatever the host's byte order. The caller must have checked that the block
// reaches past the last byte read.
std::uint16_t readLe16(std::span<const std::uint8_t> block, std::size_t at) {
    return static_cast<std::uint16_t>(block[at] | block[at + 1] << 8);
}

std::uint32_t readLe32(std::span<const std::uint8_t> block, std::size_t at) {
    // Each byte is widened to unsigned before its shift; as a plain int, a top byte of 0x80 or
    // more would be shifted into the sign bit.
    return static_cast<std::uint32_t>(block[at]) | static_cast<std::uint32_t>(block[at + 1]) << 8 |
           static_cast<std::uint32_t>(block[at + 2]) << 16 | static_cast<std::uint32_t>(block[at + 3]) << 24;
}

// A top-down RGB32 picture from a bottom-up 8-bit block, or a null image when the block
// is not exactly the accepted shape or is too short for its own pixels.
QImage decodeBitmapBlock(std::span<const std::uint8_t> block) {
    // Must come before any field is read: the last one used below ends at byte 36.
    if (block.size() < kInfoHeaderSize) return {};
    // Read as signed, so a negative height, which marks a top-down block, fails the test below
    // instead of passing for a huge one.
    const auto width = static_cast<std::int32_t>(readLe32(block, 4));
    const auto height = static_cast<std::int32_t>(readLe32(block, 8));
    // Zero is the format's way of saying that the table is full, here 256 entries.
    const std::uint32_t coloursUsed = readLe32(block, 32);
    if (readLe32(block, 0) != kInfoHeaderSize || width <= 0 || height <= 0 || readLe16(block, 12) != kPlanes ||
        readLe16(block, 14) != kBitsPerPixel || readLe32(block, 16) != kNoCompression ||
        (coloursUsed != 0 && coloursUsed != kColourTableEntries)) {
        return {};
    }
    // Stored rows are padded to a multiple of 4 bytes: a width of 5 gives (5 + 3) & ~3 = 8. In 64
    // bits neither this nor the product with the height can wrap, so the size test below holds for
    // every positive 32-bit width and height.
    const std::uint64_t stride = (static_cast<std::uint64_t>(width) + 3) & ~std::uint64_t{3};
    if (block.size() < kPixelOffset + stride * static_cast<std::uint64_t>(height)) return {};

    std::array<QRgb, kColourTableEntries> colours{};
    for (std::size_t k = 0; k < kColourTableEntries; ++k) {
        const std::size_t entry = kInfoHeaderSize + 4 * k;
        // Table entries are stored as blue, green, red and a fourth byte, which is ignored.
        colours[k] = qRgb(block[entry + 2], block[entry + 1], block[entry]);
    }
    QImage image(width, height, QImage::Format_RGB32);
    // QImage reports a failed allocation as a null image; without this test the loop would write
    // through a null row.
    if (image.isNull()) return {};
    for (int y = 0; y < height; ++y) {
        // The last stored row is the top of the picture: with a height of 3, y = 0 reads stored
        // row 2 and y = 2 reads stored row 0.
        const std::uint8_t* indices = block.data() + kPixelOffset + stride * static_cast<std::uint64_t>(height - 1 - y);
        QRgb* pixel = rowOf(image, y);
        // An index is one byte and the table has 256 entries, so no index can fall outside it.
        for (int x = 0; x < width; ++x) pixel[x] = colours[indices[x]];
    }
    return image;
}

// For each target position of a stretched copy, its source position; -1 where it falls
// outside the source picture.
std::vector<int> nearestSources(int targetFirst, int targetCount, int toStart, int toLength, int fromStart,
                                int fromLength, int sourceLimit) {
    // `toLength` must be positive, as it is the divisor; stretchBlt makes sure by returning when
    // nothing of the target is visible.
    std::vector<int> sources(static_cast<std::size_t>(targetCount));
    for (int i = 0; i < targetCount; ++i) {
        // The offset counts from the start of the whole target, not of its visible part, so
        // clipping does not change the scale. Stretching 3 source pixels over 6 gives offsets 0,
        // 0, 1, 1, 2, 2; if the first two targets are clipped away, the rest still get 1, 1, 2, 2.
        const long long offset = static_cast<long long>(targetFirst + i - toStart) * fromLength / toLength;
        const long long source = fromStart + offset;
        sources[static_cast<std::size_t>(i)] = source >= 0 && source < sourceLimit ? static_cast<int>(source) : -1;
    }
    return sources;
}

}  // namespace

// The back buffer is not made here, only its size is remembered; windowImage() makes it when first
// asked.
QtGraphics::QtGraphics(QSize clientSize) : unmadeBackBufferSize_(clientSize) {
    // A memory surface starts with a one-pixel black bitmap, as a fresh memory context does.
    QImage onePixel(1, 1, QImage::Format_RGB32);
    onePixel.fill(kBlack);
    stockBitmap_ = bitmaps_.add(nextHandle(), onePixel);
    stockPalette_ = palettes_.add(nextHandle(), PaletteEntries{});
    stockFont_ = fonts_.add(nextHandle(), QtFont::stockDefault());
    stockFixedFont_ = fonts_.add(nextHandle(), QtFont::stockFixed());
    // Comes last because newSurface copies the stock font and palette handles, which must already
    // be set.
    window_ = surfaces_.add(nextHandle(), newSurface(false));
}

QImage& QtGraphics::windowImage() {
    // A default QSize is invalid and serves as the mark for "already made". The exchange below
    // leaves that mark, so a later call returns the same buffer with its drawing intact.
    if (unmadeBackBufferSize_.isValid()) {
        backBuffer_ = QImage(std::exchange(unmadeBackBufferSize_, QSize()), QImage::Format_RGB32);
        backBuffer_.fill(kWhite);
    }
    return backBuffer_;
}

void QtGraphics::resizeBackBuffer(QSize clientSize) {
    QImage resized(clientSize, QImage::Format_RGB32);
    resized.fill(kWhite);
    // An unused buffer is all white: there is nothing to keep.
    unmadeBackBufferSize_ = QSize();
    // Going from 100 x 80 to 60 x 120 keeps 60 x 80. A buffer that was never made has an empty
    // rectangle, so the loop does not run.
    const QRect kept = resized.rect() & backBuffer_.rect();
    for (int y = kept.top(); y <= kept.bottom(); ++y) {
        std::memcpy(rowOf(resized, y), rowOf(std::as_const(backBuffer_), y), sizeof(QRgb) * kept.width());
    }
    // The member object stays the same, so a reference from backBuffer() still holds, but pointers
    // to its old rows do not.
    backBuffer_ = std::move(resized);
}

QtGraphics::Surface QtGraphics::newSurface(bool memory) const {
    Surface surface;
    surface.memory = memory;
    // A surface that is not a memory surface gets an empty handle, which imageOf never looks up.
    surface.bitmap = memory ? stockBitmap_ : BitmapHandle{};
    surface.font = stockFont_;
    surface.palette = stockPalette_;
    return surface;
}

// The order of the tests matters: an image surface also has `memory` false and would otherwise
// draw into the window's buffer. The result is null when the bitmap selected into a memory surface
// has been deleted, so callers must test it.
QImage* QtGraphics::imageOf(Surface& surface) {
    if (surface.ownsImage) return &surface.image;
    if (!surface.memory) return &windowImage();
    return bitmaps_.find(surface.bitmap);
}

// A surface whose font was deleted, or holds an interface font, gets the stock font. That lookup
// cannot fail, since deleteFont refuses to remove the stock font.
const QtFont& QtGraphics::fontOf(const Surface& surface) {
    if (const AnyFont* font = fonts_.find(surface.font))
        if (const auto* tableFont = std::get_if<QtFont>(font)) return *tableFont;
    return std::get<QtFont>(*fonts_.find(stockFont_));
}

const QtInterfaceFont* QtGraphics::interfaceFontOf(const Surface& surface) {
    const AnyFont* font = fonts_.find(surface.font);
    return font != nullptr ? std::get_if<QtInterfaceFont>(font) : nullptr;
}

// Keeps one bounding rectangle, not a list: marks in two opposite corners report the whole
// picture. Window and memory surfaces record nothing.
void QtGraphics::noteDrawn(Surface& surface, const QRect& area) {
    if (surface.ownsImage) surface.drawn |= area & surface.image.rect();
}

// --- Surfaces -------------------------------------------------------------------

SurfaceHandle QtGraphics::windowSurface() { return window_; }

// The window surface lives as long as the window; there is nothing to give back.
void QtGraphics::releaseWindowSurface(SurfaceHandle) {}

// The surface to be compatible with is not looked at, because every picture drawn on here is
// Format_RGB32.
SurfaceHandle QtGraphics::createCompatibleSurface(SurfaceHandle) {
    return surfaces_.add(nextHandle(), newSurface(true));
}

// A bitmap, font or palette selected into the surface is not deleted with it; each lives in its
// own table until its own delete call.
void QtGraphics::deleteSurface(SurfaceHandle surface) {
    if (surface == window_) return;
    surfaces_.erase(surface);
}

SurfaceHandle QtGraphics::createImageSurface(QSize size) {
    // Created as a non-memory surface, so selectBitmap refuses it and its own picture remains its
    // only target.
    Surface surface = newSurface(false);
    surface.ownsImage = true;
    const SurfaceHandle handle = surfaces_.add(nextHandle(), std::move(surface));
    // Finds the surface by its handle, so it has to be in the table by now. It also makes the
    // white picture and marks it all as drawn.
    resizeImageSurface(handle, size);
    return handle;
}

void QtGraphics::resizeImageSurface(SurfaceHandle handle, QSize size) {
    Surface* surface = surfaces_.find(handle);
    if (surface == nullptr || !surface->ownsImage) return;
    // A negative width or height becomes 0. The picture is then null and later drawing is clipped
    // to nothing.
    surface->image = QImage(size.expandedTo(QSize(0, 0)), QImage::Format_RGB32);
    surface->image.fill(kWhite);
    // Replaces the recorded area instead of adding to it, as the old one belonged to a picture
    // that is gone.
    surface->drawn = surface->image.rect();
}

const QImage* QtGraphics::surfaceImage(SurfaceHandle handle) {
    const Surface* surface = surfaces_.find(handle);
    // The address stays good while other surfaces come and go, since unordered_map does not move
    // its elements, but ends with deleteSurface.
    return surface != nullptr && surface->ownsImage ? &surface->image : nullptr;
}

QRect QtGraphics::takeDrawnArea(SurfaceHandle handle) {
    Surface* surface = surfaces_.find(handle);
    return surface != nullptr ? std::exchange(surface->drawn, QRect()) : QRect();
}

// --- Objects --------------------------------------------------------------------

PaletteHandle QtGraphics::createPalette(const PaletteEntries& entries) {
    return palettes_.add(nextHandle(), entries);
}

BitmapHandle QtGraphics::createBitmap(SurfaceHandle, std::span<const std::uint8_t> block) {
    QImage image = decodeBitmapBlock(block);
    // A refused block gives an empty handle and uses up no handle number.
    if (image.isNull()) return {};
    return bitmaps_.add(nextHandle(), std::move(image));
}

BrushHandle QtGraphics::createSolidBrush(Rgb colour) { return brushes_.add(nextHandle(), toQRgb(colour)); }

FontHandle QtGraphics::createFont(const FontSpec& spec) { return fonts_.add(nextHandle(), QtFont::fromSpec(spec)); }

FontHandle QtGraphics::stockFixedFont() { return stockFixedFont_; }

FontHandle QtGraphics::createInterfaceFont(const InterfaceFontSpec& spec) {
    return fonts_.add(nextHandle(), QtInterfaceFont::fromSpec(spec));
}

FontMetrics QtGraphics::fontMetrics(FontHandle handle) {
    const AnyFont* font = fonts_.find(handle);
    if (font == nullptr) return {};
    if (const auto* interfaceFont = std::get_if<QtInterfaceFont>(font)) return interfaceFont->metrics();
    const QtFont& tableFont = std::get<QtFont>(*font);
    // The width reported is that of the digit 0, not the font's averageCharWidth(), which averages
    // the lowercase letters and the space; the two can differ in a proportional face. Asking for
    // the ascent fits the font if that has not happened yet.
    return {.lineHeight = tableFont.cellHeight(), .ascent = tableFont.ascent(), .averageCharWidth = tableFont.advance("0")};
}

int QtGraphics::textWidth(FontHandle handle, std::string_view text) {
    const AnyFont* font = fonts_.find(handle);
    if (font == nullptr) return 0;
    if (const auto* interfaceFont = std::get_if<QtInterfaceFont>(font)) return interfaceFont->advance(text);
    return std::get<QtFont>(*font).advance(text);
}

void QtGraphics::deleteBitmap(BitmapHandle bitmap) {
    // Surfaces are not told. One that still has the bitmap selected keeps the dead handle, and
    // drawing on it does nothing until another bitmap is selected.
    if (bitmap != stockBitmap_) bitmaps_.erase(bitmap);
}

void QtGraphics::deletePalette(PaletteHandle palette) {
    if (palette != stockPalette_) palettes_.erase(palette);
}

void QtGraphics::deleteBrush(BrushHandle brush) { brushes_.erase(brush); }

void QtGraphics::deleteFont(FontHandle font) {
    // A surface still holding a deleted font draws with the stock font from then on, through
    // fontOf.
    if (font != stockFont_ && font != stockFixedFont_) fonts_.erase(font);
}

// --- Surface state --------------------------------------------------------------

BitmapHandle QtGraphics::selectBitmap(SurfaceHandle surface, BitmapHandle bitmap) {
    Surface* target = surfaces_.find(surface);
    // Only a memory surface holds a bitmap.
    if (!target || !target->memory || !bitmaps_.find(bitmap)) return {};
    // Returns the previous handle so that the caller can select it again later; an empty handle
    // means that nothing changed. The other select methods work the same way.
    return std::exchange(target->bitmap, bitmap);
}

FontHandle QtGraphics::selectFont(SurfaceHandle surface, FontHandle font) {
    Surface* target = surfaces_.find(surface);
    if (!target || !fonts_.find(font)) return {};
    return std::exchange(target->font, font);
}

PaletteHandle QtGraphics::selectPalette(SurfaceHandle surface, PaletteHandle palette, bool) {
    Surface* target = surfaces_.find(surface);
    if (!target || !palettes_.find(palette)) return {};
    return std::exchange(target->palette, palette);
}

// A true-colour display shows every colour as it is; there is nothing to map.
void QtGraphics::realizePalette(SurfaceHandle) {}

void QtGraphics::setTextColor(SurfaceHandle surface, Rgb colour) {
    if (Surface* target = surfaces_.find(surface)) target->textColour = toQRgb(colour);
}

void QtGraphics::setBackgroundColor(SurfaceHandle surface, Rgb colour) {
    if (Surface* target = surfaces_.find(surface)) target->backgroundColour = toQRgb(colour);
}

void QtGraphics::setBackgroundMode(SurfaceHandle surface, BackgroundMode mode) {
    if (Surface* target = surfaces_.find(surface)) target->mode = mode;
}

// --- Drawing --------------------------------------------------------------------

void QtGraphics::drawLine(Surface& surface, QImage& image, int x, int y, std::string_view text, const QRect& clip) {
    // paintMask relies on this intersection with the picture to stay within its rows.
    const QRect clipped = clip & image.rect();
    if (clipped.isEmpty() || text.empty()) return;
    const QtFont& font = fontOf(surface);
    const int width = font.advance(text);
    // The box is filled for the whole line before the first glyph. Filling cell by cell would wipe
    // out the part of a glyph that reaches into the next cell.
    if (surface.mode == BackgroundMode::Opaque && width > 0) {
        fillSolid(image, QRect(x, y, width, font.cellHeight()) & clipped, surface.backgroundColour);
    }
    // Glyphs may stand out of the cell box.
    QRect inked(x, y, width, font.cellHeight());
    int penX = x;
    for (char character : text) {
        const Glyph& glyph = font.glyph(static_cast<unsigned char>(character));
        if (!glyph.coverage.isNull()) {
            paintMask(image, glyph.coverage, QPoint(penX, y) + glyph.offset, clipped, surface.textColour);
            inked |= QRect(QPoint(penX, y) + glyph.offset, glyph.coverage.size());
        }
        // The pen moves on even when the character has no mask to paint.
        penX += glyph.advance;
    }
    // Starts from the whole cell box even in transparent mode, so the recorded area may be larger
    // than the pixels changed, but not smaller.
    noteDrawn(surface, inked & clipped);
}

void QtGraphics::drawInterfaceLine(Surface& surface, QImage& image, const QtInterfaceFont& font, int x, int y,
                                   std::string_view text, const QRect& clip) {
    const bool opaque = surface.mode == BackgroundMode::Opaque;
    font.draw(image, x, y, text, clip, surface.textColour, opaque ? &surface.backgroundColour : nullptr);
    // Smoothed glyphs may reach a little beyond the advance on either side.
    const FontMetrics metrics = font.metrics();
    // With a line height of 20 the recorded area begins 10 pixels before the text and is 20 wider
    // than its advance.
    const int overhang = metrics.lineHeight / 2;
    noteDrawn(surface, QRect(x - overhang, y, font.advance(text) + 2 * overhang, metrics.lineHeight) & clip);
}

void QtGraphics::textOut(SurfaceHandle surface, int x, int y, std::string_view text) {
    Surface* target = surfaces_.find(surface);
    QImage* image = target ? imageOf(*target) : nullptr;
    if (!image) return;
    // Interface fonts must be sorted out first: for them fontOf would quietly answer with the
    // stock font.
    if (const QtInterfaceFont* font = interfaceFontOf(*target)) {
        drawInterfaceLine(*target, *image, *font, x, y, text, image->rect());
        return;
    }
    drawLine(*target, *image, x, y, text, image->rect());
}

void QtGraphics::drawTextCentered(SurfaceHandle surface, const Rect& rect, std::string_view text) {
    Surface* target = surfaces_.find(surface);
    QImage* image = target ? imageOf(*target) : nullptr;
    if (!image) return;
    if (const QtInterfaceFont* font = interfaceFontOf(*target)) {
        // Centred across only; the text starts at the top of the rectangle. With left 10, width
        // 100 and an advance of 60, x is 10 + 40 / 2 = 30.
        const int x = rect.left + (rect.width() - font->advance(text)) / 2;
        drawInterfaceLine(*target, *image, *font, x, rect.top, text, areaOf(rect));
        return;
    }
    const int width = fontOf(*target).advance(text);
    // Truncating division, so a text wider than the rectangle overhangs both sides evenly.
    const int x = rect.left + (rect.width() - width) / 2;
    // The rectangle is also the clip, so the overhanging ends of a text that is too wide are not
    // painted.
    drawLine(*target, *image, x, rect.top, text, areaOf(rect));
}

void QtGraphics::fillRect(SurfaceHandle surface, const Rect& rect, BrushHandle brush) {
    Surface* target = surfaces_.find(surface);
    QImage* image = target ? imageOf(*target) : nullptr;
    const QRgb* colour = brushes_.find(brush);
    // A deleted or unknown brush makes the call do nothing; there is no default colour.
    if (!image || !colour) return;
    fillSolid(*image, areaOf(rect), *colour);
    noteDrawn(*target, areaOf(rect));
}

void QtGraphics::moveTo(SurfaceHandle surface, int x, int y) {
    if (Surface* target = surfaces_.find(surface)) target->position = QPoint(x, y);
}

void QtGraphics::lineTo(SurfaceHandle surface, int x, int y) {
    Surface* target = surfaces_.find(surface);
    if (!target) return;
    // The position moves before the picture is looked up, so it is right for the next line even if
    // this one cannot be drawn. Successive calls thus form a connected path.
    const QPoint from = std::exchange(target->position, QPoint(x, y));
    QImage* image = imageOf(*target);
    if (!image) return;
    // The corners are sorted because a line may run in any direction. The end point is included
    // although it is not painted.
    noteDrawn(*target, QRect(QPoint(std::min(from.x(), x), std::min(from.y(), y)),
                             QPoint(std::max(from.x(), x), std::max(from.y(), y))));

    if (from.y() == y) {
        // Horizontal: every pixel from the start up to, not including, the end.
        const int first = std::min(from.x(), x + 1), last = std::max(from.x(), x - 1);
        // From 2 to 5 this fills 2, 3, 4; from 5 to 2 it fills 5, 4, 3. The test is needed for a
        // line of no length, where first and last would both equal x and one pixel would be
        // painted.
        if (from.x() != x) fillSolid(*image, QRect(QPoint(first, y), QPoint(last, y)), kPenColour);
        return;
    }
    // The two y differ here, as equal ones returned above, so this needs no test for a line of no
    // length.
    if (from.x() == x) {
        const int first = std::min(from.y(), y + 1), last = std::max(from.y(), y - 1);
        fillSolid(*image, QRect(QPoint(x, first), QPoint(x, last)), kPenColour);
        return;
    }
    // Bresenham, stopping one step short of the end point.
    const long long dx = std::llabs(static_cast<long long>(x) - from.x());
    const long long dy = -std::llabs(static_cast<long long>(y) - from.y());
    const int stepX = from.x() < x ? 1 : -1, stepY = from.y() < y ? 1 : -1;
    // From (0, 0) to (3, 1): dx = 3, dy = -1 and the error starts at 2. The loop paints (0, 0),
    // (1, 0) and (2, 1), then reaches (3, 1) and stops.
    long long error = dx + dy;
    int px = from.x(), py = from.y();
    while (px != x || py != y) {
        setPixel(*image, px, py, kPenColour);
        // Taken once per step, so both tests judge the same error even after the first has changed
        // it; when both pass, the step is diagonal.
        const long long doubled = 2 * error;
        if (doubled >= dy) {
            error += dy;
            px += stepX;
        }
        if (doubled <= dx) {
            error += dx;
            py += stepY;
        }
    }
}

void QtGraphics::bitBlt(SurfaceHandle target, int x, int y, int width, int height, SurfaceHandle source,
                        int sourceX, int sourceY) {
    Surface* to = surfaces_.find(target);
    Surface* from = surfaces_.find(source);
    QImage* targetImage = to ? imageOf(*to) : nullptr;
    QImage* sourceImage = from ? imageOf(*from) : nullptr;
    if (!targetImage || !sourceImage) return;

    // Added to a target position, this gives its source position. The area is cut to the target,
    // moved to the source and cut again, then moved back, so both areas end up the same size. With
    // x = -5, width 20 and sourceX = 0, source columns 5 to 19 land on target columns 0 to 14.
    const QPoint shift(sourceX - x, sourceY - y);
    const QRect visible = areaOf(Rect{x, y, x + width, y + height}) & targetImage->rect();
    const QRect sourceArea = visible.translated(shift) & sourceImage->rect();
    if (sourceArea.isEmpty()) return;
    const QRect targetArea = sourceArea.translated(-shift);
    noteDrawn(*to, targetArea);

    // Within one picture, copy rows in the order that never reads a row already overwritten.
    const bool upwards = sourceImage == targetImage && targetArea.top() > sourceArea.top();
    const std::size_t bytes = sizeof(QRgb) * static_cast<std::size_t>(sourceArea.width());
    // Made before the source rows: bits() may move shared pixels to a new buffer, and when both
    // are one picture the source must be read from that buffer.
    const PixelRows targetRows(*targetImage);
    const ConstPixelRows sourceRows(*sourceImage);
    for (int i = 0; i < sourceArea.height(); ++i) {
        const int row = upwards ? sourceArea.height() - 1 - i : i;
        const QRgb* in = sourceRows[sourceArea.top() + row] + sourceArea.left();
        // memmove, because a sideways shift within one picture makes the source and target of the
        // same row overlap.
        std::memmove(targetRows[targetArea.top() + row] + targetArea.left(), in, bytes);
    }
}

void QtGraphics::stretchBlt(SurfaceHandle target, const Rect& to, SurfaceHandle source, const Rect& from) {
    Surface* toSurface = surfaces_.find(target);
    Surface* fromSurface = surfaces_.find(source);
    QImage* targetImage = toSurface ? imageOf(*toSurface) : nullptr;
    const QImage* sourceImage = fromSurface ? imageOf(*fromSurface) : nullptr;
    // Nothing is mirrored: a rectangle with a zero or negative width or height, on either side,
    // makes the call draw nothing.
    if (!targetImage || !sourceImage || areaOf(from).isEmpty()) return;
    const QRect visible = areaOf(to) & targetImage->rect();
    if (visible.isEmpty()) return;
    noteDrawn(*toSurface, visible);

    QImage detached;
    if (sourceImage == targetImage) {
        // Reads from a deep copy, since scaling within one picture could otherwise read pixels it
        // has already replaced.
        detached = sourceImage->copy();
        sourceImage = &detached;
    }
    // The columns are worked out once and used for every row, which leaves a table lookup per
    // pixel in the loops below.
    const std::vector<int> columns = nearestSources(visible.left(), visible.width(), to.left, to.width(), from.left,
                                                    from.width(), sourceImage->width());
    const std::vector<int> rows = nearestSources(visible.top(), visible.height(), to.top, to.height(), from.top,
                                                 from.height(), sourceImage->height());
    // True when every column has a source. Only then may a finished target row be copied to the
    // next, as it would otherwise carry along old pixels from columns that must stay untouched.
    const bool wholeRows = std::find(columns.begin(), columns.end(), -1) == columns.end();
    const PixelRows targetRows(*targetImage);
    const ConstPixelRows sourceRows(*sourceImage);
    int previousSourceRow = -1;
    for (int i = 0; i < visible.height(); ++i) {
        const int sourceRow = rows[static_cast<std::size_t>(i)];
        if (sourceRow < 0) {
            // The shortcut below copies the target row directly above, so a row left unpainted has
            // to end the run.
            previousSourceRow = -1;
            continue;
        }
        QRgb* out = targetRows[visible.top() + i] + visible.left();
        // Stretching 2 source rows over 6 gives 0, 0, 0, 1, 1, 1: the first of each three is
        // looked up pixel by pixel and the other two are copied.
        if (wholeRows && sourceRow == previousSourceRow) {
            // A repeated source row: copy the target row just made.
            std::memcpy(out, targetRows[visible.top() + i - 1] + visible.left(), sizeof(QRgb) * columns.size());
            continue;
        }
        const QRgb* in = sourceRows[sourceRow];
        if (wholeRows) {
            for (std::size_t c = 0; c < columns.size(); ++c) out[c] = in[columns[c]];
        } else {
            for (std::size_t c = 0; c < columns.size(); ++c) {
                // Target pixels whose source lies outside the picture keep what they had.
                if (columns[c] >= 0) out[c] = in[columns[c]];
            }
        }
        previousSourceRow = sourceRow;
    }
}

}  // namespace zarvik::platform

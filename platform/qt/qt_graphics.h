// Drawing surfaces and objects on a QImage back buffer, with device-context semantics.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <unordered_map>
#include <variant>

#include "platform/graphics.h"
#include "platform/qt/qt_fonts.h"
#include "platform/qt/qt_interface_font.h"

namespace zarvik::platform {

class QtGraphics final : public Graphics {
public:
    explicit QtGraphics(QSize clientSize);

    // What the window puts on screen: Format_RGB32, the size of the client area.
    QImage& backBuffer() { return windowImage(); }
    // Keeps what fits of the old picture; new pixels are white.
    void resizeBackBuffer(QSize clientSize);

    // A surface that draws into a picture of its own, white at first: what a view shows.
    // Deleted with deleteSurface.
    SurfaceHandle createImageSurface(QSize size);
    // A new size for such a surface's picture, all white and all to be shown; its selections
    // stay.
    void resizeImageSurface(SurfaceHandle surface, QSize size);
    // Its picture; null for other surfaces and unknown handles.
    const QImage* surfaceImage(SurfaceHandle surface);
    // The part of its picture drawn since the last call, which then forgets it.
    QRect takeDrawnArea(SurfaceHandle surface);

    SurfaceHandle windowSurface() override;
    void releaseWindowSurface(SurfaceHandle surface) override;
    SurfaceHandle createCompatibleSurface(SurfaceHandle like) override;
    void deleteSurface(SurfaceHandle surface) override;

    PaletteHandle createPalette(const PaletteEntries& entries) override;
    BitmapHandle createBitmap(SurfaceHandle like, std::span<const std::uint8_t> block) override;
    BrushHandle createSolidBrush(Rgb colour) override;
    FontHandle createFont(const FontSpec& spec) override;
    FontHandle stockFixedFont() override;
    FontHandle createInterfaceFont(const InterfaceFontSpec& spec) override;
    FontMetrics fontMetrics(FontHandle font) override;
    int textWidth(FontHandle font, std::string_view text) override;
    void deleteBitmap(BitmapHandle bitmap) override;
    void deletePalette(PaletteHandle palette) override;
    void deleteBrush(BrushHandle brush) override;
    void deleteFont(FontHandle font) override;

    BitmapHandle selectBitmap(SurfaceHandle surface, BitmapHandle bitmap) override;
    FontHandle selectFont(SurfaceHandle surface, FontHandle font) override;
    PaletteHandle selectPalette(SurfaceHandle surface, PaletteHandle palette, bool background) override;
    void realizePalette(SurfaceHandle surface) override;
    void setTextColor(SurfaceHandle surface, Rgb colour) override;
    void setBackgroundColor(SurfaceHandle surface, Rgb colour) override;
    void setBackgroundMode(SurfaceHandle surface, BackgroundMode mode) override;

    void textOut(SurfaceHandle surface, int x, int y, std::string_view text) override;
    void drawTextCentered(SurfaceHandle surface, const Rect& rect, std::string_view text) override;
    void fillRect(SurfaceHandle surface, const Rect& rect, BrushHandle brush) override;
    void moveTo(SurfaceHandle surface, int x, int y) override;
    void lineTo(SurfaceHandle surface, int x, int y) override;
    void bitBlt(SurfaceHandle target, int x, int y, int width, int height, SurfaceHandle source, int sourceX,
                int sourceY) override;
    void stretchBlt(SurfaceHandle target, const Rect& to, SurfaceHandle source, const Rect& from) override;

private:
    // Live objects by handle value; a deleted or unknown handle finds nothing.
    template <typename HandleType, typename Object>
    class ObjectTable {
    public:
        HandleType add(std::uint32_t value, Object object) {
            objects_.emplace(value, std::move(object));
            return HandleType{value};
        }
        Object* find(HandleType handle) {
            auto found = objects_.find(handle.value);
            return found == objects_.end() ? nullptr : &found->second;
        }
        void erase(HandleType handle) { objects_.erase(handle.value); }

    private:
        std::unordered_map<std::uint32_t, Object> objects_;
    };

    struct Surface {
        bool memory = false;
        bool ownsImage = false;
        QImage image;  // an image surface's picture
        QRect drawn;   // and what was drawn on it since it was last asked
        BitmapHandle bitmap;
        FontHandle font;
        PaletteHandle palette;
        QRgb textColour = 0xff000000;
        QRgb backgroundColour = 0xffffffff;
        BackgroundMode mode = BackgroundMode::Opaque;
        QPoint position;
    };

    // A table font, or one of the interface's.
    using AnyFont = std::variant<QtFont, QtInterfaceFont>;

    Surface newSurface(bool memory) const;
    // Where a surface's drawing goes: the back buffer, its own picture, or the bitmap
    // selected into it.
    QImage* imageOf(Surface& surface);
    const QtFont& fontOf(const Surface& surface);
    // The surface's font when it is an interface font.
    const QtInterfaceFont* interfaceFontOf(const Surface& surface);
    static void noteDrawn(Surface& surface, const QRect& area);
    void drawInterfaceLine(Surface& surface, QImage& image, const QtInterfaceFont& font, int x, int y,
                           std::string_view text, const QRect& clip);
    // Advance, then cell box fill (opaque mode), then glyphs, all clipped to `clip`.
    void drawLine(Surface& surface, QImage& image, int x, int y, std::string_view text, const QRect& clip);
    std::uint32_t nextHandle() { return nextHandle_++; }
    // The back buffer, made white at its first use: a window made at once at another size
    // then never holds two buffers.
    QImage& windowImage();

    std::uint32_t nextHandle_ = 1;
    QImage backBuffer_;
    QSize unmadeBackBufferSize_;  // the size the buffer gets at its first use, until then
    ObjectTable<SurfaceHandle, Surface> surfaces_;
    ObjectTable<BitmapHandle, QImage> bitmaps_;
    ObjectTable<PaletteHandle, PaletteEntries> palettes_;
    ObjectTable<BrushHandle, QRgb> brushes_;
    ObjectTable<FontHandle, AnyFont> fonts_;
    // Stock objects: what fresh surfaces hold; deleting them does nothing.
    SurfaceHandle window_;
    BitmapHandle stockBitmap_;
    PaletteHandle stockPalette_;
    FontHandle stockFont_;
    FontHandle stockFixedFont_;
};

}  // namespace zarvik::platform

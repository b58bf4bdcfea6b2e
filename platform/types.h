// Plain value types shared by the platform layer and the game.
#pragma once

#include <cstdint>

namespace zarvik::platform {

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// Right and bottom are exclusive.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// A handle to an object the platform owns; 0 is no object.
template <typename Tag>
struct Handle {
    std::uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(const Handle&, const Handle&) = default;
};

using SurfaceHandle = Handle<struct SurfaceTag>;
using BitmapHandle = Handle<struct BitmapTag>;
using PaletteHandle = Handle<struct PaletteTag>;
using BrushHandle = Handle<struct BrushTag>;
using FontHandle = Handle<struct FontTag>;
using ButtonHandle = Handle<struct ButtonTag>;

}  // namespace zarvik::platform

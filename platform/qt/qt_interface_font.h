// The fonts of the windows beside the table: the desktop's general face and the views' fixed-pitch one, smoothed, over UTF-8 text.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QRect>

#include <string_view>

#include "platform/graphics.h"

namespace zarvik::platform {

class QtInterfaceFont {
public:
    // The desktop's general face or the views' fixed-pitch one, at `percent` of the general face's pixel size. Every
    // character of a fixed-pitch face advances the same whole number of pixels, its average
    // character width, in bold too.
    static QtInterfaceFont fromSpec(const InterfaceFontSpec& spec);

    FontMetrics metrics() const;
    int advance(std::string_view utf8) const;
    // One line with its top-left at (x, y), clipped to `clip`; `background` fills its box
    // first when given.
    void draw(QImage& image, int x, int y, std::string_view utf8, const QRect& clip, QRgb textColour,
              const QRgb* background) const;
    const QFont& font() const { return font_; }

private:
    QtInterfaceFont(const QFont& font, int cell);

    QFont font_;
    QFontMetrics metrics_;
    int cell_ = 0;  // a fixed-pitch face's advance; 0 for a proportional one
};

}  // namespace zarvik::platform

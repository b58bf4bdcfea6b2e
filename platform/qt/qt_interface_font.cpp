// The fonts of the windows beside the table: the desktop's general face and the views' fixed-pitch one, smoothed, over UTF-8 text.
#include "platform/qt/qt_interface_font.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "platform/qt/qt_fixed_pitch_face.h"

namespace zarvik::platform {

namespace {

QString fromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// Both faces take their size from the general one, so that fixed-pitch lines match the lines
// around them.
int desktopPixelSize() {
    return std::max(1, QFontInfo(QFontDatabase::systemFont(QFontDatabase::GeneralFont)).pixelSize());
}

// The general face is the desktop's; the fixed-pitch one is the face chosen by name, since a
// desktop's monospace font may lack the suits and draw them from another font and width.
QFont desktopFace(const InterfaceFontSpec& spec) {
    const int pixelSize = std::max(1, static_cast<int>(std::lround(desktopPixelSize() * spec.percent / 100.0)));
    QFont font = spec.fixedPitch ? fixedPitchFont(pixelSize) : QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPixelSize(pixelSize);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

}  // namespace

QtInterfaceFont::QtInterfaceFont(const QFont& font, int cell) : font_(font), metrics_(font), cell_(cell) {}

QtInterfaceFont QtInterfaceFont::fromSpec(const InterfaceFontSpec& spec) {
    QFont font = desktopFace(spec);
    int cell = 0;
    if (spec.fixedPitch) {
        // Columns stand on a grid of whole pixels, and a run starts where its column does. A
        // face whose advance is a fraction of a pixel would drift off the grid along a run
        // and over the next one ("Actual return$0.00"), so every character, bold or not,
        // advances the whole pixels nearest to the plain face's advance.
        cell = std::max(1, static_cast<int>(std::lround(QFontMetricsF(font).horizontalAdvance(QLatin1Char('0')))));
        font.setBold(spec.bold);
        font.setLetterSpacing(QFont::AbsoluteSpacing, cell - QFontMetricsF(font).horizontalAdvance(QLatin1Char('0')));
    } else {
        font.setBold(spec.bold);
    }
    return QtInterfaceFont(font, cell);
}

FontMetrics QtInterfaceFont::metrics() const {
    return {.lineHeight = metrics_.lineSpacing(),
            .ascent = metrics_.ascent(),
            .averageCharWidth = cell_ > 0 ? cell_ : metrics_.horizontalAdvance(QLatin1Char('0'))};
}

int QtInterfaceFont::advance(std::string_view utf8) const { return metrics_.horizontalAdvance(fromUtf8(utf8)); }

void QtInterfaceFont::draw(QImage& image, int x, int y, std::string_view utf8, const QRect& clip, QRgb textColour,
                           const QRgb* background) const {
    const QRect clipped = clip & image.rect();
    if (clipped.isEmpty() || utf8.empty()) return;
    const QString text = fromUtf8(utf8);
    QPainter painter(&image);
    painter.setClipRect(clipped);
    if (background != nullptr)
        painter.fillRect(QRect(x, y, metrics_.horizontalAdvance(text), metrics_.lineSpacing()), QColor(*background));
    painter.setFont(font_);
    painter.setPen(QColor(textColour));
    painter.drawText(QPoint(x, y + metrics_.ascent()), text);
}

}  // namespace zarvik::platform

// The fonts of the windows beside the table: the desktop's own faces, smoothed, over UTF-8 text.
#include "platform/qt/qt_interface_font.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace zarvik::platform {

namespace {

QString fromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// Both faces take their size from the general one, so that fixed-pitch lines match the lines
// around them.
int desktopPixelSize() {
    return std::max(1, QFontInfo(QFontDatabase::systemFont(QFontDatabase::GeneralFont)).pixelSize());
}

}  // namespace

QtInterfaceFont::QtInterfaceFont(const QFont& font) : font_(font), metrics_(font) {}

QtInterfaceFont QtInterfaceFont::fromSpec(const InterfaceFontSpec& spec) {
    QFont font = QFontDatabase::systemFont(spec.fixedPitch ? QFontDatabase::FixedFont : QFontDatabase::GeneralFont);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(desktopPixelSize() * spec.percent / 100.0))));
    font.setBold(spec.bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    return QtInterfaceFont(font);
}

FontMetrics QtInterfaceFont::metrics() const {
    return {.lineHeight = metrics_.lineSpacing(),
            .ascent = metrics_.ascent(),
            .averageCharWidth = metrics_.horizontalAdvance(QLatin1Char('0'))};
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

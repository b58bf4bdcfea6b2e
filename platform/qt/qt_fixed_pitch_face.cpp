// The one fixed-pitch face of the text views: chosen by name, with every glyph they draw.
#include "platform/qt/qt_fixed_pitch_face.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>

#include <cmath>

namespace zarvik::platform {

namespace {

// A size large enough that a glyph of another width cannot round to the digits' advance.
constexpr int kProbePixelSize = 40;

// What keeps `family` from serving the views, or nothing.
std::string faultOf(const QString& family) {
    if (!QFontDatabase::hasFamily(family)) return family.toStdString() + " is not installed";
    for (const bool bold : {false, true}) {
        QFont font(family);
        font.setPixelSize(kProbePixelSize);
        font.setBold(bold);
        font.setStyleStrategy(QFont::NoFontMerging);
        const QFontInfo info(font);
        if (info.family() != family) return family.toStdString() + " is replaced by " + info.family().toStdString();
        // Measured rather than taken from the face's flags, which some monospace faces lack.
        const QFontMetricsF metrics(font);
        const double column = metrics.horizontalAdvance(QLatin1Char('0'));
        for (const QChar character : fixedPitchCharacters()) {
            const char32_t code = character.unicode();
            const std::string name = "U+" + QString::number(code, 16).toUpper().rightJustified(4, QLatin1Char('0')).toStdString();
            if (!metrics.inFontUcs4(code)) return family.toStdString() + " has no " + name;
            if (std::abs(metrics.horizontalAdvance(character) - column) <= 0.01) continue;
            if (code < 0x80) return family.toStdString() + " is not fixed-pitch";
            return family.toStdString() + (bold ? " Bold" : "") + " draws " + name + " wider or narrower than a digit";
        }
    }
    return {};
}

}  // namespace

const QString& fixedPitchCharacters() {
    static const QString characters = [] {
        QString all;
        for (char16_t code = 0x20; code < 0x7f; ++code) all += QChar(code);
        all += QStringLiteral("\u00b7\u2660\u2665\u2663\u2666");
        return all;
    }();
    return characters;
}

FixedPitchChoice chooseFixedPitchFace(const std::vector<QString>& candidates) {
    std::string problems;
    for (const QString& family : candidates) {
        std::string fault = faultOf(family);
        if (fault.empty()) return {family, {}};
        problems += (problems.empty() ? "" : "; ") + fault;
    }
    const QString desktop = QFontInfo(QFontDatabase::systemFont(QFontDatabase::FixedFont)).family();
    return {desktop, problems + "; the desktop's " + desktop.toStdString() + " is used, and columns may not line up"};
}

const FixedPitchChoice& fixedPitchFace() {
    static const FixedPitchChoice choice =
        chooseFixedPitchFace({QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Mono")});
    return choice;
}

QFont fixedPitchFont(int pixelSize) {
    QFont font(fixedPitchFace().family);
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(pixelSize);
    return font;
}

}  // namespace zarvik::platform

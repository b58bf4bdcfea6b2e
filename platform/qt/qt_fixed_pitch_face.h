// The one fixed-pitch face of the text views: chosen by name, with every glyph they draw.
#pragma once

#include <QFont>
#include <QString>

#include <string>
#include <vector>

namespace zarvik::platform {

// Every character a fixed-pitch view draws: printable ASCII, the middle dot and the four suits.
const QString& fixedPitchCharacters();

struct FixedPitchChoice {
    QString family;
    // Empty when the family holds every character at one advance; otherwise what is wrong
    // with the faces tried, so that start-up can say why columns may not line up.
    std::string problem;
};

// The first of `candidates` that is installed, fixed-pitch, and draws every character of
// fixedPitchCharacters() itself, at the advance of its digits, plain and bold. When none
// does, the desktop's fixed face with the problem named. The desktop's own monospace
// font is never trusted: many lack the suits, and a fallback glyph breaks the columns.
FixedPitchChoice chooseFixedPitchFace(const std::vector<QString>& candidates);

// The choice among the faces the set-up installs, made once: DejaVu Sans Mono, then
// Liberation Mono.
const FixedPitchChoice& fixedPitchFace();

// The chosen face as a QFont at `pixelSize`, never substituted by the desktop.
QFont fixedPitchFont(int pixelSize);

}  // namespace zarvik::platform

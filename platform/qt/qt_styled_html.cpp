// Styled text as Qt rich text: every run escaped and coloured, fixed-pitch lines in the
// views' one fixed-pitch face.
#include "platform/qt/qt_styled_html.h"

#include <QColor>

#include "platform/qt/qt_fixed_pitch_face.h"

namespace zarvik::platform {

namespace {

const QString noBreakSpace = QStringLiteral("&nbsp;");

QString runHtml(const TextRun& run, bool keepSpaces) {
    QString text = QString::fromUtf8(run.text.data(), qsizetype(run.text.size())).toHtmlEscaped();
    // Runs after escaping, which would otherwise turn the entity's ampersand into text; rich text
    // collapses plain spaces, so "a  b" becomes "a&nbsp;&nbsp;b".
    if (keepSpaces) text.replace(QLatin1Char(' '), noBreakSpace);
    const QString colour = QColor(run.colour.red, run.colour.green, run.colour.blue).name();
    // One arg call fills all three places in a single pass, so a "%1" within the run's own text
    // stays as written; chained calls would replace it.
    return QStringLiteral("<span style=\"color:%1;%2\">%3</span>")
        .arg(colour, run.bold ? QStringLiteral(" font-weight:bold;") : QString(), text);
}

}  // namespace

QString fixedPitchFamily() { return fixedPitchFace().family; }

QString styledLineHtml(const StyledLine& line) {
    QString html;
    for (const TextRun& run : line.runs) html += runHtml(run, line.fixedPitch);
    if (!line.fixedPitch) return html;
    return QStringLiteral("<span style=\"font-family:'%1';\">%2</span>").arg(fixedPitchFamily().toHtmlEscaped(), html);
}

QString styledTextHtml(const StyledText& text) {
    QString html;
    for (const StyledLine& line : text) {
        const QString content = styledLineHtml(line);
        // Emptiness is judged by the plain text, not by the markup: a fixed-pitch line without
        // runs still yields a span around nothing.
        html += QStringLiteral("<p style=\"margin-top:0; margin-bottom:0;\">%1</p>")
                    .arg(line.plain().empty() ? noBreakSpace : content);
    }
    return html;
}

}  // namespace zarvik::platform

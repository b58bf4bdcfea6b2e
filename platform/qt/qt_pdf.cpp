// A printed page as a PDF file: an HTML document of the page on QPdfWriter, shrunk until it
// fits one page but never below a size read at arm's length, from there on as many pages as
// it needs, within the area that A4 and Letter share; made in memory, then put in the file's
// place as the game replaces its own files.
#include "platform/qt/qt_pdf.h"

#include <QAbstractTextDocumentLayout>
#include <QPageLayout>
#include <QBuffer>
#include <QFileInfo>
#include <QPdfWriter>
#include <QTextDocument>
#include <array>
#include <string_view>

#include "platform/qt/qt_styled_html.h"
#include "platform/text_file.h"

namespace zarvik::platform {

namespace {

constexpr std::array letterTerritories{QLocale::UnitedStates, QLocale::Canada};

// The part of the page that A4 (210 × 297 mm) and Letter (215.9 × 279.4 mm) have in common,
// centred on either, with a margin inside it.
constexpr QSizeF sharedArea(210.0, 279.0);
constexpr qreal marginMillimetres = 15.0;
// A card held in the hand needs less margin, and its text may be a little smaller.
constexpr QSizeF indexCardInches(4.0, 6.0);
constexpr qreal indexCardMarginMillimetres = 5.0;
constexpr qreal smallestCardPoints = 8.0;
constexpr int resolution = 300;

// From a size that reads well down to the smallest that still does at a table, then it
// flows on to more pages (or card sides).
constexpr qreal largestPoints = 11.0;
constexpr qreal smallestPoints = 9.0;
constexpr qreal pointStep = 0.5;

QString fromUtf8(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

QString alignment(const TableColumn& column) {
    // Rows stay one text line high; only the sides get room, so that columns do not run together.
    const QString side = QStringLiteral(" style=\"padding-left:4px; padding-right:4px;\"");
    return (column.alignRight ? QStringLiteral(" align=\"right\"") : QStringLiteral(" align=\"left\"")) + side;
}

QString pageHtml(const PrintedPage& page) {
    QString html = QStringLiteral("<html><body>");
    html += QStringLiteral("<h2>%1</h2>").arg(fromUtf8(page.title).toHtmlEscaped());
    html += styledTextHtml(page.heading);
    if (!page.columns.empty()) {
        html += QStringLiteral(
            "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"1\" border=\"1\" "
            "style=\"border-collapse:collapse; border-color:#a0a0a0; margin-top:8px; margin-bottom:8px;\">");
        html += QStringLiteral("<thead><tr>");
        for (const TableColumn& column : page.columns)
            html += QStringLiteral("<th%1>%2</th>").arg(alignment(column), fromUtf8(column.title).toHtmlEscaped());
        html += QStringLiteral("</tr></thead>");
        for (const std::vector<StyledLine>& row : page.rows) {
            html += QStringLiteral("<tr>");
            for (std::size_t c = 0; c < page.columns.size(); ++c)
                html += QStringLiteral("<td%1>%2</td>")
                            .arg(alignment(page.columns[c]), c < row.size() ? styledLineHtml(row[c]) : QString());
            html += QStringLiteral("</tr>");
        }
        html += QStringLiteral("</table>");
    }
    html += styledTextHtml(page.footing);
    if (!page.glossary.empty()) {
        // A small box after the chart, so that its lines come first: the words they use.
        html += QStringLiteral(
            "<table cellspacing=\"0\" cellpadding=\"3\" border=\"1\" "
            "style=\"border-collapse:collapse; border-color:#606060; margin-top:6px; margin-bottom:6px;\">");
        if (!page.glossaryTitle.empty())
            html += QStringLiteral("<tr><th colspan=\"2\" align=\"left\">%1</th></tr>")
                        .arg(fromUtf8(page.glossaryTitle).toHtmlEscaped());
        for (const auto& [term, meaning] : page.glossary)
            html += QStringLiteral("<tr><td><b>%1</b></td><td>%2</td></tr>")
                        .arg(fromUtf8(term).toHtmlEscaped(), fromUtf8(meaning).toHtmlEscaped());
        html += QStringLiteral("</table>");
    }
    html += QStringLiteral("</body></html>");
    return html;
}

QPageLayout pageLayout(const PrintedPage& page, QPageSize::PageSizeId paper) {
    if (page.paper == Paper::IndexCard) {
        const QPageSize card(indexCardInches, QPageSize::Inch, QStringLiteral("Index card 4 x 6 in"));
        const QMarginsF margins(indexCardMarginMillimetres, indexCardMarginMillimetres, indexCardMarginMillimetres,
                                indexCardMarginMillimetres);
        return QPageLayout(card, QPageLayout::Portrait, margins, QPageLayout::Millimeter);
    }
    const QPageSize size(paper);
    const QSizeF whole = size.size(QPageSize::Millimeter);
    const qreal across = (whole.width() - sharedArea.width()) / 2 + marginMillimetres;
    const qreal down = (whole.height() - sharedArea.height()) / 2 + marginMillimetres;
    return QPageLayout(size, QPageLayout::Portrait, QMarginsF(across, down, across, down), QPageLayout::Millimeter);
}

// The largest font size at which the page fits one sheet, else the smallest, over more sheets.
void fitOnePage(QTextDocument& document, const QString& html, qreal smallest) {
    for (qreal points = largestPoints; points >= smallest; points -= pointStep) {
        QFont font = document.defaultFont();
        font.setPointSizeF(points);
        document.setDefaultFont(font);
        document.setHtml(html);
        if (document.pageCount() <= 1) return;
    }
}

}  // namespace

QPageSize::PageSizeId paperOfLocale(const QLocale& locale) {
    for (const QLocale::Territory territory : letterTerritories)
        if (locale.territory() == territory) return QPageSize::Letter;
    return QPageSize::A4;
}

bool writePdfFile(const QString& path, const PrintedPage& page, QPageSize::PageSizeId paper) {
    // Made whole in memory first: a writer that meets a full disk halfway cannot say so.
    QBuffer pdf;
    if (!pdf.open(QIODevice::WriteOnly)) return false;
    writePdf(pdf, page, paper);
    pdf.close();
    // A name the player chose that is a link means the file it points to, as other programs take it.
    const QFileInfo chosen(path);
    const QString target = chosen.isSymLink() && !chosen.symLinkTarget().isEmpty() ? chosen.symLinkTarget() : path;
    const QByteArray name = QFile::encodeName(target);
    const QByteArray& bytes = pdf.data();
    return platform::replaceFileAtomically(std::string(name.constData(), std::size_t(name.size())),
                                           std::string_view(bytes.constData(), std::size_t(bytes.size())),
                                           Links::Follow);
}

void writePdf(QIODevice& device, const PrintedPage& page, QPageSize::PageSizeId paper) {
    QPdfWriter writer(&device);
    writer.setResolution(resolution);
    writer.setPageLayout(pageLayout(page, paper));
    writer.setTitle(fromUtf8(page.title));
    writer.setCreator(QStringLiteral("Zarvik"));

    QTextDocument document;
    // Laid out in the writer's own units, so that what fits is what is printed.
    document.documentLayout()->setPaintDevice(&writer);
    document.setPageSize(QSizeF(writer.width(), writer.height()));
    fitOnePage(document, pageHtml(page), page.paper == Paper::IndexCard ? smallestCardPoints : smallestPoints);
    document.print(&writer);
}

}  // namespace zarvik::platform

// The strategy chart's printed card through Qt's PDF writer: every line's number and name,
// the patterns of the tiers that list them, the words box, no study figures, and type that
// reads at a table, measured from the file, on as many pages as it needs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <iostream>
#include <limits>

#include "engine/machines.h"
#include "platform/qt/qt_pdf.h"
#include "trainer/analysis/machine_chart.h"
#include "trainer/text/chart_text.h"
#include "trainer/text/chart_words.h"

namespace zarvik::test {
namespace {

QString runTool(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(20000) || process.exitCode() != 0) return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The height of the smallest word box in the file, in points, as poppler lays the words out.
double smallestWordHeight(const QString& path) {
    const QString boxes = runTool("pdftotext", {"-bbox", path, "-"});
    static const QRegularExpression word(
        "<word xMin=\"[0-9.]+\" yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"([0-9.]+)\">([^<]*)</word>");
    double smallest = std::numeric_limits<double>::infinity();
    for (auto match = word.globalMatch(boxes); match.hasNext();) {
        const auto m = match.next();
        // Letters and digits only: a symbol may come from a fallback font of other proportions.
        if (!m.captured(3).contains(QRegularExpression("^[A-Za-z0-9,.:;%()]+$"))) continue;
        smallest = std::min(smallest, m.captured(2).toDouble() - m.captured(1).toDouble());
    }
    return smallest;
}

// A word box's height per point of type, from a page set wholly in the largest body type.
double heightPerPoint(const QString& path) {
    platform::PrintedPage page;
    page.heading = {platform::StyledLine("Measured at eleven points")};
    EXPECT_TRUE(platform::writePdfFile(path, page, QPageSize::A4));
    return smallestWordHeight(path) / 11.0;
}

TEST(ChartCard, EveryLineAndItsPatternsAreReadableOnTheCardAndNoStudyFigure) {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "poppler-utils is not installed";
    static int argc = 1;
    static char name[] = "qt_chart_card_tests";
    static char* argv[] = {name, nullptr};
    static QApplication application(argc, argv);
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const double perPoint = heightPerPoint(folder.filePath("measure.pdf"));
    ASSERT_GT(perPoint, 0.5);
    ASSERT_LT(perPoint, 2.0);
    struct Case {
        std::uint32_t variation;
        strategy::ChartTier tier;
        platform::Paper paper;
        QPageSize::PageSizeId sheet;
        double leastPoints;
    };
    // The longest charts on either sheet, and the Beginner ones on a card.
    const Case cases[] = {
        {JacksOrBetter, strategy::ChartTier::Basic, platform::Paper::Sheet, QPageSize::A4, 9},
        {JokerTwoPair, strategy::ChartTier::Advanced, platform::Paper::Sheet, QPageSize::Letter, 9},
        {DeucesWild, strategy::ChartTier::Basic, platform::Paper::Sheet, QPageSize::A4, 9},
        {JacksOrBetter, strategy::ChartTier::Beginner, platform::Paper::IndexCard, QPageSize::A4, 8},
        {DeucesWild, strategy::ChartTier::Beginner, platform::Paper::IndexCard, QPageSize::A4, 8},
    };
    for (const Case& c : cases) {
        const auto chart = *trainer::makeMachineChart({c.variation, 5, 0}, c.tier, {});
        const trainer::Machine machine{c.variation, 2, 5, 0};
        SCOPED_TRACE(std::to_string(c.variation) + " " + std::string(strategy::rulesOf(c.tier).word) +
                     (c.paper == platform::Paper::IndexCard ? " card" : " sheet"));
        const QString path = folder.filePath("chart.pdf");
        const auto words = trainer::chartWords(chart->chart);
        ASSERT_TRUE(platform::writePdfFile(path, trainer::chartPage(chart->chart, machine, c.paper, words), c.sheet));
        const QString info = runTool("pdfinfo", {path});
        if (c.paper == platform::Paper::IndexCard) {
            EXPECT_TRUE(info.contains("288 x 432 pts")) << "four by six inches\n" << info.toStdString();
        }
        const double points = smallestWordHeight(path) / perPoint;
        EXPECT_GE(points, c.leastPoints - 0.25) << "the smallest type is " << points << " pt";
        std::cout << "[ smallest type ] " << points << " pt, "
                  << QRegularExpression("Pages:\\s+(\\d+)").match(info).captured(1).toStdString() << " page(s)\n";

        // Words may wrap in their column, read in the order they are set; the type sets "fl" as one
        // ligature glyph.
        QString printed = runTool("pdftotext", {"-raw", path, "-"}).normalized(QString::NormalizationForm_KC);
        // A cell split by a page break has its cut line drawn, clipped out of sight, on both
        // pages: the text holds it twice in a row, the second behind the page's form feed.
        QStringList setLines = printed.remove('\f').split('\n');
        setLines.erase(std::unique(setLines.begin(), setLines.end()), setLines.end());
        printed = setLines.join('\n');
        // A line may break after a hyphen ("ace-|low"): the hyphen stays, the break goes.
        printed.replace(QRegularExpression("-\\s*\\n\\s*"), "-");
        printed.replace(QRegularExpression("\\s+"), " ");
        const strategy::StrategyChart& card = chart->chart;
        EXPECT_TRUE(printed.contains("Jacks or better") || printed.contains(QString::fromStdString(std::string(variationName(c.variation)))));
        EXPECT_TRUE(printed.contains("Pays for 5 coins: "));
        for (const auto& [term, meaning] : words) {
            EXPECT_TRUE(printed.contains(QString::fromStdString(term))) << term;
            EXPECT_TRUE(printed.contains(QString::fromStdString(meaning))) << meaning;
        }
        for (std::uint32_t s = 0; s < card.sections().size(); ++s) {
            const strategy::ChartSection& section = card.sections()[s];
            if (section.lines.empty()) continue;
            if (!section.name.empty()) EXPECT_TRUE(printed.contains(QString::fromStdString(section.name))) << section.name;
            for (const std::uint32_t l : section.lines) {
                EXPECT_TRUE(printed.contains(QString::fromStdString(card.lines()[l].name))) << l + 1;
                if (card.lines()[l].wholeCategory) continue;
                // Every pattern whole: never broken over two lines of its cell.
                for (const std::string& item : card.playedWords(l, s))
                    EXPECT_TRUE(printed.contains(QString::fromStdString(item))) << l + 1 << ": " << item;
            }
        }
        EXPECT_TRUE(printed.contains("Return following the chart"));
        for (const char* study : {"Share", "Forgot", "per 1,000 games", "meter"})
            EXPECT_FALSE(printed.contains(study)) << study << " is for the window, not the card";
    }
}

}  // namespace
}  // namespace zarvik::test

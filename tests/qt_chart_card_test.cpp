// The strategy chart's printed card through Qt's PDF writer: one page of A4 or Letter that
// holds every line's number and name, for a long chart (Joker/Two pair) and a short one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "engine/machines.h"
#include "platform/qt/qt_pdf.h"
#include "trainer/analysis/machine_chart.h"
#include "trainer/text/chart_text.h"

namespace zarvik::test {
namespace {

QString runTool(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(20000) || process.exitCode() != 0) return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

TEST(ChartCard, EveryLineAndAllItPlaysIsOnOnePageOfItsPaper) {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "poppler-utils is not installed";
    static int argc = 1;
    static char name[] = "qt_chart_card_tests";
    static char* argv[] = {name, nullptr};
    static QApplication application(argc, argv);
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    struct Case {
        std::uint32_t variation;
        strategy::ChartTier tier;
        platform::Paper paper;
        QPageSize::PageSizeId sheet;
    };
    // The longest charts on either sheet, and the Beginner ones on a card.
    const Case cases[] = {
        {JacksOrBetter, strategy::ChartTier::Basic, platform::Paper::Sheet, QPageSize::A4},
        {JokerTwoPair, strategy::ChartTier::Advanced, platform::Paper::Sheet, QPageSize::Letter},
        {DeucesWild, strategy::ChartTier::Basic, platform::Paper::Sheet, QPageSize::A4},
        {JacksOrBetter, strategy::ChartTier::Beginner, platform::Paper::IndexCard, QPageSize::A4},
        {DeucesWild, strategy::ChartTier::Beginner, platform::Paper::IndexCard, QPageSize::A4},
    };
    for (const Case& c : cases) {
        const auto chart = *trainer::makeMachineChart({c.variation, 5, 0}, c.tier, {});
        const trainer::Machine machine{c.variation, 2, 5, 0};
        SCOPED_TRACE(std::to_string(c.variation) + " " + std::string(strategy::rulesOf(c.tier).word) +
                     (c.paper == platform::Paper::IndexCard ? " card" : " sheet"));
        const QString path = folder.filePath("chart.pdf");
        ASSERT_TRUE(platform::writePdfFile(path, trainer::chartPage(chart->chart, machine, c.paper), c.sheet));
        const QString info = runTool("pdfinfo", {path});
        EXPECT_EQ(QRegularExpression("Pages:\\s+(\\d+)").match(info).captured(1), "1");
        if (c.paper == platform::Paper::IndexCard) {
            EXPECT_TRUE(info.contains("288 x 432 pts")) << "four by six inches\n" << info.toStdString();
        }
        // Words may wrap in their column, read in the order they are set; the type sets "fl" as one
        // ligature glyph.
        QString printed = runTool("pdftotext", {"-raw", path, "-"}).normalized(QString::NormalizationForm_KC);
        printed.replace(QRegularExpression("\\s+"), " ");
        const strategy::StrategyChart& card = chart->chart;
        for (const strategy::ChartSection& section : card.sections())
            if (!section.lines.empty() && !section.name.empty()) {
                EXPECT_TRUE(printed.contains(QString::fromStdString(section.name))) << section.name;
            }
        for (std::uint32_t s = 0; s < card.sections().size(); ++s) {
            for (const std::uint32_t l : card.sections()[s].lines) {
                EXPECT_TRUE(printed.contains(QString::fromStdString(card.lines()[l].name))) << l + 1;
                // Every entry whole: a pattern is never broken over two lines of its cell.
                for (const std::string& item : card.playedWords(l, s))
                    EXPECT_TRUE(printed.contains(QString::fromStdString(item))) << l + 1 << ": " << item;
            }
        }
        EXPECT_TRUE(printed.contains("Return following the chart"));
        EXPECT_TRUE(printed.contains("per 1,000 games"));
    }
}

}  // namespace
}  // namespace zarvik::test

// The strategy chart's printed card through Qt's PDF writer: one page of A4 or Letter that
// holds every line's number and name, for a long chart (Joker/Two pair) and a short one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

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

TEST(ChartCard, EveryLineIsOnOnePageOfEitherPaper) {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "poppler-utils is not installed";
    static int argc = 1;
    static char name[] = "qt_chart_card_tests";
    static char* argv[] = {name, nullptr};
    static QApplication application(argc, argv);
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const std::uint32_t variation : {0u, 1u}) {
        const auto chart = *trainer::makeMachineChart({variation, 5, 0}, {});
        const trainer::Machine machine{variation, 2, 5, 0};
        for (const QPageSize::PageSizeId paper : {QPageSize::A4, QPageSize::Letter}) {
            SCOPED_TRACE(std::to_string(variation) + (paper == QPageSize::A4 ? " A4" : " Letter"));
            const QString path = folder.filePath("chart.pdf");
            ASSERT_TRUE(platform::writePdfFile(path, trainer::chartPage(chart->chart, machine), paper));
            const QRegularExpressionMatch pages = QRegularExpression("Pages:\\s+(\\d+)").match(runTool("pdfinfo", {path}));
            EXPECT_EQ(pages.captured(1), "1");
            // Names may wrap in their column, and the type sets "fl" as one ligature glyph.
            QString printed = runTool("pdftotext", {path, "-"}).normalized(QString::NormalizationForm_KC);
            printed.replace(QRegularExpression("\\s+"), " ");
            for (std::size_t l = 0; l < chart->chart.lines().size(); ++l) {
                const QString lineName = QString::fromStdString(chart->chart.lines()[l].name);
                EXPECT_TRUE(printed.contains(lineName)) << l + 1 << " " << lineName.toStdString();
            }
            EXPECT_TRUE(printed.contains("Return following the chart"));
            EXPECT_TRUE(printed.contains("per 1,000 games"));
        }
    }
}

}  // namespace
}  // namespace zarvik::test

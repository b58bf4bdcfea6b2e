// The printed page as a PDF: every row's text is in it, it keeps to one page while that
// stays readable, its paper follows the locale, and a file that cannot be written says so
// and leaves the one it would have replaced as it was.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include "platform/qt/qt_pdf.h"
#include "tests/file_size_limit.h"
#include "tests/qt_extras_fixture.h"

namespace zarvik::test {
namespace {

using platform::PrintedPage;
using platform::StyledLine;

// Builds the same page for a given row count, so each test knows which text to look for. Row r is
// tagged "row<r> <kept> & co" and costs r * 7 plus .25, so row 3 carries "row3 <kept> & co" and
// 21.25. The angle brackets and ampersand are there because they would vanish or change if the
// writer took cell text for markup.
PrintedPage sessionPage(int rowCount) {
    PrintedPage page;
    page.title = "Session review: Jacks or better";
    page.heading = {StyledLine("Played 120 hands, 14 mistakes"),
                    StyledLine().add("Cost of the mistakes: ").add("3.25 coins", {200, 0, 0}, true)};
    page.columns = {{"Hand"}, {"Dealt"}, {"Held"}, {"Best hold"}, {"Cost", true}};
    for (int r = 1; r <= rowCount; ++r)
        page.rows.push_back({StyledLine(std::to_string(r)), StyledLine("K♠ Q♥ 7♣ 7♦ 2♠", true),
                             StyledLine("row" + std::to_string(r) + " <kept> & co", true),
                             StyledLine().add("7♣ 7♦", {0, 120, 0}), StyledLine(std::to_string(r * 7) + ".25")});
    page.footing = {StyledLine("Printed by Zarvik")};
    return page;
}

// Standard output of a poppler tool; empty when it cannot run.
QString runTool(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.start(tool, arguments);
    // waitForFinished is false both when the tool never started and when it runs past 20 seconds.
    // Either way, as with a non-zero exit code, the caller gets an empty string, which then fails
    // its text checks.
    if (!process.waitForFinished(20000) || process.exitCode() != 0) return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The tests write and look up files relative to the current directory. The path is computed while
// the fixture is constructed, so the directory must already be the test's own by then.
struct PdfPage : ExtrasFixture {
    void SetUp() override {
        if (QStandardPaths::findExecutable("pdftotext").isEmpty() || QStandardPaths::findExecutable("pdfinfo").isEmpty())
            GTEST_SKIP() << "poppler-utils is not installed";
    }
    QString path = QDir::current().filePath("session.pdf");
    QString info() { return runTool("pdfinfo", {path}); }
    // -layout keeps the cells of a table row on one output line, which the row patterns rely on;
    // the final "-" sends the text to standard output, where runTool reads it.
    QString text() { return runTool("pdftotext", {"-layout", path, "-"}); }
    int pages() {
        const QRegularExpressionMatch pages = QRegularExpression("Pages:\\s+(\\d+)").match(info());
        // -1 fails both the check for exactly one page and the check for more than one, so
        // unreadable output cannot pass as a page count.
        return pages.hasMatch() ? pages.captured(1).toInt() : -1;
    }
};

TEST_F(PdfPage, FortyRowsFitOnePageOfEitherPaperWithEveryRowsText) {
    struct Case {
        QPageSize::PageSizeId paper;
        const char* name;
    } cases[] = {{QPageSize::A4, "(A4)"}, {QPageSize::Letter, "(letter)"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(platform::writePdfFile(path, sessionPage(40), c.paper)) << c.name;
        EXPECT_EQ(pages(), 1) << c.name;
        EXPECT_TRUE(info().contains(c.name)) << info().toStdString();
        EXPECT_TRUE(info().contains("Session review: Jacks or better")) << c.name;  // the document's title
        const QString printed = text();
        for (const char* expected : {"Session review: Jacks or better", "Played 120 hands, 14 mistakes",
                                     "3.25 coins", "Best hold", "Printed by Zarvik"})
            EXPECT_TRUE(printed.contains(expected)) << expected << " " << c.name;
        for (int r = 1; r <= 40; ++r) {
            // Escaped as written, and the columns of the row on one line.
            const QRegularExpression row(QString("row%1 <kept> & co\\s+7♣ 7♦\\s+%2\\.25").arg(r).arg(r * 7));
            // For r = 3 the pattern wants "row3 <kept> & co", the hold and "21.25" with only white
            // space between them, so a cost printed on another row's line does not match.
            EXPECT_TRUE(row.match(printed).hasMatch()) << "row " << r << " " << c.name;
        }
    }
}

TEST_F(PdfPage, ALongPageFlowsOntoMorePagesAndKeepsEveryRow) {
    ASSERT_TRUE(platform::writePdfFile(path, sessionPage(200), QPageSize::A4));
    EXPECT_GT(pages(), 1);
    const QString printed = text();
    // The space after the number keeps "row1 <kept>" from being found inside "row11 <kept>".
    for (int r = 1; r <= 200; ++r) EXPECT_TRUE(printed.contains(QString("row%1 <kept>").arg(r))) << r;
}

TEST_F(PdfPage, AFileThatCannotBeWrittenIsReported) {
    ASSERT_TRUE(QDir().mkdir("a folder"));
    // Two different failures: a parent folder that does not exist, and a target name already taken
    // by a folder.
    for (const char* where : {"missing/folder/session.pdf", "a folder"})
        EXPECT_FALSE(platform::writePdfFile(QDir::current().filePath(where), sessionPage(3), QPageSize::A4)) << where;
}

TEST_F(PdfPage, AFileInAFolderThatCannotBeWrittenIsReportedAndAnOldOneStays) {
    ASSERT_TRUE(QDir().mkdir("locked"));
    QFile old("locked/session.pdf");
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    // Without write permission on the folder no entry can be added or replaced in it, though the
    // old file itself keeps its own permissions.
    QFile::setPermissions("locked", QFile::ReadOwner | QFile::ExeOwner);
    // A user such as root ignores permission bits; if the probe can be created, the setup proves
    // nothing and the test is skipped.
    if (QFile("locked/probe").open(QIODevice::WriteOnly)) GTEST_SKIP() << "permissions do not hold for this user";
    EXPECT_FALSE(platform::writePdfFile("locked/session.pdf", sessionPage(3), QPageSize::A4));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "old");
}

// A nearly full disk takes part of the file: wherever the writes stop, the save says it
// failed, and the good file saved before is still whole.
TEST_F(PdfPage, ADiskThatFillsUpMidwayIsReportedAndTheOldFileStays) {
    ASSERT_TRUE(platform::writePdfFile(path, sessionPage(40), QPageSize::A4));
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray good = saved.readAll();
    saved.close();
    // Guarantees that the fixed limits 0, 100 and 4096 are all smaller than the file and so are
    // really tried.
    ASSERT_GT(good.size(), 4096);
    for (const qint64 room : {qint64{0}, qint64{100}, qint64{4096}, good.size() / 2, qint64{16384}, qint64{20000},
                              qint64{24576}, good.size() - 1}) {
        // Larger limits would let the save succeed. A file of 18000 bytes, for example, is tried
        // with 0, 100, 4096, 9000, 16384 and 17999 bytes, while 20000 and 24576 are passed over.
        if (room >= good.size()) continue;
        {
            // The limit lives only in this inner block, so it is gone before the saved file is
            // read back and compared.
            test::FileSizeLimit limit(static_cast<rlim_t>(room));
            ASSERT_TRUE(limit.ok());
            EXPECT_FALSE(platform::writePdfFile(path, sessionPage(40), QPageSize::A4)) << room << " bytes of room";
        }
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        EXPECT_EQ(saved.readAll(), good) << "the saved file changed with " << room << " bytes of room";
        // A QFile that is still open refuses a second open, so the next round needs it closed.
        saved.close();
        // Hidden files are listed too, so a leftover with a leading dot is noticed. The exact
        // comparison also requires that the folder held no other file at the start.
        EXPECT_EQ(QDir::current().entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"session.pdf"})
            << "a temporary file was left with " << room << " bytes of room";
    }
}

TEST_F(PdfPage, ANameThatIsALinkWritesTheFileItPointsTo) {
    QFile old("kept/session.pdf");
    ASSERT_TRUE(QDir().mkdir("kept"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    ASSERT_TRUE(QFile::link(QDir::current().filePath("kept/session.pdf"), path));
    ASSERT_TRUE(platform::writePdfFile(path, sessionPage(3), QPageSize::A4));
    // Renaming a finished file onto the link's own name would put a plain file in its place, so
    // the writer has to resolve the link first.
    EXPECT_TRUE(QFileInfo(path).isSymLink()) << "the link was replaced by a file";
    EXPECT_TRUE(text().contains("Printed by Zarvik"));
}

TEST(PdfPaper, LetterWhereItIsTheUsualPaperElseA4) {
    // en_US and en_GB share a language but differ in paper, and both Canadian locales give Letter,
    // so the territory decides; "C" names no territory and gets A4.
    struct Case {
        const char* locale;
        QPageSize::PageSizeId paper;
    } cases[] = {{"en_US", QPageSize::Letter}, {"fr_CA", QPageSize::Letter}, {"en_CA", QPageSize::Letter},
                 {"en_GB", QPageSize::A4},     {"de_DE", QPageSize::A4},     {"C", QPageSize::A4}};
    for (const Case& c : cases) EXPECT_EQ(platform::paperOfLocale(QLocale(c.locale)), c.paper) << c.locale;
}

}  // namespace
}  // namespace zarvik::test

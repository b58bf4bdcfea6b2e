// Fuzzes the reader of the practice progress on bytes in memory: any bytes as
// zarvik-practice.tsv, its lines against a plain reading of each, then the file written
// back from what was read.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "trainer/session/practice_progress.h"

namespace {

using namespace zarvik::trainer;

// Aborts on a broken rule, because the fuzzer notices a crash and not a return value.
void check(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "practice_progress_fuzzer: %s\n", what);
        std::abort();
    }
}

std::size_t newlines(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text) count += c == '\n' ? 1 : 0;
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const PracticeProgressRead read = parsePracticeProgress(input);

    const std::string headerLine = std::string(practiceProgressHeader) + "\n";
    // An empty input and a header without its newline also count as this version. On an input
    // shorter than the header line, substr gives what there is and the comparison fails.
    const bool ours = input.empty() || input == practiceProgressHeader || input.substr(0, headerLine.size()) == headerLine;
    if (!ours) {
        check(read.status == PracticeProgressStatus::NotThisVersion, "a file without the header was read");
        check(read.progress == PracticeProgress{} && read.damagedLines == 0, "a file of another version has progress");
        return 0;
    }
    check(read.status == PracticeProgressStatus::Ok, "a file with the header was not read");
    // The size test keeps substr from throwing when the input ends before the header's newline.
    const std::string_view body = input.size() > headerLine.size() ? input.substr(headerLine.size()) : std::string_view{};
    // Bytes after the last newline are one more line, so "a\nb" has two.
    const std::size_t lines = newlines(body) + (!body.empty() && body.back() != '\n' ? 1 : 0);
    check(read.damagedLines <= lines, "more damaged lines than lines");
    // A line can be damaged or add one mistake, not both, so the two counts together cannot pass
    // the number of lines.
    check(read.progress.rightAnswers.size() + read.damagedLines <= lines, "more mistakes than good lines");
    check(read.progress.total.right <= read.progress.total.asked, "more right answers than answers");
    for (const auto& [key, times] : read.progress.rightAnswers) {
        check(times > 0, "a mistake never answered right is kept");
        check(mistakeKeyText(key).has_value(), "a mistake read has no text");
    }

    // Written back, the progress reads as it was, whole, and writes the same again.
    const std::string written = practiceProgressText(read.progress);
    // Reading back proves that nothing is lost; comparing the texts as well proves that equal
    // progress is written with the same bytes.
    const PracticeProgressRead again = parsePracticeProgress(written);
    check(again.status == PracticeProgressStatus::Ok && again.damagedLines == 0, "the progress written is damaged");
    check(again.progress == read.progress, "the progress written does not read back");
    check(practiceProgressText(again.progress) == written, "the progress is not written one way");
    return 0;
}

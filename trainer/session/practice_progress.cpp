// The practice drill's lasting progress: its lines, read as far as they are sound, and the
// whole file written atomically.
#include "trainer/session/practice_progress.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <limits>
#include <vector>

#include "platform/text_file.h"
#include "trainer/session/file_fields.h"

namespace zarvik::trainer {

namespace {

namespace fs = std::filesystem;

// Carries a status and nothing else. The error paths return through here, so a read that fails
// part way hands back no half-gathered progress.
PracticeProgressRead readWith(PracticeProgressStatus status) {
    PracticeProgressRead read;
    read.status = status;
    return read;
}

constexpr std::string_view totalTag = "total";  // total <asked> <right> <coins lost>
constexpr std::string_view rightTag = "right";  // right <times> <the mistake's key>

// One bad field spoils the whole line, and so does more right than asked: 10 asked with 7 right is
// taken, 7 asked with 10 right is refused.
std::optional<PracticeScore> parseTotals(std::string_view fields) {
    std::array<std::string_view, 3> parts;
    if (!splitExactly(fields, fieldSeparator, parts)) return std::nullopt;
    const auto asked = parseCount(parts[0], std::numeric_limits<std::uint64_t>::max());
    const auto right = parseCount(parts[1], std::numeric_limits<std::uint64_t>::max());
    const auto lost = parseAmount(parts[2]);
    if (!asked || !right || !lost || *right > *asked) return std::nullopt;
    return PracticeScore{*asked, *right, *lost};
}

// Applies one line; false when it is damaged.
bool readLine(std::string_view line, PracticeProgress& progress) {
    const std::size_t tab = line.find(fieldSeparator);
    if (tab == std::string_view::npos) return false;
    const std::string_view tag = line.substr(0, tab), rest = line.substr(tab + 1);
    if (tag == totalTag) {
        const auto totals = parseTotals(rest);
        if (!totals) return false;
        // A later totals line replaces an earlier one whole; nothing is summed.
        progress.total = *totals;
        return true;
    }
    // An unknown tag makes its line damaged, and the caller goes on with the next one.
    if (tag != rightTag) return false;
    // Only the first separator is looked for here: whatever follows the count goes to the key's
    // parser in one piece, further separators included.
    const std::size_t keyAt = rest.find(fieldSeparator);
    if (keyAt == std::string_view::npos) return false;
    // The limit is that of 32 bits because the count is narrowed to that width when stored below.
    const auto times = parseCount(rest.substr(0, keyAt), std::numeric_limits<std::uint32_t>::max());
    const auto key = parseMistakeKeyText(rest.substr(keyAt + 1));
    // Zero is refused because the map holds only mistakes answered right at least once; the writer
    // leaves zeros out too.
    if (!times || *times == 0 || !key) return false;
    progress.rightAnswers[*key] = static_cast<std::uint32_t>(*times);
    return true;
}

// Whether a file of `size` bytes that starts so begins with our header line; an empty file is
// ours too. `start` holds the header's length and one byte more, where the file has them.
bool startsWithHeader(std::string_view start, std::uint64_t size) {
    if (size == 0) return true;
    // A start shorter than the header compares unequal, so a header cut short is not taken for
    // ours.
    if (start.substr(0, practiceProgressHeader.size()) != practiceProgressHeader) return false;
    // The byte after the header must be a newline, or "# zarvik practice 10" would pass for
    // version 1. The header alone, its newline not yet written, is accepted.
    return size == practiceProgressHeader.size() ||
           (start.size() > practiceProgressHeader.size() && start[practiceProgressHeader.size()] == '\n');
}

}  // namespace

void PracticeScore::add(bool isRight, double shortfall) {
    ++asked;
    // Adds 1 or 0 beside the one added to asked, which keeps right from overtaking it, as
    // parseTotals demands on the next read.
    right += isRight;
    coinsLost += shortfall;
}

PracticeProgressRead parsePracticeProgress(std::string_view bytes) {
    PracticeProgressRead read;
    if (!startsWithHeader(bytes.substr(0, practiceProgressHeader.size() + 1), bytes.size())) {
        read.status = PracticeProgressStatus::NotThisVersion;
        return read;
    }
    read.status = PracticeProgressStatus::Ok;
    try {
        // The header is 19 bytes long, so lines begin at 20. The minimum covers a file of the
        // header alone, where start is 19, and an empty one, where it is 0; the loop then never
        // runs.
        std::size_t start = std::min(bytes.size(), practiceProgressHeader.size() + 1);
        while (start < bytes.size()) {
            const std::size_t end = bytes.find('\n', start);
            // A line whose newline never reached the file may be cut short.
            if (end == std::string_view::npos || !readLine(bytes.substr(start, end - start), read.progress))
                ++read.damagedLines;
            if (end == std::string_view::npos) break;
            // Steps over the newline. A blank line reaches readLine as an empty view, has no
            // separator and counts as damaged.
            start = end + 1;
        }
    } catch (const std::exception&) {
        return readWith(PracticeProgressStatus::CannotRead);
    }
    return read;
}

std::string practiceProgressText(const PracticeProgress& progress) {
    // The map has no order of its own, so its pairs are copied out to be sorted.
    std::vector<std::pair<MistakeKey, std::uint32_t>> answered(progress.rightAnswers.begin(),
                                                                progress.rightAnswers.end());
    // Greatest key first. This must come before the cut below, which drops whatever stands last:
    // of 10,003 mistakes, the three smallest keys go.
    std::sort(answered.begin(), answered.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    if (answered.size() > practiceProgressKeptMistakes) answered.resize(practiceProgressKeptMistakes);
    std::string text(practiceProgressHeader);
    text += '\n';
    text.append(totalTag).push_back(fieldSeparator);
    text += std::to_string(progress.total.asked) + fieldSeparator + std::to_string(progress.total.right) +
            fieldSeparator + amountText(std::isfinite(progress.total.coinsLost) ? progress.total.coinsLost : 0) + '\n';
    for (const auto& [key, times] : answered) {
        const auto keyText = mistakeKeyText(key);
        // The cut is already made, so an entry skipped here is not replaced by an older one and
        // the file may hold fewer than the kept number.
        if (!keyText || times == 0) continue;
        text.append(rightTag).push_back(fieldSeparator);
        text += std::to_string(times) + fieldSeparator + *keyText + '\n';
    }
    return text;
}

PracticeProgressRead readPracticeProgress(const fs::path& path) {
    try {
        const platform::FileForReading file(path, platform::Links::Refuse);
        switch (file.status()) {
            case platform::FileReadStatus::Missing: return readWith(PracticeProgressStatus::Missing);
            case platform::FileReadStatus::Failed: return readWith(PracticeProgressStatus::CannotRead);
            case platform::FileReadStatus::Read: break;
        }
        // Takes at most 4 MiB from the front, so the totals and the newest mistakes, which the
        // writer puts first, are the part that is read.
        std::string bytes(static_cast<std::size_t>(std::min<std::uint64_t>(file.size(), practiceProgressReadBytes)), '\0');
        if (!file.readAt(0, bytes)) return readWith(PracticeProgressStatus::CannotRead);
        // When the cap falls inside a line, the parser finds no newline for it and counts it as
        // damaged itself; only a cap that falls just after a newline needs the extra count below.
        PracticeProgressRead read = parsePracticeProgress(bytes);
        // What lies beyond the bytes read is left as the one line it cuts.
        if (file.size() > bytes.size() && read.status == PracticeProgressStatus::Ok && !bytes.empty() &&
            bytes.back() == '\n')
            ++read.damagedLines;
        return read;
    } catch (const std::exception&) {
        return readWith(PracticeProgressStatus::CannotRead);
    }
}

PracticeProgressStatus writePracticeProgress(const PracticeProgress& progress, const fs::path& path) {
    try {
        {
            const platform::FileForReading file(path, platform::Links::Refuse);
            // A missing file passes both tests and is made by the replacement below.
            if (file.status() == platform::FileReadStatus::Failed) return PracticeProgressStatus::CannotRead;
            if (file.status() == platform::FileReadStatus::Read) {
                std::string start(static_cast<std::size_t>(std::min<std::uint64_t>(file.size(), practiceProgressHeader.size() + 1)),
                                  '\0');
                if (!file.readAt(0, start)) return PracticeProgressStatus::CannotRead;
                // Checked before anything is written, so another version's file keeps its
                // contents. An empty file counts as ours and is filled.
                if (!startsWithHeader(start, file.size())) return PracticeProgressStatus::NotThisVersion;
            }
        }
        // The text comes from the progress alone: lines that a read skipped as damaged are gone
        // from the file after this.
        if (!platform::replaceFileAtomically(path, practiceProgressText(progress), platform::Links::Refuse))
            return PracticeProgressStatus::CannotWrite;
        return PracticeProgressStatus::Ok;
    } catch (const std::exception&) {
        return PracticeProgressStatus::CannotWrite;
    }
}

}  // namespace zarvik::trainer

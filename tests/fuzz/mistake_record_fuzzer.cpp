// Fuzzes the reader of the record of mistakes on bytes in memory: any bytes as
// zarvik-mistakes.tsv, each of its lines on its own, then the trim of the record.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "trainer/session/mistake_line.h"
#include "trainer/session/mistake_record.h"

namespace {

using namespace zarvik::trainer;

void check(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "mistake_record_fuzzer: %s\n", what);
        std::abort();
    }
}

// The lines after the header, split here without the reader's help: every '\n' ends one, and
// bytes after the last '\n' are one more, cut short.
struct Lines {
    std::vector<std::string_view> ended;
    std::string_view cut;
    bool hasCut = false;
    std::size_t count() const { return ended.size() + (hasCut ? 1 : 0); }
};

Lines linesOf(std::string_view body) {
    Lines lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < body.size(); ++i) {
        if (body[i] != '\n') continue;
        lines.ended.push_back(body.substr(start, i - start));
        start = i + 1;
    }
    lines.hasCut = start < body.size();
    lines.cut = body.substr(start);
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const MistakeRecord record = parseMistakeRecord(input);

    const std::string headerLine = std::string(mistakeRecordHeader) + "\n";
    const bool ours = input.empty() || input == mistakeRecordHeader || input.substr(0, headerLine.size()) == headerLine;
    if (!ours) {
        check(record.status == MistakeRecordStatus::NotThisVersion, "a file without the header was read");
        check(record.entries.empty() && record.damagedLines == 0, "a record of another version has lines");
        check(!keepNewestLines(input, 0).has_value(), "a record of another version was trimmed");
        return 0;
    }
    check(record.status == MistakeRecordStatus::Ok, "a record with the header was not read");
    const std::string_view body = input.size() > headerLine.size() ? input.substr(headerLine.size()) : std::string_view{};
    const Lines lines = linesOf(body);
    check(record.entries.size() + record.damagedLines == lines.count(), "good and damaged lines do not add up");

    // Each line alone: a good one is exactly the line its entry writes, and is read in its place;
    // a line cut short is damaged even where its fields would read.
    std::vector<bool> good;
    std::size_t next = 0;
    for (const std::string_view line : lines.ended) {
        const auto entry = parseMistakeLine(line);
        good.push_back(entry.has_value());
        if (!entry) continue;
        const auto written = mistakeLine(*entry);
        check(written.has_value(), "an entry read has no line");
        check(*written == std::string(line) + "\n", "an entry read does not write back as its line");
        check(parseMistakeLine(std::string_view(*written).substr(0, written->size() - 1)) == entry,
              "a line written does not read back as its entry");
        check(next < record.entries.size() && record.entries[next] == *entry, "an entry is missing or out of order");
        ++next;
    }
    check(next == record.entries.size(), "a line cut short was read as an entry");
    if (lines.hasCut) good.push_back(false);

    // The trim to a few lines, as many as the length picks: the newest lines as they were, the
    // same entries as the end of the record, nothing when there is nothing to drop.
    const std::size_t kept = size % 7;
    const auto trimmed = keepNewestLines(input, kept);
    if (lines.count() <= kept) {
        check(!trimmed.has_value(), "a record of few lines was trimmed");
        return 0;
    }
    check(trimmed.has_value(), "a long record was not trimmed");
    check(trimmed->substr(0, headerLine.size()) == headerLine, "a trimmed record lost its header");
    check(input.substr(input.size() - (trimmed->size() - headerLine.size())) == trimmed->substr(headerLine.size()),
          "a trim changed the newest lines");
    const MistakeRecord after = parseMistakeRecord(*trimmed);
    check(after.status == MistakeRecordStatus::Ok, "a trimmed record is not ours");
    check(after.entries.size() + after.damagedLines == kept, "a trim kept another number of lines");
    std::size_t goodKept = 0;
    for (std::size_t i = good.size() - kept; i < good.size(); ++i) goodKept += good[i] ? 1 : 0;
    check(after.entries.size() == goodKept, "a trim kept another number of entries");
    for (std::size_t i = 0; i < goodKept; ++i) {
        check(after.entries[i] == record.entries[record.entries.size() - goodKept + i], "a trim changed an entry");
    }
    return 0;
}

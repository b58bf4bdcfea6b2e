// Fuzzes the reader of the record of mistakes on bytes in memory: any bytes as
// zarvik-mistakes.tsv, read from its end in parts of a size the input picks and against a
// plain reading of every line, each good line on its own, then the trim of the record.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/machines.h"
#include "trainer/session/mistake_line.h"
#include "trainer/session/mistake_record.h"
#include "trainer/text/numbers_text.h"

namespace {

using namespace zarvik::trainer;

void check(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "mistake_record_fuzzer: %s\n", what);
        std::abort();
    }
}

// Every line after the header, read the plain way from the front: each '\n' ends one, and
// bytes after the last '\n' are one more, cut short and so damaged.
struct PlainLine {
    std::string_view text;
    std::optional<MistakeEntry> entry;
};

std::vector<PlainLine> plainLines(std::string_view body) {
    std::vector<PlainLine> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < body.size(); ++i) {
        if (body[i] != '\n') continue;
        const std::string_view text = body.substr(start, i - start);
        lines.push_back({text, parseMistakeLine(text)});
        start = i + 1;
    }
    if (start < body.size()) lines.push_back({body.substr(start), std::nullopt});
    return lines;
}

// What a read of the newest `kept` good lines must give, from the plain reading.
MistakeRecord expectedRecord(const std::vector<PlainLine>& lines, std::size_t kept) {
    MistakeRecord record;
    record.status = MistakeRecordStatus::Ok;
    std::size_t i = lines.size();
    while (i > 0 && record.entries.size() < kept) {
        --i;
        if (lines[i].entry) {
            record.entries.insert(record.entries.begin(), *lines[i].entry);
        } else {
            ++record.damagedLines;
        }
    }
    record.olderLinesUnread = i > 0 || (kept == 0 && !lines.empty());
    return record;
}

void checkSame(const MistakeRecord& read, const MistakeRecord& expected, const char* what) {
    check(read.status == expected.status, what);
    check(read.entries == expected.entries, what);
    check(read.damagedLines == expected.damagedLines, what);
    check(read.olderLinesUnread == expected.olderLinesUnread, what);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t kept = size % 7;
    const std::size_t readBytes = 1 + size % 131;  // parts that end anywhere in a line
    const MistakeRecord record = parseMistakeRecord(input);
    const MistakeRecord few = parseMistakeRecord(input, kept, readBytes);

    const std::string headerLine = std::string(mistakeRecordHeader) + "\n";
    // A record of the first version is read as well, and any trim writes it in this one.
    const std::string firstVersionLine = std::string(firstVersionHeader) + "\n";
    const bool firstVersion =
        input == firstVersionHeader || input.substr(0, firstVersionLine.size()) == firstVersionLine;
    const bool ours = input.empty() || input == mistakeRecordHeader ||
                      input.substr(0, headerLine.size()) == headerLine || firstVersion;
    if (!ours) {
        for (const MistakeRecord* read : {&record, &few}) {
            check(read->status == MistakeRecordStatus::NotThisVersion, "a file without the header was read");
            check(read->entries.empty() && read->damagedLines == 0, "a record of another version has lines");
        }
        check(!keepNewestLines(input, kept).has_value(), "a record of another version was trimmed");
        return 0;
    }
    const std::string_view body = input.size() > headerLine.size() ? input.substr(headerLine.size()) : std::string_view{};
    const std::vector<PlainLine> lines = plainLines(body);
    checkSame(record, expectedRecord(lines, mistakeRecordKeptLines), "the whole read is not the plain one");
    checkSame(few, expectedRecord(lines, kept), "a read of a few lines in small parts is not the plain one");

    // Each good line is exactly the line its entry writes, and its cost has a value in money.
    for (const PlainLine& line : lines) {
        if (!line.entry) continue;
        const auto written = mistakeLine(*line.entry);
        check(written.has_value(), "an entry read has no line");
        check(*written == std::string(line.text) + "\n", "an entry read does not write back as its line");
        check(written->size() <= longestMistakeLine, "a good line is longer than a line can be");
        // A cost beyond what cents can hold would make this undefined, which the sanitizer reports.
        const double cents = line.entry->cost * zarvik::centsPerCoin(line.entry->denomination);
        check(!moneyText(cents).empty(), "a cost has no money text");
    }

    // The trim to the few: the newest good lines rewritten exactly, and nothing when no line goes
    // from a record of this version.
    const auto trimmed = keepNewestLines(input, kept);
    const bool drops = few.olderLinesUnread || few.entries.size() + few.damagedLines > kept || firstVersion;
    check(trimmed.has_value() == drops, "a trim was made where no line goes, or not where one does");
    if (!trimmed) return 0;
    std::string expected = headerLine;
    for (const MistakeEntry& entry : few.entries) expected += *mistakeLine(entry);
    check(*trimmed == expected, "a trim changed the newest good lines");
    const MistakeRecord after = parseMistakeRecord(*trimmed, kept, readBytes);
    check(after.entries == few.entries && after.damagedLines == 0 && !after.olderLinesUnread,
          "a trimmed record does not read as its kept lines");
    check(!keepNewestLines(*trimmed, kept).has_value(), "a trimmed record needs another trim");
    return 0;
}

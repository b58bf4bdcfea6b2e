// The lasting record of mistakes, zarvik-mistakes.tsv beside ZARVIK.DAT: read, appended to and trimmed.
#include "trainer/session/mistake_record.h"

#include <exception>

#include "platform/text_file.h"

namespace zarvik::trainer {

namespace {

namespace fs = std::filesystem;

// The bytes after the header line; nothing when the first line is not the header. No bytes
// at all are a record not begun yet.
std::optional<std::string_view> linesAfterHeader(std::string_view bytes) {
    if (bytes.empty()) return std::string_view{};
    const std::size_t end = bytes.find('\n');
    if (bytes.substr(0, end) != mistakeRecordHeader) return std::nullopt;
    return end == std::string_view::npos ? std::string_view{} : bytes.substr(end + 1);
}

// A memchr per line, not a compare per byte: faster, and not traced byte by byte when fuzzed.
std::size_t newlinesIn(std::string_view bytes) {
    std::size_t count = 0;
    for (std::size_t at = bytes.find('\n'); at != std::string_view::npos; at = bytes.find('\n', at + 1)) ++count;
    return count;
}

struct Cut {
    std::size_t keptFrom = 0;  // where the first kept line starts
    std::size_t dropped = 0;
};

// Where the newest `kept` lines begin. A last line without its newline is a line too.
std::optional<Cut> newestLines(std::string_view lines, std::size_t kept) {
    if (lines.empty()) return std::nullopt;
    const std::size_t ended = newlinesIn(lines);
    const std::size_t total = ended + (lines.back() != '\n' ? 1 : 0);
    if (total <= kept) return std::nullopt;
    const std::size_t dropped = total - kept;
    if (kept == 0) return Cut{lines.size(), dropped};
    // Every dropped line has its newline, as the kept last line comes after them.
    std::size_t from = 0;
    for (std::size_t line = 0; line < dropped; ++line) from = lines.find('\n', from) + 1;
    return Cut{from, dropped};
}

std::string withHeader(std::string_view lines) {
    std::string bytes;
    bytes.reserve(mistakeRecordHeader.size() + 1 + lines.size());
    bytes.append(mistakeRecordHeader).push_back('\n');
    bytes.append(lines);
    return bytes;
}

}  // namespace

MistakeEntry recordedEntry(const PlayedGame& game) {
    MistakeEntry e;
    e.time = game.time;
    e.variation = game.deal.variation;
    e.denomination = game.denomination;
    e.coins = game.deal.coins;
    e.meter = game.deal.meter;
    e.cards = game.deal.cards;
    e.held = game.held;
    e.best = game.figures ? game.figures->best : game.held;
    e.cost = game.cost().value_or(0);
    return e;
}

MistakeRecord parseMistakeRecord(std::string_view bytes) {
    MistakeRecord record;
    const auto lines = linesAfterHeader(bytes);
    if (!lines) {
        record.status = MistakeRecordStatus::NotThisVersion;
        return record;
    }
    try {
        record.entries.reserve(newlinesIn(*lines));
        std::size_t start = 0;
        while (start < lines->size()) {
            const std::size_t end = lines->find('\n', start);
            if (end == std::string_view::npos) {
                ++record.damagedLines;  // its newline never reached the file, so the line may be cut short
                break;
            }
            if (const auto entry = parseMistakeLine(lines->substr(start, end - start))) {
                record.entries.push_back(*entry);
            } else {
                ++record.damagedLines;
            }
            start = end + 1;
        }
    } catch (const std::exception&) {
        return MistakeRecord{MistakeRecordStatus::CannotRead, {}, 0};
    }
    record.status = MistakeRecordStatus::Ok;
    return record;
}

MistakeRecord readMistakeRecord(const fs::path& path) {
    try {
        const platform::FileContents contents = platform::readWholeFile(path);
        switch (contents.status) {
        case platform::FileReadStatus::Missing:
            return MistakeRecord{MistakeRecordStatus::Missing, {}, 0};
        case platform::FileReadStatus::Failed:
            return MistakeRecord{MistakeRecordStatus::CannotRead, {}, 0};
        case platform::FileReadStatus::Read:
            break;
        }
        return parseMistakeRecord(contents.bytes);
    } catch (const std::exception&) {
        return MistakeRecord{MistakeRecordStatus::CannotRead, {}, 0};
    }
}

MistakeRecordStatus appendMistake(const MistakeEntry& entry, const fs::path& path) {
    try {
        const auto line = mistakeLine(entry);
        if (!line) return MistakeRecordStatus::NotAnEntry;
        switch (platform::appendToTextFile(path, mistakeRecordHeader, *line)) {
        case platform::AppendResult::Appended:
            return MistakeRecordStatus::Ok;
        case platform::AppendResult::FirstLineDiffers:
            return MistakeRecordStatus::NotThisVersion;
        case platform::AppendResult::Failed:
            break;
        }
    } catch (const std::exception&) {
    }
    return MistakeRecordStatus::CannotWrite;
}

std::optional<std::string> keepNewestLines(std::string_view bytes, std::size_t kept) {
    const auto lines = linesAfterHeader(bytes);
    if (!lines) return std::nullopt;
    const auto cut = newestLines(*lines, kept);
    if (!cut) return std::nullopt;
    return withHeader(lines->substr(cut->keptFrom));
}

MistakeTrim trimMistakeRecord(const fs::path& path) {
    try {
        const platform::FileContents contents = platform::readWholeFile(path);
        if (contents.status == platform::FileReadStatus::Missing) return {MistakeRecordStatus::Missing, 0};
        if (contents.status == platform::FileReadStatus::Failed) return {MistakeRecordStatus::CannotRead, 0};
        const auto lines = linesAfterHeader(contents.bytes);
        if (!lines) return {MistakeRecordStatus::NotThisVersion, 0};
        const auto cut = newestLines(*lines, mistakeRecordKeptLines);
        if (!cut) return {MistakeRecordStatus::Ok, 0};
        if (!platform::replaceFileAtomically(path, withHeader(lines->substr(cut->keptFrom)))) {
            return {MistakeRecordStatus::CannotWrite, 0};
        }
        return {MistakeRecordStatus::Ok, cut->dropped};
    } catch (const std::exception&) {
        return {MistakeRecordStatus::CannotWrite, 0};
    }
}

}  // namespace zarvik::trainer

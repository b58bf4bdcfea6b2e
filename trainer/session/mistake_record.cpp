// The lasting record of mistakes, zarvik-mistakes.tsv beside ZARVIK.DAT: read from its end,
// appended to and trimmed.
#include "trainer/session/mistake_record.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <functional>
#include <span>

#include "platform/text_file.h"

namespace zarvik::trainer {

namespace {

namespace fs = std::filesystem;

MistakeRecord recordWith(MistakeRecordStatus status) {
    MistakeRecord record;
    record.status = status;
    return record;
}

using ReadAt = std::function<bool(std::uint64_t offset, std::span<char> into)>;

static_assert(firstVersionHeader.size() == mistakeRecordHeader.size());

// Whether the record begins with the first version's header.
bool isFirstVersion(std::uint64_t size, const ReadAt& readAt) {
    std::string start(firstVersionHeader.size(), '\0');
    return size >= start.size() && readAt(0, start) && start == firstVersionHeader;
}

// Where the lines begin, after the header line of this version or the first; nothing when
// the first line is neither. No bytes at all are a record not begun yet.
std::optional<std::uint64_t> bodyStart(std::uint64_t size, const ReadAt& readAt) {
    if (size == 0) return 0;
    std::string start(static_cast<std::size_t>(std::min<std::uint64_t>(size, mistakeRecordHeader.size() + 1)), '\0');
    if (!readAt(0, start)) return std::nullopt;
    if (start.compare(0, mistakeRecordHeader.size(), mistakeRecordHeader) != 0 &&
        start.compare(0, firstVersionHeader.size(), firstVersionHeader) != 0)
        return std::nullopt;
    if (size == mistakeRecordHeader.size()) return size;  // the header alone, its newline not yet written
    if (start.back() != '\n') return std::nullopt;
    return start.size();
}

// One line while it is gathered from the back: its bytes as long as a good line could hold them.
class LineFromTheBack {
public:
    void prepend(std::string_view part) {
        if (tooLong_) return;
        if (bytes_.size() + part.size() >= longestMistakeLine) {
            tooLong_ = true;
            bytes_.clear();
            return;
        }
        bytes_.insert(0, part);
    }
    // The entry, when the line is whole and good.
    std::optional<MistakeEntry> entry(bool ended) const {
        if (!ended || tooLong_) return std::nullopt;  // a line whose newline never came may be cut short
        return parseMistakeLine(bytes_);
    }
    void clear() {
        bytes_.clear();
        tooLong_ = false;
    }
    bool empty() const { return bytes_.empty() && !tooLong_; }

private:
    std::string bytes_;
    bool tooLong_ = false;
};

// The newest `kept` good lines of a record of `size` bytes, going back from its end a part at
// a time: memory for one part and one line, and time for the lines taken, whatever the length.
MistakeRecord readNewest(std::uint64_t size, const ReadAt& readAt, std::size_t kept, std::size_t readBytes) {
    MistakeRecord record;
    const auto start = bodyStart(size, readAt);
    if (!start) {
        record.status = MistakeRecordStatus::NotThisVersion;
        return record;
    }
    record.status = MistakeRecordStatus::Ok;
    // Counts a line; false once the kept number of good ones is in.
    auto take = [&](const LineFromTheBack& line, bool ended, std::uint64_t lineStart) {
        if (record.entries.size() == kept) {
            record.olderLinesUnread = true;
            return false;
        }
        if (const auto entry = line.entry(ended)) {
            record.entries.push_back(*entry);
        } else {
            ++record.damagedLines;
        }
        if (record.entries.size() == kept && lineStart > *start) record.olderLinesUnread = true;
        return record.entries.size() < kept;
    };

    std::uint64_t end = size;  // where the line being gathered ends, before its newline
    bool ended = false;
    if (size > *start) {
        char last = 0;
        if (!readAt(size - 1, std::span<char>(&last, 1))) return recordWith(MistakeRecordStatus::CannotRead);
        ended = last == '\n';
        if (ended) end = size - 1;
    }
    if (kept == 0) {
        record.olderLinesUnread = size > *start;
        return record;
    }
    std::string part(std::max<std::size_t>(readBytes, 1), '\0');
    LineFromTheBack line;
    std::uint64_t unread = end;  // the bytes before this are not read yet
    while (unread > *start) {
        const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(part.size(), unread - *start));
        const std::uint64_t from = unread - count;
        if (!readAt(from, std::span<char>(part.data(), count))) return recordWith(MistakeRecordStatus::CannotRead);
        std::size_t upTo = count;
        for (;;) {
            const void* found = upTo == 0 ? nullptr : ::memrchr(part.data(), '\n', upTo);
            const std::size_t lineFrom = found == nullptr ? 0 : static_cast<const char*>(found) - part.data() + 1;
            line.prepend(std::string_view(part.data() + lineFrom, upTo - lineFrom));
            if (found == nullptr) break;
            if (!take(line, ended, from + lineFrom)) return record;
            line.clear();
            ended = true;
            upTo = lineFrom - 1;
        }
        unread = from;
    }
    // The first line after the header: empty and ended, or holding bytes.
    if (ended || !line.empty()) take(line, ended, *start);
    return record;
}

std::string withHeader(const std::vector<MistakeEntry>& entries) {
    std::string bytes;
    bytes.reserve(mistakeRecordHeader.size() + 1 + entries.size() * longestMistakeLine);
    bytes.append(mistakeRecordHeader).push_back('\n');
    for (const MistakeEntry& entry : entries) bytes += mistakeLine(entry).value();  // every entry read writes back
    return bytes;
}

// Whether the lines after the header are more than `kept`, damaged ones counted: only their
// newlines are counted, going back from the end, as far as that number.
bool holdsMoreLinesThan(std::uint64_t size, const ReadAt& readAt, std::size_t kept) {
    const auto start = bodyStart(size, readAt);
    if (!start || size == *start) return false;
    char last = 0;
    if (!readAt(size - 1, std::span<char>(&last, 1))) return true;  // the full read says what is wrong
    std::size_t lines = last == '\n' ? 0 : 1;  // a last line cut short is a line too
    if (lines > kept) return true;
    std::string part(mistakeRecordReadBytes, '\0');
    for (std::uint64_t unread = size; unread > *start;) {
        const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(part.size(), unread - *start));
        unread -= count;
        if (!readAt(unread, std::span<char>(part.data(), count))) return true;
        const char* const end = part.data() + count;
        for (const char* at = part.data(); (at = static_cast<const char*>(std::memchr(at, '\n', end - at))) != nullptr;
             ++at) {
            if (++lines > kept) return true;
        }
    }
    return false;
}

// The newest `kept` good lines of a record, oldest first.
MistakeRecord readOldestFirst(std::uint64_t size, const ReadAt& readAt, std::size_t kept, std::size_t readBytes) {
    MistakeRecord record = readNewest(size, readAt, kept, readBytes);
    std::reverse(record.entries.begin(), record.entries.end());
    return record;
}

// What a trim to `kept` lines keeps, when it drops any line: the newest good ones. A record of
// no more lines than that, the usual one at start-up, is not parsed, and is left as it is.
struct TrimRead {
    MistakeRecord record;
    bool dropsLines = false;
};

TrimRead readForTrim(std::uint64_t size, const ReadAt& readAt, std::size_t kept) {
    // A record of the first version is written again in this one, whatever it holds.
    if (!holdsMoreLinesThan(size, readAt, kept) && !isFirstVersion(size, readAt))
        return {recordWith(bodyStart(size, readAt) ? MistakeRecordStatus::Ok : MistakeRecordStatus::NotThisVersion),
                false};
    MistakeRecord record = readOldestFirst(size, readAt, kept, mistakeRecordReadBytes);
    const bool drops = record.status == MistakeRecordStatus::Ok;
    return {std::move(record), drops};
}

ReadAt readerOf(std::string_view bytes) {
    return [bytes](std::uint64_t offset, std::span<char> into) {
        if (offset > bytes.size() || into.size() > bytes.size() - offset) return false;
        std::memcpy(into.data(), bytes.data() + offset, into.size());
        return true;
    };
}

// Why the file cannot be read; nothing when it is open.
std::optional<MistakeRecordStatus> unreadable(const platform::FileForReading& file) {
    switch (file.status()) {
        case platform::FileReadStatus::Missing: return MistakeRecordStatus::Missing;
        case platform::FileReadStatus::Failed: return MistakeRecordStatus::CannotRead;
        case platform::FileReadStatus::Read: break;
    }
    return std::nullopt;
}

ReadAt readerOf(const platform::FileForReading& file) {
    return [&file](std::uint64_t offset, std::span<char> into) { return file.readAt(offset, into); };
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
    if (game.chart) {
        const strategy::StrategyChart& chart = game.chart->chart;
        const auto recorded = [&](HoldMask hold) {
            const auto line = lineOfHold(chart, e.cards, hold);
            return line ? RecordedLine{line->number, line->name} : RecordedLine{};
        };
        e.lines = RecordedLines{chart.tier(), chart.sections()[chart.sectionOf(e.cards)].name, recorded(e.held),
                                recorded(e.best)};
    }
    return e;
}

MistakeRecord parseMistakeRecord(std::string_view bytes, std::size_t kept, std::size_t readBytes) {
    try {
        return readOldestFirst(bytes.size(), readerOf(bytes), kept, readBytes);
    } catch (const std::exception&) {
        return recordWith(MistakeRecordStatus::CannotRead);
    }
}

MistakeRecord readMistakeRecord(const fs::path& path) {
    try {
        const platform::FileForReading file(path, platform::Links::Refuse);
        if (const auto status = unreadable(file)) return recordWith(*status);
        return readOldestFirst(file.size(), readerOf(file), mistakeRecordKeptLines, mistakeRecordReadBytes);
    } catch (const std::exception&) {
        return recordWith(MistakeRecordStatus::CannotRead);
    }
}

MistakeRecordStatus appendMistake(const MistakeEntry& entry, const fs::path& path) {
    try {
        const auto line = mistakeLine(entry);
        if (!line) return MistakeRecordStatus::NotAnEntry;
        switch (platform::appendToTextFile(path, mistakeRecordHeader, *line, platform::Links::Refuse)) {
            case platform::AppendResult::Appended: return MistakeRecordStatus::Ok;
            case platform::AppendResult::FirstLineDiffers:
                // A record of the first version is rewritten in this one, then takes the line;
                // where it cannot be rewritten, it takes the line as it is, since both are read.
                if (trimMistakeRecord(path).rewritten) return appendMistake(entry, path);
                if (platform::appendToTextFile(path, firstVersionHeader, *line, platform::Links::Refuse) ==
                    platform::AppendResult::Appended)
                    return MistakeRecordStatus::Ok;
                return MistakeRecordStatus::NotThisVersion;
            case platform::AppendResult::Failed: break;
        }
    } catch (const std::exception&) {
    }
    return MistakeRecordStatus::CannotWrite;
}

std::optional<std::string> keepNewestLines(std::string_view bytes, std::size_t kept) {
    try {
        const TrimRead read = readForTrim(bytes.size(), readerOf(bytes), kept);
        if (!read.dropsLines) return std::nullopt;
        return withHeader(read.record.entries);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

MistakeTrim trimMistakeRecord(const fs::path& path) {
    try {
        const platform::FileForReading file(path, platform::Links::Refuse);
        if (const auto status = unreadable(file)) return {*status, false};
        const TrimRead read = readForTrim(file.size(), readerOf(file), mistakeRecordKeptLines);
        if (read.record.status != MistakeRecordStatus::Ok) return {read.record.status, false};
        if (!read.dropsLines) return {MistakeRecordStatus::Ok, false};
        if (!platform::replaceFileAtomically(path, withHeader(read.record.entries), platform::Links::Refuse))
            return {MistakeRecordStatus::CannotWrite, false};
        return {MistakeRecordStatus::Ok, true};
    } catch (const std::exception&) {
        return {MistakeRecordStatus::CannotWrite, false};
    }
}

MistakeRecordStatus recordingAfterTrim(const MistakeTrim& trim) {
    switch (trim.status) {
        case MistakeRecordStatus::Missing:
        case MistakeRecordStatus::CannotWrite: return MistakeRecordStatus::Ok;
        default: return trim.status;
    }
}

}  // namespace zarvik::trainer

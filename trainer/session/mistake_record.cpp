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

// Where the lines begin, after the header line; nothing when the first line is not the
// header. No bytes at all are a record not begun yet.
std::optional<std::uint64_t> bodyStart(std::uint64_t size, const ReadAt& readAt) {
    if (size == 0) return 0;
    std::string start(static_cast<std::size_t>(std::min<std::uint64_t>(size, mistakeRecordHeader.size() + 1)), '\0');
    if (!readAt(0, start)) return std::nullopt;
    if (start.compare(0, mistakeRecordHeader.size(), mistakeRecordHeader) != 0) return std::nullopt;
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

// Whether a trim to `kept` lines drops any: lines beyond those read, or more lines read than kept.
bool needsTrim(const MistakeRecord& record, std::size_t kept) {
    return record.olderLinesUnread || record.entries.size() + record.damagedLines > kept;
}

MistakeRecord readFile(const fs::path& path, std::size_t kept) {
    const platform::FileForReading file(path, platform::Links::Refuse);
    switch (file.status()) {
        case platform::FileReadStatus::Missing: return recordWith(MistakeRecordStatus::Missing);
        case platform::FileReadStatus::Failed: return recordWith(MistakeRecordStatus::CannotRead);
        case platform::FileReadStatus::Read: break;
    }
    MistakeRecord record = readNewest(
        file.size(), [&](std::uint64_t offset, std::span<char> into) { return file.readAt(offset, into); }, kept,
        mistakeRecordReadBytes);
    std::reverse(record.entries.begin(), record.entries.end());
    return record;
}

}  // namespace

MistakeRecord parseMistakeRecord(std::string_view bytes, std::size_t kept, std::size_t readBytes) {
    try {
        MistakeRecord record = readNewest(
            bytes.size(),
            [bytes](std::uint64_t offset, std::span<char> into) {
                if (offset > bytes.size() || into.size() > bytes.size() - offset) return false;
                std::memcpy(into.data(), bytes.data() + offset, into.size());
                return true;
            },
            kept, readBytes);
        std::reverse(record.entries.begin(), record.entries.end());
        return record;
    } catch (const std::exception&) {
        return recordWith(MistakeRecordStatus::CannotRead);
    }
}

MistakeRecord readMistakeRecord(const fs::path& path) {
    try {
        return readFile(path, mistakeRecordKeptLines);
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
            case platform::AppendResult::FirstLineDiffers: return MistakeRecordStatus::NotThisVersion;
            case platform::AppendResult::Failed: break;
        }
    } catch (const std::exception&) {
    }
    return MistakeRecordStatus::CannotWrite;
}

std::optional<std::string> keepNewestLines(std::string_view bytes, std::size_t kept) {
    const MistakeRecord record = parseMistakeRecord(bytes, kept);
    if (record.status != MistakeRecordStatus::Ok || !needsTrim(record, kept)) return std::nullopt;
    return withHeader(record.entries);
}

MistakeTrim trimMistakeRecord(const fs::path& path) {
    try {
        const MistakeRecord record = readFile(path, mistakeRecordKeptLines);
        if (record.status != MistakeRecordStatus::Ok) return {record.status, false};
        if (!needsTrim(record, mistakeRecordKeptLines)) return {MistakeRecordStatus::Ok, false};
        if (!platform::replaceFileAtomically(path, withHeader(record.entries), platform::Links::Refuse))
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

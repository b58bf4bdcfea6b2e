// The text of a profile file as bytes in memory: sections of key=value lines, looked up
// and changed line by line so that everything else is put back byte for byte.
#include "platform/profile_text.h"

#include <algorithm>
#include <cstring>

namespace zarvik::platform {

namespace {

// Editors that save UTF-8 may put this before the first section header.
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Narrows [begin, end) of the text to leave out blanks at both ends.
void skipBlanks(const char* text, std::size_t& begin, std::size_t& end) {
    while (begin < end && isBlank(text[begin])) ++begin;
    while (end > begin && isBlank(text[end - 1])) --end;
}

char asciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameName(const char* a, std::size_t size, std::string_view b) {
    if (size != b.size()) return false;
    if (size == 0 || std::memcmp(a, b.data(), size) == 0) return true;
    for (std::size_t i = 0; i < size; ++i) {
        if (asciiLower(a[i]) != asciiLower(b[i])) return false;
    }
    return true;
}

bool hasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

}  // namespace

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

ProfileText ProfileText::parse(std::string_view bytes) {
    ProfileText result;
    if (bytes.substr(0, byteOrderMark.size()) == byteOrderMark) {
        result.byteOrderMark_ = true;
        bytes.remove_prefix(byteOrderMark.size());
    }
    // Room for a save's keys to be added without the text moving.
    result.text_.reserve(bytes.size() + 256);
    result.text_.assign(bytes);
    // Room for every line at once; counted with memchr, as a loop over every byte is traced when fuzzing.
    std::size_t lineCount = 1;
    const char* const end = bytes.data() + bytes.size();
    for (const char* at = bytes.data(); at < end; ++at) {
        at = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)));
        if (at == nullptr) break;
        ++lineCount;
    }
    result.lines_.reserve(lineCount);
    result.sections_.reserve(8);
    result.indexFrom(0);
    return result;
}

void ProfileText::indexFrom(std::size_t first) {
    std::size_t start = 0;
    if (first < lines_.size()) {
        start = lines_[first].start;
    } else if (!lines_.empty()) {
        const Line& last = lines_.back();
        start = last.start + last.size + last.endingSize;
    }
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(std::min(first, lines_.size())), lines_.end());
    sections_.erase(std::lower_bound(sections_.begin(), sections_.end(), first), sections_.end());

    // Plain offsets into the text rather than views: this runs at every change, and the
    // fuzzer runs it millions of times under the sanitizers.
    const char* const text = text_.data();
    const std::size_t total = text_.size();
    while (start < total) {
        const void* found = std::memchr(text + start, '\n', total - start);
        const std::size_t newline = found != nullptr ? static_cast<std::size_t>(static_cast<const char*>(found) - text) : total;
        Line line;
        line.start = start;
        line.size = newline - start;
        line.endingSize = newline < total ? 1 : 0;
        if (line.size > 0 && text[start + line.size - 1] == '\r') {
            --line.size;  // alone, a last line cut between CR and LF
            ++line.endingSize;
        }
        std::size_t begin = start;
        std::size_t end = start + line.size;
        skipBlanks(text, begin, end);
        if (begin < end && text[begin] == '[') {
            std::size_t nameEnd = begin + 1;
            while (nameEnd < end && text[nameEnd] != ']') ++nameEnd;
            std::size_t nameBegin = begin + 1;
            skipBlanks(text, nameBegin, nameEnd);
            line.kind = Kind::Section;
            line.nameAt = nameBegin;
            line.nameSize = nameEnd - nameBegin;
            sections_.push_back(lines_.size());
        } else if (const void* equals = std::memchr(text + start, '=', line.size)) {
            const std::size_t at = static_cast<std::size_t>(static_cast<const char*>(equals) - text);
            std::size_t keyBegin = start;
            std::size_t keyEnd = at;
            skipBlanks(text, keyBegin, keyEnd);
            std::size_t valueBegin = at + 1;
            std::size_t valueEnd = start + line.size;
            skipBlanks(text, valueBegin, valueEnd);
            line.kind = Kind::Key;
            line.nameAt = keyBegin;
            line.nameSize = keyEnd - keyBegin;
            line.valueAt = valueBegin;
            line.valueSize = valueEnd - valueBegin;
        }
        lines_.push_back(line);
        start = newline + 1;
    }
}

bool ProfileText::endsWithLineFeed(const Line& line) const {
    return line.endingSize == 2 || (line.endingSize == 1 && text_[line.start + line.size] == '\n');
}

std::optional<std::size_t> ProfileText::findKey(std::string_view section, std::string_view key) const {
    for (std::size_t k = 0; k < sections_.size(); ++k) {
        if (!sameName(text_.data() + lines_[sections_[k]].nameAt, lines_[sections_[k]].nameSize, section)) continue;
        const std::size_t end = k + 1 < sections_.size() ? sections_[k + 1] : lines_.size();
        for (std::size_t i = sections_[k] + 1; i < end; ++i) {
            if (lines_[i].kind == Kind::Key && sameName(text_.data() + lines_[i].nameAt, lines_[i].nameSize, key)) return i;
        }
    }
    return std::nullopt;
}

std::optional<std::size_t> ProfileText::findSection(std::string_view section) const {
    for (const std::size_t line : sections_) {
        if (sameName(text_.data() + lines_[line].nameAt, lines_[line].nameSize, section)) return line;
    }
    return std::nullopt;
}

std::optional<std::string_view> ProfileText::value(std::string_view section, std::string_view key) const {
    const auto found = findKey(trimBlanks(section), trimBlanks(key));
    if (!found) return std::nullopt;
    const Line& line = lines_[*found];
    return std::string_view(text_).substr(line.valueAt, line.valueSize);
}

void ProfileText::set(std::string_view rawSection, std::string_view rawKey, std::string_view value) {
    const std::string_view section = trimBlanks(rawSection);
    const std::string_view key = trimBlanks(rawKey);

    if (const auto found = findKey(section, key)) {
        // The key as the line already spells it, then the new value; a line that already
        // reads so is left alone.
        const Line& line = lines_[*found];
        const std::size_t valueStart = line.nameAt + line.nameSize + 1;
        const std::string_view current = std::string_view(text_).substr(line.start, line.size);
        if (line.nameAt == line.start && current.size() == line.nameSize + 1 + value.size() &&
            text_[valueStart - 1] == '=' && current.substr(line.nameSize + 1) == value)
            return;
        std::string replacement;
        replacement.reserve(line.nameSize + 1 + value.size());
        replacement.append(nameOf(line)).append(1, '=').append(value);
        text_.replace(line.start, line.size, replacement);
        indexFrom(*found);
        return;
    }
    const std::string_view newline = (!lines_.empty() && lines_.front().endingSize == 2) ? "\r\n" : "\n";
    const auto header = findSection(section);
    std::size_t insertAt = lines_.size();
    std::string added;
    added.reserve(1 + section.size() + key.size() + value.size() + 8);
    std::size_t changedLine = insertAt;
    std::size_t offset = text_.size();
    if (header) {
        // After the section's last non-blank line, so blank lines stay before the next section.
        insertAt = *header + 1;
        for (std::size_t i = *header + 1; i < lines_.size() && lines_[i].kind != Kind::Section; ++i) {
            const Line& line = lines_[i];
            if (!trimBlanks(std::string_view(text_).substr(line.start, line.size)).empty()) insertAt = i + 1;
        }
        changedLine = insertAt;
    }
    if (insertAt < lines_.size()) {
        offset = lines_[insertAt].start;
    } else if (!lines_.empty() && !endsWithLineFeed(lines_.back())) {
        // A last line without its line feed gets one. One cut between CR and LF keeps its
        // CR, so a value that itself ends in CR still reads the same.
        added.append(lines_.back().endingSize == 1 ? std::string_view("\n") : newline);
        changedLine = lines_.size() - 1;
    }
    if (!header) added.append(1, '[').append(section).append(1, ']').append(newline);
    added.append(key).append(1, '=').append(value).append(newline);
    text_.insert(offset, added);
    indexFrom(changedLine);
}

std::string ProfileText::bytes() const {
    std::string all;
    all.reserve((byteOrderMark_ ? byteOrderMark.size() : 0) + text_.size());
    if (byteOrderMark_) all.append(byteOrderMark);
    return all.append(text_);
}

// Names are matched trimmed, as the file's own are; a line break or a delimiter in a
// name or value would add lines or keys nobody wrote.
bool isStorableEntry(std::string_view rawSection, std::string_view rawKey, std::string_view value) {
    const std::string_view section = trimBlanks(rawSection);
    const std::string_view key = trimBlanks(rawKey);
    if (hasLineBreak(section) || section.find(']') != std::string_view::npos) return false;
    if (hasLineBreak(key) || key.find('=') != std::string_view::npos || key.empty() || key.front() == '[') return false;
    return !hasLineBreak(value);
}

}  // namespace zarvik::platform

// The text of a profile file as bytes in memory: sections of key=value lines, looked up
// and changed line by line so that everything else is put back byte for byte.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zarvik::platform {

class ProfileText {
public:
    // Any bytes are accepted; lines that are neither a section header nor a key line are kept as they are.
    static ProfileText parse(std::string_view bytes);

    // The trimmed value of the first line holding the key in a section of that name;
    // names match case-insensitively and trimmed, duplicate sections are searched in order.
    // The view lasts until the next set.
    std::optional<std::string_view> value(std::string_view section, std::string_view key) const;

    // Sets the key, adding the section and the key where missing. The caller has checked
    // the entry with isStorableEntry.
    void set(std::string_view section, std::string_view key, std::string_view value);

    // The whole text again, with the byte-order mark it was read with.
    std::string bytes() const;

    bool hasByteOrderMark() const { return byteOrderMark_; }

private:
    enum class Kind : unsigned char { Other, Section, Key };

    // Where one line lies in the text, what it is, and where its name (the section's or
    // the key) and value lie, trimmed; worked out once per change of the text.
    struct Line {
        std::size_t start = 0, size = 0;  // without its line ending
        std::size_t endingSize = 0;       // 0 or 1 ("\n", or "\r" cut before its LF) or 2 ("\r\n")
        Kind kind = Kind::Other;
        std::size_t nameAt = 0, nameSize = 0;
        std::size_t valueAt = 0, valueSize = 0;
    };

    // Works out the lines from line `first` on, whose start has not moved, to the end.
    void indexFrom(std::size_t first);
    std::string_view nameOf(const Line& line) const { return std::string_view(text_).substr(line.nameAt, line.nameSize); }
    bool endsWithLineFeed(const Line& line) const;
    std::optional<std::size_t> findKey(std::string_view section, std::string_view key) const;
    std::optional<std::size_t> findSection(std::string_view section) const;

    bool byteOrderMark_ = false;
    std::string text_;  // everything after the byte-order mark
    std::vector<Line> lines_;
    std::vector<std::size_t> sections_;  // the section header lines, in order, so lookups pass over other sections
};

// Whether a section, key and value can be written without adding lines or keys nobody wrote.
bool isStorableEntry(std::string_view section, std::string_view key, std::string_view value);

// Blanks (spaces and tabs) taken off both ends, as names and values are compared and read.
std::string_view trimBlanks(std::string_view text);

}  // namespace zarvik::platform

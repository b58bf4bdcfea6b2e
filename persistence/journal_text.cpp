// The session journal's text: a versioned header, then one key a line in a fixed order.
#include "persistence/journal_text.h"

#include <charconv>

namespace zarvik {

namespace {

// Both directions use this line and parseJournal compares it whole, so a journal with any other
// wording or number is refused before its keys are read.
constexpr std::string_view header = "Zarvik session journal 1";
constexpr std::string_view hexDigits = "0123456789abcdef";

// Each word becomes eight lowercase digits, highest first and with leading zeros kept: 0x1A gives
// "0000001a". The fixed width lets parseRecordHex split the words without separators.
std::string recordHex(const StoredRecord& words) {
    std::string text;
    text.reserve(words.size() * 8);
    for (const std::uint32_t word : words) {
        for (int shift = 28; shift >= 0; shift -= 4) text.push_back(hexDigits[(word >> shift) & 0xF]);
    }
    return text;
}

std::optional<StoredRecord> parseRecordHex(std::string_view text) {
    // The exact length keeps i / 8 inside the array below and leaves no word half filled.
    if (text.size() != StoredRecord{}.size() * 8) return std::nullopt;
    StoredRecord words{};
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::size_t digit = hexDigits.find(text[i]);
        if (digit == std::string_view::npos) return std::nullopt;
        words[i / 8] = words[i / 8] << 4 | static_cast<std::uint32_t>(digit);
    }
    return words;
}

std::optional<std::uint32_t> parseNumber(std::string_view text) {
    std::uint32_t value = 0;
    // Ten digits are enough for 4294967295; from_chars reports a larger ten-digit number as out of
    // range, and accepts no sign or leading space.
    if (text.empty() || text.size() > 10) return std::nullopt;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end must be reached too, or "12x" would pass as 12.
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Reads "key=value\n" from the front of `text`.
std::optional<std::string_view> takeLine(std::string_view& text, std::string_view key) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end + 1);
    // The line must be longer than the key before line[key.size()] may be read. An empty value
    // passes here, and the caller's own checks refuse it.
    if (line.size() <= key.size() || line.substr(0, key.size()) != key || line[key.size()] != '=') return std::nullopt;
    return line.substr(key.size() + 1);
}

bool isOnePath(std::string_view path) {
    // A newline would split the value over two lines. The length 2 is given because a view built
    // from the bare literal would stop at its NUL and search for the newline alone.
    return !path.empty() && path.front() == '/' && path.find_first_of(std::string_view("\n\0", 2)) == std::string_view::npos;
}

}  // namespace

std::optional<std::string> journalText(const JournalEntry& entry) {
    if (!isOnePath(entry.folder) || !isOnePath(entry.profile)) return std::nullopt;
    std::string text(header);
    text += "\nFolder=" + entry.folder;
    text += "\nProfile=" + entry.profile;
    text += "\nMachine=" + std::to_string(entry.machine);
    text += "\nStartWealth=" + std::to_string(entry.startWealth);
    text += "\nWealth=" + std::to_string(entry.wealth);
    text += "\nStartRecord=" + (entry.hasRecord ? recordHex(entry.startRecord) : std::string("none"));
    text += "\nRecord=" + (entry.hasRecord ? recordHex(entry.record) : std::string("none"));
    text += "\n";
    // The same limit as the reader's, so a text that parseJournal would refuse for its size is
    // never handed out.
    if (text.size() > journalMostBytes) return std::nullopt;
    return text;
}

std::optional<JournalEntry> parseJournal(std::string_view text) {
    // substr shortens itself to what is there, so a text shorter than the header compares unequal
    // instead of throwing.
    if (text.size() > journalMostBytes || text.substr(0, header.size() + 1) != std::string(header) + "\n") return std::nullopt;
    text.remove_prefix(header.size() + 1);
    JournalEntry entry;
    // Each call takes one line off the front of the text, so these must stay in the order
    // journalText writes.
    const auto folder = takeLine(text, "Folder");
    const auto profile = takeLine(text, "Profile");
    const auto machine = takeLine(text, "Machine");
    const auto startWealth = takeLine(text, "StartWealth");
    const auto wealth = takeLine(text, "Wealth");
    const auto startRecord = takeLine(text, "StartRecord");
    const auto record = takeLine(text, "Record");
    // Text left after the last key also refuses the journal.
    if (!folder || !profile || !machine || !startWealth || !wealth || !startRecord || !record || !text.empty()) {
        return std::nullopt;
    }
    if (!isOnePath(*folder) || !isOnePath(*profile)) return std::nullopt;
    entry.folder = *folder;
    entry.profile = *profile;
    const auto machineNumber = parseNumber(*machine);
    const auto startWealthNumber = parseNumber(*startWealth);
    const auto wealthNumber = parseNumber(*wealth);
    if (!machineNumber || *machineNumber >= machineSlotCount || !startWealthNumber || !wealthNumber) return std::nullopt;
    entry.machine = *machineNumber;
    entry.startWealth = *startWealthNumber;
    entry.wealth = *wealthNumber;
    // Only both together mean no record. A single "none" goes on to parseRecordHex, which refuses
    // it by its length.
    if (*startRecord == "none" && *record == "none") return entry;
    const auto startWords = parseRecordHex(*startRecord);
    const auto words = parseRecordHex(*record);
    if (!startWords || !words) return std::nullopt;
    entry.hasRecord = true;
    entry.startRecord = *startWords;
    entry.record = *words;
    return entry;
}

}  // namespace zarvik

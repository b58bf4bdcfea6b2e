// Fuzzes the session journal's reader: any bytes as zarvik.journal; what is read must be in
// range, write back, and read back the same.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "persistence/journal_text.h"

namespace {

void check(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "journal_fuzzer: %s\n", what);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto entry = zarvik::parseJournal(input);
    if (!entry) return 0;
    check(input.size() <= zarvik::journalMostBytes, "a journal longer than any written was read");
    check(entry->machine < zarvik::machineSlotCount, "a machine beyond the slots was read");
    check(!entry->folder.empty() && entry->folder.front() == '/', "a folder that is not absolute was read");
    const auto text = zarvik::journalText(*entry);
    check(text.has_value(), "a journal read cannot be written");
    const auto again = zarvik::parseJournal(*text);
    check(again.has_value() && *again == *entry, "the journal written does not read back");
    check(zarvik::journalText(*again) == text, "the journal is not written one way");
    return 0;
}

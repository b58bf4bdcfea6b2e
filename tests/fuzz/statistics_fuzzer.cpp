// Fuzzes the machine records on a byte buffer standing in for ZARVIK.DAT: any bytes and
// any machine, then a load, a save, a load again and a reset.
#include <algorithm>
#include <array>
#include <cstring>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/machines.h"
#include "engine/program_state.h"
#include "persistence/statistics_file.h"

namespace {

using namespace zarvik;

void check(bool holds) {
    if (!holds) __builtin_trap();
}

std::uint8_t byteAt(std::span<const std::uint8_t> bytes, std::size_t at) { return at < bytes.size() ? bytes[at] : 0; }

std::uint32_t wordIn(std::span<const std::uint8_t> bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t b = 4; b-- > 0;) value = value << 8 | byteAt(bytes, at + b);
    return value;
}

constexpr std::array<std::uint8_t, std::size_t{resetSlotCount} * slotBytes> zeros{};

bool same(const std::uint8_t* a, const std::uint8_t* b, std::size_t count) {
    return count == 0 || std::memcmp(a, b, count) == 0;
}

// Whether `now` is `before` with `written` put at `offset`: lengthened with zeros where the
// write reached past the end, every other byte as it was. Compared with memcmp, as a loop
// over every byte here would be traced and cost more than the code under test.
bool holdsWrite(std::span<const std::uint8_t> now, std::span<const std::uint8_t> before, std::size_t offset,
                std::span<const std::uint8_t> written) {
    const std::size_t end = offset + written.size();
    if (now.size() != std::max(before.size(), end)) return false;
    const std::size_t kept = std::min(offset, before.size());
    return same(now.data(), before.data(), kept) && same(now.data() + kept, zeros.data(), offset - kept) &&
           same(now.data() + offset, written.data(), written.size()) &&
           (end >= before.size() || same(now.data() + end, before.data() + end, before.size() - end));
}

// Kept between runs so that the buffer, which a reset makes 128 KiB long, is not made anew each time.
std::vector<std::uint8_t> file;
std::vector<std::uint8_t> beforeReset;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    // The first byte names the machine as its index does, variations 6 and 7 included,
    // which only a hand-edited preferences file could select; the second picks the reset.
    const std::uint8_t machine = data[0];
    const std::uint8_t choice = data[1];
    const std::span<const std::uint8_t> original(data + 2, size - 2);
    file.assign(original.begin(), original.end());

    resetProgramState();
    TableState& table = state.table;
    table.progressive = (machine & 1) != 0 ? switchOn : 0;
    table.doubleUp = (machine & 2) != 0 ? switchOn : 0;
    table.variation = (machine >> 2) & 7;
    table.denomination = (machine >> 5) & 7;
    const std::size_t slot = std::size_t{machineIndex(table.progressive, table.doubleUp, table.variation,
                                                       table.denomination)} * slotBytes;
    check(slot == std::size_t{machine} * slotBytes);

    auto& words = state.record.words;
    for (std::uint32_t w = 0; w < recordWords; ++w) words[w] = 0xA5A5A5A5u ^ w;

    openStatisticsBuffer(file);
    loadMachineRecord();
    check(file.size() == original.size() && same(file.data(), original.data(), file.size()));
    for (std::uint32_t w = 0; w < persistedWords; ++w) check(words[w] == wordIn(original, slot + 4 * w));
    for (std::uint32_t w = persistedWords; w < recordWords; ++w) check(words[w] == (0xA5A5A5A5u ^ w));

    // Change every stored word, save, and the slot alone holds the new words, low byte first.
    for (std::uint32_t w = 0; w < persistedWords; ++w) words[w] = words[w] * 2654435761u + w;
    saveMachineRecord();
    std::array<std::uint8_t, slotBytes> slotWritten{};
    for (std::size_t i = 0; i < slotBytes; ++i) slotWritten[i] = static_cast<std::uint8_t>(words[i / 4] >> (8 * (i % 4)));
    check(holdsWrite(file, original, slot, slotWritten));
    const auto saved = words;
    std::fill_n(words.begin(), persistedWords, 0u);
    loadMachineRecord();
    check(words == saved);

    beforeReset.assign(file.begin(), file.end());
    if ((choice & 1) != 0) {
        resetMachineRecord();
        check(holdsWrite(file, beforeReset, slot, std::span(zeros).first(slotBytes)));
    } else {
        resetStatisticsFile();
        check(holdsWrite(file, beforeReset, 0, zeros));
    }
    for (std::uint32_t w = 0; w < persistedWords; ++w) check(words[w] == 0);
    loadMachineRecord();
    for (std::uint32_t w = 0; w < persistedWords; ++w) check(words[w] == 0);
    for (std::uint32_t w = persistedWords; w < recordWords; ++w) check(words[w] == saved[w]);
    closeStatisticsFile();
    return 0;
}

// Records of mistakes for the benchmarks: random but valid entries, as the game records them.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "engine/machines.h"
#include "trainer/session/mistake_line.h"
#include "trainer/session/mistake_record.h"

namespace zarvik::bench {

// A mistake of a deal of the variation's deck, a minute after the one before.
inline trainer::MistakeEntry sampleMistake(std::mt19937& random, std::size_t index) {
    trainer::MistakeEntry e;
    e.time = std::chrono::sys_days{std::chrono::year{2026} / 1 / 1} + std::chrono::minutes{index};
    e.variation = static_cast<std::uint32_t>(random() % variationCount);
    e.denomination = static_cast<std::uint32_t>(random() % denominationCount);
    e.coins = 1 + static_cast<std::uint32_t>(random() % maxCoins);
    e.meter = random() % 2 == 0 ? 0 : static_cast<std::uint32_t>(random() % 100000);
    std::vector<CardCode> deck(variations[e.variation].deckSize);
    std::iota(deck.begin(), deck.end(), CardCode{0});
    std::shuffle(deck.begin(), deck.end(), random);
    std::copy_n(deck.begin(), handSize, e.cards.begin());
    e.held = random() % strategy::holdCount;
    e.best = (e.held + 1 + random() % (strategy::holdCount - 1)) % strategy::holdCount;
    e.cost = std::uniform_real_distribution<double>(0.0, 3.0)(random);
    return e;
}

// The bytes of a record of that many lines, the same for the same number.
inline std::string sampleRecord(std::size_t lines) {
    std::mt19937 random(2026);
    std::string bytes = std::string(trainer::mistakeRecordHeader) + "\n";
    bytes.reserve(bytes.size() + lines * 110);
    for (std::size_t i = 0; i < lines; ++i) bytes += trainer::mistakeLine(sampleMistake(random, i)).value();
    return bytes;
}

}  // namespace zarvik::bench

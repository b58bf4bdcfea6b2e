// The practice drill's lasting progress, zarvik-practice.tsv beside the record of mistakes:
// how often each mistake was answered right, and the totals of every practice. Read as far
// as it is sound, written whole and atomically, and only once the player has practised.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

#include "trainer/session/mistake_line.h"

namespace zarvik::trainer {

inline constexpr std::string_view practiceProgressFileName = "zarvik-practice.tsv";  // in the game's folder
inline constexpr std::string_view practiceProgressHeader = "# zarvik practice 1";   // the first line, naming the version
// A mistake answered right this often is learnt: the drill asks it no more.
inline constexpr std::uint32_t rightAnswersToLearn = 2;
// The newest mistakes kept, by when they were made: as many as the record keeps.
inline constexpr std::size_t practiceProgressKeptMistakes = 10000;
// What a read takes at most: the kept mistakes' lines with room to spare. A longer file is
// read that far.
inline constexpr std::size_t practiceProgressReadBytes = 4 << 20;

struct PracticeScore {
    std::uint64_t asked = 0;
    std::uint64_t right = 0;
    double coinsLost = 0;  // shortfalls of the answers, in coins at their bets
    void add(bool isRight, double shortfall);
    friend bool operator==(const PracticeScore&, const PracticeScore&) = default;
};

using RightAnswers = std::unordered_map<MistakeKey, std::uint32_t, MistakeKeyHash>;

struct PracticeProgress {
    PracticeScore total;
    RightAnswers rightAnswers;  // only mistakes answered right at least once
    friend bool operator==(const PracticeProgress&, const PracticeProgress&) = default;
};

enum class PracticeProgressStatus {
    Ok,
    Missing,         // no progress kept yet
    NotThisVersion,  // the first line is not our header; the file is left alone
    CannotRead,      // also a link or anything but a regular file in its place
    CannotWrite,
};

struct PracticeProgressRead {
    PracticeProgressStatus status = PracticeProgressStatus::Missing;
    PracticeProgress progress;
    std::size_t damagedLines = 0;  // skipped; a read that stopped short counts what it left as one
};

// The progress held in a file's bytes. A missing header makes it NotThisVersion, unless
// there are no bytes at all. Of lines naming the same mistake the last counts.
PracticeProgressRead parsePracticeProgress(std::string_view bytes);

// The file's bytes: the header, the totals, then the newest kept mistakes, newest first.
std::string practiceProgressText(const PracticeProgress& progress);

PracticeProgressRead readPracticeProgress(const std::filesystem::path& path = practiceProgressFileName);

// Replaces the file atomically with the progress. A file of another version, one this user
// may not write, or a link in its place is left alone.
PracticeProgressStatus writePracticeProgress(const PracticeProgress& progress,
                                             const std::filesystem::path& path = practiceProgressFileName);

}  // namespace zarvik::trainer

// The machine records in the statistics file "ZARVIK.DAT": one 256-byte slot per machine.
#pragma once

#include <cstdint>
#include <vector>

namespace zarvik {

inline constexpr const char* statisticsFileName = "ZARVIK.DAT";
inline constexpr std::uint32_t slotBytes = 256;
inline constexpr std::uint32_t resetSlotCount = 512;

// All of these act on the current machine of zarvik::state.table and report nothing.
// Without the file, every machine's record is kept in memory for the run instead.

// Opens the existing file for reading and writing; never creates it.
void openStatisticsFile();
// Keeps the slots in `bytes` instead of the file, until closeStatisticsFile: loads read
// it and saves and resets write it exactly as they would the file, lengthening it the
// same way. The buffer must outlive that use.
void openStatisticsBuffer(std::vector<std::uint8_t>& bytes);
// Words 0..63 of the current record from the machine's slot; words 64..79 are left alone.
void loadMachineRecord();
// Words 0..63 of the current record into the machine's slot.
void saveMachineRecord();
// Clears words 0..63 of the record and every slot; does not reload.
void resetStatisticsFile();
// Clears words 0..63 of the record and saves it.
void resetMachineRecord();
void closeStatisticsFile();

}  // namespace zarvik

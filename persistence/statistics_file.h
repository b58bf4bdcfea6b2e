// The machine records in the statistics file "ZARVIK.DAT": one 256-byte slot per machine.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/machine_record.h"

namespace zarvik {

inline constexpr const char* statisticsFileName = "ZARVIK.DAT";
inline constexpr std::uint32_t slotBytes = 256;
inline constexpr std::uint32_t resetSlotCount = 512;
// Slots a machine index can name.
inline constexpr std::uint32_t machineSlotCount = 256;

// Words 0..63 of a machine's record as the store holds them.
using StoredRecord = std::array<std::uint32_t, persistedWords>;

// All of these act on the current machine of zarvik::state.table and report nothing.
// Without the file, every machine's record is kept in memory for the run instead.

// Opens the existing file for reading and writing; never creates it. A file this user may
// not write (see platform::mayWriteFile) is opened for reading: its records are read, and
// what the run saves is kept in memory for the run.
void openStatisticsFile();
// Keeps the slots in `bytes` instead of the file, until closeStatisticsFile: loads read
// it and saves and resets write it exactly as they would the file, lengthening it the
// same way. The buffer must outlive that use.
void openStatisticsBuffer(std::vector<std::uint8_t>& bytes);
// Words 0..63 of the current record from the machine's slot; words 64..79 are left alone.
void loadMachineRecord();
// Words 0..63 of the current record into the machine's slot; false when the file is there
// but did not take them (read-only, a full disk).
bool saveMachineRecord();
// Clears words 0..63 of the record and every slot; does not reload.
void resetStatisticsFile();
// Clears words 0..63 of the record and saves it.
void resetMachineRecord();
void closeStatisticsFile();

// The open file is read-only: this run's statistics cannot be saved.
bool statisticsFileIsReadOnly();
// The machine of zarvik::state.table, as its slot number.
std::uint32_t currentMachineIndex();
// A machine's slot as the file (or buffer) holds it now; nothing without one.
std::optional<StoredRecord> readStoredRecord(std::uint32_t machine);
// Writes a machine's slot; false when no writable file is open or the write fell short.
bool writeStoredRecord(std::uint32_t machine, const StoredRecord& words);

}  // namespace zarvik

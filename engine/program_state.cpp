// All program-wide play state in one place, so tests can reset it between cases.
#include "engine/program_state.h"

namespace zarvik {

ProgramState state;

void resetProgramState() { state = ProgramState{}; }

}  // namespace zarvik

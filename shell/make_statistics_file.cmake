# Makes an empty statistics file of 512 zero slots (131072 bytes) when none exists.
if(NOT EXISTS "${DAT}")
  execute_process(COMMAND head -c 131072 /dev/zero OUTPUT_FILE "${DAT}.tmp" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "could not write ${DAT}")
  endif()
  file(RENAME "${DAT}.tmp" "${DAT}")
endif()

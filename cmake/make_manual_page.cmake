# Writes a command's manual page, gzipped, from its own --help output.
# Usage: cmake -DHELP2MAN=... -DPROGRAM=... -DSUMMARY=... -DSECTION=... -DVERSION=... -DPAGE=<out.gz> -P make_manual_page.cmake
set(roff ${PAGE})
string(REGEX REPLACE "\\.gz$" "" roff "${roff}")
execute_process(
  COMMAND ${HELP2MAN} --no-info --section=${SECTION} --name=${SUMMARY}
          --version-string=${VERSION} --output=${roff} ${PROGRAM}
  RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "help2man could not make the manual page of ${PROGRAM}")
endif()
# Debian wants pages compressed at the highest level and without a time stamp.
execute_process(COMMAND gzip -9nf ${roff} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "gzip could not compress ${roff}")
endif()

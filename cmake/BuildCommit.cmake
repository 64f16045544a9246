# cmake -DSOURCE=DIR -DOUT=FILE [-DCOMMIT=TEXT] -P BuildCommit.cmake
# Writes OUT, the definition of eb::buildCommit(), with the commit SOURCE is checked out at; the
# file is rewritten only when that changes, so an unchanged tree rebuilds nothing. COMMIT, when
# given, wins (a build from a source archive without git).
if(NOT COMMIT)
  execute_process(COMMAND git -C "${SOURCE}" rev-parse --short=12 HEAD
    OUTPUT_VARIABLE COMMIT OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed ERROR_QUIET)
  if(failed)
    set(COMMIT "unknown")
  else()
    execute_process(COMMAND git -C "${SOURCE}" status --porcelain --untracked-files=no
      OUTPUT_VARIABLE changes ERROR_QUIET)
    if(changes)
      string(APPEND COMMIT "-dirty")
    endif()
  endif()
endif()
set(text "// Written by cmake/BuildCommit.cmake.\n#include \"app/BuildCommit.h\"\n\nnamespace eb {\n\nconst char* buildCommit() {\n  return \"${COMMIT}\";\n}\n\n}  // namespace eb\n")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUT}" "${text}")
endif()

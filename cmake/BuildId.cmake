# Run at every build (cmake -P): names the build in build_id.h for the version record's Comments,
# from the commit checked out and the payloads carried. The file changes only when the name does.
# In: SOURCE_DIR, OUTPUT, PAYLOADS (what the build carries).
set(commit "no git checkout")
find_package(Git QUIET)
if(GIT_FOUND)
  execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${SOURCE_DIR}" rev-parse --short=12 HEAD
    OUTPUT_VARIABLE head OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc ERROR_QUIET)
  if(rc EQUAL 0)
    execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${SOURCE_DIR}" status --porcelain --untracked-files=no
      OUTPUT_VARIABLE changes OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    set(commit "commit ${head}")
    if(changes)
      string(APPEND commit " with local changes")
    endif()
  endif()
endif()
set(content "#define QEV_BUILD_COMMENTS \"Build of ${commit}; payloads: ${PAYLOADS}\"\n")
file(CONFIGURE OUTPUT "${OUTPUT}" CONTENT "${content}")

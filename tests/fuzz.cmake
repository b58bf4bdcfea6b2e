# libFuzzer targets: one executable per tests/fuzz/*_fuzzer.cpp, built only with ZARVIK_FUZZ (clang).
if(ZARVIK_FUZZ)
  set(fuzz_sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)

  set(fuzz_libraries "")
  foreach(library zarvik_trainer zarvik_strategy zarvik_presentation zarvik_persistence zarvik_platform zarvik_engine)
    if(TARGET ${library})
      list(APPEND fuzz_libraries ${library})
      # The code under test needs coverage feedback and the sanitizers too, not only the
      # fuzzer's own file; consumers then need the sanitizer runtimes at link time.
      target_compile_options(${library} PRIVATE -fsanitize=fuzzer-no-link ${fuzz_sanitizers})
      target_link_options(${library} INTERFACE -fsanitize=address,undefined)
    endif()
  endforeach()

  # The profile parser's compares are loop bounds and single characters; traced, they cost
  # three times the parsing itself. Its dictionary (fuzz/profile.dict) gives the search
  # the tokens instead.
  set_source_files_properties(${CMAKE_SOURCE_DIR}/platform/profile_text.cpp TARGET_DIRECTORY zarvik_platform
                              PROPERTIES COMPILE_OPTIONS -fno-sanitize-coverage=trace-cmp)

  file(GLOB fuzzer_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/*_fuzzer.cpp)
  foreach(source ${fuzzer_sources})
    get_filename_component(name ${source} NAME_WE)
    add_executable(${name} ${source})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
    # The harness's own checks need no comparison tracing to guide the search, and its
    # loops over whole buffers would otherwise cost more than the code under test.
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer ${fuzz_sanitizers} -fno-sanitize-coverage=trace-cmp)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_libraries(${name} PRIVATE ${fuzz_libraries})
  endforeach()
endif()

# The scenario script and replay reader's fuzzer (included from fuzz/CMakeLists.txt). Run, from
# the build folder:
#   fuzz/script_fuzz -max_total_time=600 -rss_limit_mb=256 <scratch-corpus> ../fuzz/corpus/script
add_executable(script_fuzz
  script_fuzz.cpp script_checks.cpp script_checks.h
  ${PROJECT_SOURCE_DIR}/app/script_words.cpp
  ${PROJECT_SOURCE_DIR}/app/replay_text.cpp
  ${PROJECT_SOURCE_DIR}/platform/keys.cpp
)
target_include_directories(script_fuzz PRIVATE ${PROJECT_SOURCE_DIR})
target_compile_definitions(script_fuzz PRIVATE VEXHOLLOW_VERSION="${PROJECT_VERSION}")
target_compile_options(script_fuzz PRIVATE
  -fsanitize=fuzzer,${VEXHOLLOW_FUZZ_SANITIZERS} ${VEXHOLLOW_FUZZ_COMMON_FLAGS})
target_link_options(script_fuzz PRIVATE -fsanitize=fuzzer,${VEXHOLLOW_FUZZ_SANITIZERS})

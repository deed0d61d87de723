# -DPARLANCE_SANITIZE=ON builds every target with AddressSanitizer (leak checking included) and UBSan.
if(PARLANCE_SANITIZE)
  set(_san_flags -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_compile_options(${_san_flags})
  add_link_options(${_san_flags})
  # Every test runs through harness/sanitized_run.sh, which judges the reports: any error fails, and so does a leak
  # that tests/lsan.supp does not excuse (see tests/harness/leak_judge.awk).
  set(PARLANCE_SANITIZED_RUN ${CMAKE_SOURCE_DIR}/tests/harness/sanitized_run.sh ${CMAKE_BINARY_DIR}
      ${CMAKE_SOURCE_DIR}/tests/lsan.supp)
endif()

# -DPARLANCE_FUZZ=ON (clang only): every library is compiled with libFuzzer's coverage hooks, ASan and UBSan, so the
# fuzz targets see into the project's own code; the targets themselves link libFuzzer's main.
if(PARLANCE_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "PARLANCE_FUZZ needs clang: CXX=clang++ cmake -DPARLANCE_FUZZ=ON ...")
  endif()
  set(_fuzz_flags -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_compile_options(${_fuzz_flags} -gline-tables-only)
  add_link_options(-fsanitize=address,undefined)
endif()

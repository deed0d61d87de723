# -DPARLANCE_SANITIZE=ON builds every target with AddressSanitizer (leak checking included) and UBSan.
if(PARLANCE_SANITIZE)
  set(_san_flags -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_compile_options(${_san_flags})
  add_link_options(${_san_flags})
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

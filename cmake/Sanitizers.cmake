# -DPARLANCE_SANITIZE=ON builds every target with AddressSanitizer (leak checking included) and UBSan.
if(PARLANCE_SANITIZE)
  set(_san_flags -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_compile_options(${_san_flags})
  add_link_options(${_san_flags})
endif()

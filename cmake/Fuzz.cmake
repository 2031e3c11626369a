# libFuzzer builds (clang only): every library is built with coverage for the fuzzer and the
# sanitizers, and fuzz/ adds one target per stored text or data loader. Tests and benchmarks
# stay in the ordinary builds.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "NEONHOCKEY_FUZZ needs clang (-DCMAKE_CXX_COMPILER=clang++)")
endif()
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
  -fno-sanitize-recover=undefined)
add_link_options(-fsanitize=address,undefined)

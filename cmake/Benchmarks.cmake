find_package(benchmark REQUIRED)

# The benchmark library's header and the standard headers most benchmarks
# include are parsed once, by an otherwise empty object library, and every
# benchmark reuses them, as the test programs do theirs (cmake/Tests.cmake):
# each benchmark is a file of its own, and those headers were a third of
# what compiling one cost gcc (41 s of processor time for half of them, 26 s
# with the header). The header is compiled as the benchmarks are, or the
# compiler refuses it.
add_library(vp_bench_header OBJECT ${PROJECT_SOURCE_DIR}/cmake/bench_header.cpp)
target_link_libraries(vp_bench_header PRIVATE vp_options benchmark::benchmark)
target_precompile_headers(vp_bench_header PRIVATE <benchmark/benchmark.h> <algorithm> <cstdint> <cstdlib>
  <cstring> <memory> <string> <vector>)

file(GLOB VP_BENCH_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/bench/*_bench.cpp)
foreach(source ${VP_BENCH_SOURCES})
  get_filename_component(target ${source} NAME_WE)
  add_executable(${target} ${source})
  vp_link_everything(${target})
  target_link_libraries(${target} PRIVATE benchmark::benchmark benchmark::benchmark_main)
  target_precompile_headers(${target} REUSE_FROM vp_bench_header)
  # Benchmarks build their inputs with the tests' fixture makers.
  if(TARGET vp_test_support)
    target_link_libraries(${target} PRIVATE vp_test_support)
  endif()
endforeach()

# pixman stands beside our blitters in the blit benchmarks only; nothing of
# the engine links it.
pkg_check_modules(PIXMAN REQUIRED IMPORTED_TARGET pixman-1)
target_link_libraries(blit_bench PRIVATE PkgConfig::PIXMAN)
target_link_libraries(run_length_bench PRIVATE PkgConfig::PIXMAN)
target_link_libraries(effect_blits_bench PRIVATE PkgConfig::PIXMAN)
target_link_libraries(skin_border_bench PRIVATE PkgConfig::PIXMAN)

# The start-up benchmark preloads it into the game to time its first
# presented frame.
add_library(first_present_probe SHARED ${PROJECT_SOURCE_DIR}/bench/support/first_present_probe.cpp)
target_link_libraries(first_present_probe PRIVATE ${CMAKE_DL_LIBS})

# The demo benchmark plays the generated content, made in its process; the
# run-length benchmark draws the content's sprites, made the same way.
target_link_libraries(demo_bench PRIVATE vp_content_items)
target_link_libraries(run_length_bench PRIVATE vp_content_items)

# The cold-round benchmark plays the program through a script the tests
# keep among their fixtures.
target_compile_definitions(cold_round_bench PRIVATE VP_FIXTURE_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures")

# Benchmarks with Google Benchmark, built only when asked for.
if(NOT VARKO_BENCHMARKS)
    return()
endif()
find_package(benchmark REQUIRED)
file(GLOB varko_bench_sources CONFIGURE_DEPENDS bench/*.cpp)
add_executable(varko_bench ${varko_bench_sources})
target_link_libraries(varko_bench PRIVATE varko benchmark::benchmark_main)
varko_set_warnings(varko_bench)

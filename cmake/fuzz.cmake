# libFuzzer targets, one for every input the program reads from outside (fuzz/*.cpp), built
# only when asked for and only with clang++. Everything in such a build carries the fuzzer's
# coverage and AddressSanitizer and UndefinedBehaviorSanitizer, so a fault anywhere in the code
# an input reaches is caught, not only in the target's own file.
if(NOT VARKO_FUZZ)
    return()
endif()
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "The fuzz targets need clang++: configure with -DCMAKE_CXX_COMPILER=clang++")
endif()
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                    -fno-sanitize-recover=all)
add_link_options(-fsanitize=address,undefined)

# The targets drive the screens on the test console with its fake platform.
find_package(GTest REQUIRED)
add_library(varko_fuzz_support STATIC tests/support/test_console.cpp)
target_include_directories(varko_fuzz_support PUBLIC tests fuzz)
target_link_libraries(varko_fuzz_support PUBLIC varko GTest::gtest)
varko_set_warnings(varko_fuzz_support)

file(GLOB varko_fuzz_sources CONFIGURE_DEPENDS fuzz/*.cpp)
foreach(source IN LISTS varko_fuzz_sources)
    get_filename_component(name "${source}" NAME_WE)
    add_executable(fuzz_${name} "${source}")
    target_link_libraries(fuzz_${name} PRIVATE varko_fuzz_support)
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    varko_set_warnings(fuzz_${name})
endforeach()

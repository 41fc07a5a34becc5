# Unit and screen tests in one program; the end-to-end tests drive the real programs under a
# pseudo-terminal read through libvterm.
if(NOT VARKO_TESTS)
    return()
endif()
enable_testing()
find_package(GTest REQUIRED)
include(GoogleTest)

# In the sanitizer build the tests, and the programs they start, leave the terminal library's
# leaks out of LeakSanitizer's report.
set(varko_test_environment "")
if(VARKO_SANITIZE)
    set(varko_test_environment
        "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_SOURCE_DIR}/tests/sanitizers/lsan.supp:print_suppressions=0")
endif()

file(GLOB varko_support_sources CONFIGURE_DEPENDS tests/support/test_console.cpp)
add_library(varko_test_support STATIC ${varko_support_sources})
target_include_directories(varko_test_support PUBLIC tests)
target_link_libraries(varko_test_support PUBLIC varko GTest::gtest)
varko_set_warnings(varko_test_support)

file(GLOB varko_test_sources CONFIGURE_DEPENDS tests/unit/*.cpp tests/screens/*.cpp)
add_executable(varko_tests ${varko_test_sources})
target_link_libraries(varko_tests PRIVATE varko_test_support GTest::gtest_main)
varko_set_warnings(varko_tests)
gtest_discover_tests(varko_tests DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "${varko_test_environment}")

file(GLOB varko_e2e_sources CONFIGURE_DEPENDS tests/e2e/*.cpp)
if(varko_e2e_sources)
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(VTERM REQUIRED IMPORTED_TARGET vterm)
    file(GLOB varko_pty_sources CONFIGURE_DEPENDS tests/support/pty_*.cpp)
    # A plain ncurses loop the simulation's small runs are timed against in the terminal.
    add_executable(varko_ncurses_reference tests/support/ncurses_reference.cpp)
    target_include_directories(varko_ncurses_reference PRIVATE ${CURSES_INCLUDE_DIRS})
    target_link_libraries(varko_ncurses_reference PRIVATE ${CURSES_LIBRARIES})
    varko_set_warnings(varko_ncurses_reference)
    add_executable(varko_e2e ${varko_e2e_sources} ${varko_pty_sources})
    target_include_directories(varko_e2e PRIVATE tests)
    target_link_libraries(varko_e2e PRIVATE PkgConfig::VTERM util GTest::gtest_main)
    target_compile_definitions(varko_e2e PRIVATE
        VARKO_LVARKO="$<TARGET_FILE:lvarko>" VARKO_RVARKO="$<TARGET_FILE:rvarko>"
        VARKO_NCURSES_REFERENCE="$<TARGET_FILE:varko_ncurses_reference>"
        VARKO_VERSION="${PROJECT_VERSION}")
    add_dependencies(varko_e2e lvarko rvarko varko_ncurses_reference)
    varko_set_warnings(varko_e2e)
    gtest_discover_tests(varko_e2e DISCOVERY_TIMEOUT 60
        PROPERTIES TIMEOUT 120 ENVIRONMENT "${varko_test_environment}")
endif()

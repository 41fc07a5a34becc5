# Warnings for the project's own targets; errors when VARKO_WERROR is on (as in CI).
function(varko_set_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                                             -Wno-sign-conversion)
    # g++ 12 reports false overlaps for "text" + std::string at -O3 (its bug 105329).
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
        target_compile_options(${target} PRIVATE -Wno-restrict)
    endif()
    if(VARKO_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

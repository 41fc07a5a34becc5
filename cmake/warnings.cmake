# Warnings for the project's own targets; errors when VARKO_WERROR is on (as in CI).
function(varko_set_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                                             -Wno-sign-conversion)
    if(VARKO_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

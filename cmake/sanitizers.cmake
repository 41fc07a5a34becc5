# AddressSanitizer and UndefinedBehaviorSanitizer for every target, when asked for.
if(NOT VARKO_SANITIZE)
    return()
endif()
add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
# A container indexed past its end stops the run, even inside the room a vector keeps spare.
add_compile_definitions(_GLIBCXX_ASSERTIONS)
add_link_options(-fsanitize=address,undefined)

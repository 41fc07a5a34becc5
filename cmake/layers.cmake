# Every layer sees only its own headers and those of the layers it links: a folder in the build
# tree per target holds links to that target's source folders alone, and only that folder is
# on the include path, so an include that runs back up a layer fails to build.
function(varko_layer_includes target)
    set(folder "${CMAKE_BINARY_DIR}/include/${target}")
    file(MAKE_DIRECTORY "${folder}")
    foreach(name IN LISTS ARGN)
        if(NOT IS_SYMLINK "${folder}/${name}")
            file(CREATE_LINK "${CMAKE_SOURCE_DIR}/src/${name}" "${folder}/${name}" SYMBOLIC)
        endif()
    endforeach()
    target_include_directories(${target} PUBLIC "${folder}")
endfunction()

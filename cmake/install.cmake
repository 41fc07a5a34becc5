# Both programs go to bin/, the manual page (compressed, as Debian keeps them) to the games
# section, the README with the copyright and changelog files to share/doc/varko.
include(GNUInstallDirs)
install(TARGETS lvarko rvarko RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Compressed at configure time without a name or a time stamp, so the same page gives the same
# bytes; an edited page configures again.
set(varko_doc_build "${CMAKE_BINARY_DIR}/doc")
file(MAKE_DIRECTORY "${varko_doc_build}")
configure_file(doc/changelog.in "${varko_doc_build}/changelog" @ONLY)
foreach(varko_doc IN ITEMS "${CMAKE_SOURCE_DIR}/doc/lvarko.6" "${varko_doc_build}/changelog")
    get_filename_component(varko_doc_name "${varko_doc}" NAME)
    execute_process(COMMAND gzip -9 -n -c "${varko_doc}"
                    OUTPUT_FILE "${varko_doc_build}/${varko_doc_name}.gz"
                    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS doc/lvarko.6)

install(FILES "${varko_doc_build}/lvarko.6.gz" DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(CODE "file(CREATE_LINK lvarko.6.gz \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_MANDIR}/man6/rvarko.6.gz\" SYMBOLIC)")
install(FILES README.md doc/copyright "${varko_doc_build}/changelog.gz"
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

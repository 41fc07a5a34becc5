# Both programs go to bin/, the manual page to the games section.
include(GNUInstallDirs)
install(TARGETS lvarko rvarko RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES doc/lvarko.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(CODE "file(CREATE_LINK lvarko.6 \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_MANDIR}/man6/rvarko.6\" SYMBOLIC)")

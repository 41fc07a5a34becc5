# The Debian package (`cmake --build --preset release --target package`):
# varko_<version>_<arch>.deb with both programs, their manual pages, the README and the
# copyright and changelog files Debian asks for. The run-time dependencies come from the shared
# libraries the programs use (dpkg-shlibdeps); printing needs the spooler's `lp`.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME varko)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "Varko developers <dev@varko.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "lottery ticket manager for syndicate players")
# The summary above is the description's first line; CPack indents the rest.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Varko keeps the tickets of the groups a player plays in, checks them
against a draw, keeps a list of the draws and winning tickets, counts how
often each number was drawn, generates number sets, wheels and boxes, and
simulates draws, in a text terminal of 80 by 24 or larger.

Two programs come from one source: lvarko for Lotto 6/49 and rvarko for
Lottario 6/45. Varko is published under the MIT licence.")
set(CPACK_RESOURCE_FILE_LICENSE "${CMAKE_CURRENT_SOURCE_DIR}/LICENSE")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS cups-client)
# Directories the package shares with the system stay owned by the system.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)

# The Debian package, built by `make deb` with CPack's DEB generator:
# orb_<version>_<arch>.deb holding the stripped program, the manual page, the
# copyright file and the changelog (the documents gzipped as Debian keeps them),
# and depending on the packages of the libraries orb links at run time.

set(ORB_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/orb)

# The changelog's newest entry is the version being built: a new version in
# project() needs its entry first.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${CMAKE_SOURCE_DIR}/packaging/changelog ${CMAKE_SOURCE_DIR}/packaging/copyright)
file(STRINGS ${CMAKE_SOURCE_DIR}/packaging/changelog ORB_CHANGELOG_TOP LIMIT_COUNT 1)
if(NOT ORB_CHANGELOG_TOP MATCHES "^orb \\(([^)]*)\\) " OR
   NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "packaging/changelog begins '${ORB_CHANGELOG_TOP}': its newest entry "
                      "must be orb (${PROJECT_VERSION}), the version of project()")
endif()
# gzip -n: no name or time in the header, so the same text gives the same bytes.
execute_process(COMMAND gzip -9nc ${CMAKE_SOURCE_DIR}/packaging/changelog
                OUTPUT_FILE ${CMAKE_BINARY_DIR}/changelog.gz COMMAND_ERROR_IS_FATAL ANY)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${CMAKE_BINARY_DIR}/changelog.gz
        DESTINATION ${ORB_DOC_DIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orb)
set(CPACK_PACKAGE_VENDOR "The orb developers")
set(CPACK_PACKAGE_CONTACT "The orb developers <orb@example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# K checks the spelling with any Hunspell dictionary; en_US when the locale names none.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "hunspell-en-us | hunspell-dictionary")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "full-screen news editor for bulletin-board operators
orb adds a new dated, titled entry to the top of a board's news file, in
its plain and its ANSI colour version. The operator types a title and the
text in an 80x25 text-mode editor with word wrap, reviews it with
one-letter commands and saves it; every news file is backed up first, and
an abort puts the backups back. A second mode lists the entries of a news
file and deletes the ones picked. It runs in xterm-like terminals, tmux
and the Linux console.")
include(CPack)

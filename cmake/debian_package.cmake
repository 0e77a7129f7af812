# The Debian package (`cpack -G DEB` in a release build): both programs in
# /usr/bin, their manual pages, and under /usr/share/doc/talmark the README,
# the copyright file, the Debian changelog and the examples (configuration,
# example log, crontab, systemd units). Nothing is enabled on install: the
# units and the crontab are copied into place by the sysop, for the BBS's
# own user.

set(package_doc_dir share/doc/talmark)
install(FILES README.md DESTINATION ${package_doc_dir})
install(FILES examples/talmark.cfg examples/fenpost.log examples/talmark.crontab
              examples/talmark.service examples/talmark.timer
              examples/prunelog.service examples/prunelog.timer
        DESTINATION ${package_doc_dir}/examples)

# The address is the project's; a build for another archive sets its own.
# A build directory still holding the earlier default takes the new one.
if(TALMARK_PACKAGE_MAINTAINER STREQUAL "Talmark maintainers <talmark@localhost>")
  unset(TALMARK_PACKAGE_MAINTAINER CACHE)
endif()
set(TALMARK_PACKAGE_MAINTAINER "Talmark maintainers <maintainers@talmark.org>"
    CACHE STRING "Maintainer field of the Debian package, and signer of its changelog")
set(package_release 2)
set(package_version ${PROJECT_VERSION}-${package_release})

# The copyright file in Debian's machine-readable format, made from LICENSE:
# its copyright line and its terms, as the paragraph of a standalone licence
# (every line indented, an empty line written as " .").
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license_text)
if(NOT license_text MATCHES "\nCopyright \\(c\\) ([^\n]+)\n\n(.+)$")
  message(FATAL_ERROR "LICENSE has no line \"Copyright (c) ...\" followed by the terms")
endif()
set(license_copyright ${CMAKE_MATCH_1})
string(STRIP "${CMAKE_MATCH_2}" license_terms)
string(REGEX REPLACE "\n\n" "\n.\n" license_terms "${license_terms}")
string(REPLACE "\n" "\n " license_terms " ${license_terms}")
configure_file(cmake/copyright.in ${PROJECT_BINARY_DIR}/debian/copyright @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/debian/copyright DESTINATION ${package_doc_dir})

# The changelog's newest entry is this version: a new version needs an entry
# of its own. It is installed gzip'd without a time stamp, as Debian keeps it.
file(STRINGS cmake/changelog.Debian changelog_head LIMIT_COUNT 1)
if(NOT changelog_head MATCHES "^talmark \\(${package_version}\\) ")
  message(FATAL_ERROR "cmake/changelog.Debian: the newest entry is not ${package_version}: ${changelog_head}")
endif()
set(changelog ${PROJECT_BINARY_DIR}/debian/changelog.Debian)
configure_file(cmake/changelog.Debian ${changelog} @ONLY)
add_custom_command(OUTPUT ${changelog}.gz
  COMMAND gzip -9 -n -k -f ${changelog}
  DEPENDS ${changelog} VERBATIM)
add_custom_target(debian_changelog ALL DEPENDS ${changelog}.gz)
install(FILES ${changelog}.gz DESTINATION ${package_doc_dir})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME talmark)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "mail statistics bulletins and log pruning for a BBS")
set(CPACK_PACKAGE_DESCRIPTION
    "Two console programs that a bulletin-board sysop runs beside the network mail
program, from cron or a systemd timer. talmark reads the mail program's export
and import logs and rewrites the bulletins callers see: per-conference message
counts for today and for the month and the last mail transfer; at a month
change it archives the log and the bulletins with zip. prunelog folds every
message table of the log older than today into two summary tables.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${package_release})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TALMARK_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION comm)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# talmark archives the month with zip at every month change.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "zip, unzip")
# The shipped crontab runs both programs; the systemd timers are the
# alternative to it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "cron | cron-daemon")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)

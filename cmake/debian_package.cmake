# The Debian package (`cpack -G DEB` in a release build): both programs in
# /usr/bin, their manual pages, and under /usr/share/doc/talmark the README
# and the examples (configuration, crontab, systemd units). Nothing is
# enabled on install: the units and the crontab are copied into place by the
# sysop, for the BBS's own user.

set(package_doc_dir share/doc/talmark)
install(FILES README.md DESTINATION ${package_doc_dir})
install(FILES examples/talmark.cfg examples/talmark.crontab
              examples/talmark.service examples/talmark.timer
              examples/prunelog.service examples/prunelog.timer
        DESTINATION ${package_doc_dir}/examples)

set(TALMARK_PACKAGE_MAINTAINER "Talmark maintainers <talmark@localhost>"
    CACHE STRING "Maintainer field of the Debian package")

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
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TALMARK_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION comm)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# talmark archives the month with zip at every month change.
set(CPACK_DEBIAN_PACKAGE_DEPENDS zip)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)

# SPDX-License-Identifier: GPL-3.0-or-later
# The system-wide install, as the Debian package lays it out (scripts/package.sh runs cpack on a
# Release build): the programs in /usr/bin, the menu entry and the icon where desktops look for
# them, the sample roster in /usr/share/quarnel, and the font aliases for every user in
# /etc/fonts/conf.d (a link to the file in /usr/share, as Debian's font packages do, so that
# removing the package removes them). Exams are kept in each user's ~/Quarnel, not here.
include(GNUInstallDirs)
set(QUARNEL_DESKTOP_EXEC quarnel)
set(QUARNEL_DESKTOP_ICON quarnel)
configure_file(packaging/org.quarnel.Quarnel.desktop.in org.quarnel.Quarnel.desktop @ONLY)
install(TARGETS quarnel quarnel-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/org.quarnel.Quarnel.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/quarnel.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
install(FILES samples/示例名册.xls DESTINATION ${CMAKE_INSTALL_DATADIR}/quarnel)

set(quarnel_font_aliases 60-quarnel-cjk-metrics.conf)
install(FILES packaging/${quarnel_font_aliases}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/fontconfig/conf.avail)
file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/fontconfig-link)
file(CREATE_LINK ${CMAKE_INSTALL_FULL_DATADIR}/fontconfig/conf.avail/${quarnel_font_aliases}
     ${CMAKE_CURRENT_BINARY_DIR}/fontconfig-link/${quarnel_font_aliases} SYMBOLIC)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/fontconfig-link/${quarnel_font_aliases}
        DESTINATION /etc/fonts/conf.d)

# What Debian wants of every package: the copyright, the changelog and the manual pages, the last
# two compressed without a time stamp, so that every build packs the same bytes.
function(quarnel_install_compressed source destination)
    get_filename_component(name ${source} NAME)
    execute_process(COMMAND gzip -9nc ${CMAKE_CURRENT_SOURCE_DIR}/${source}
                    OUTPUT_FILE ${CMAKE_CURRENT_BINARY_DIR}/compressed/${name}.gz
                    COMMAND_ERROR_IS_FATAL ANY)
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/compressed/${name}.gz DESTINATION ${destination})
endfunction()
file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/compressed)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS packaging/debian/changelog
             packaging/man/quarnel.1 packaging/man/quarnel-cli.1)
install(FILES packaging/debian/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quarnel)
quarnel_install_compressed(packaging/debian/changelog ${CMAKE_INSTALL_DATADIR}/doc/quarnel)
quarnel_install_compressed(packaging/man/quarnel.1 ${CMAKE_INSTALL_MANDIR}/man1)
quarnel_install_compressed(packaging/man/quarnel-cli.1 ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quarnel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "exam room planner for a school's examination office")
set(CPACK_PACKAGE_DESCRIPTION
    "Quarnel imports a student roster from a workbook (.xls, .xlsx or .ods),\n"
    "splits the classes into numbered exam rooms, records each room's location\n"
    "and invigilators and writes the roster and the seat and door labels as .xls\n"
    "workbooks. It has a window and a command-line program, quarnel-cli, over the\n"
    "same exams. Its texts are Chinese.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Quarnel developers <quarnel@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries' packages from the programs' links; besides them the font the aliases name and
# Qt's Chinese translations, which the window loads for the dialogs' own texts.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "libreoffice-calc | gnumeric")
include(CPack)

# SPDX-License-Identifier: GPL-3.0-or-later
# The install prefix is the program folder: the program, quarnel-cli, the icon and the menu entry,
# beside which jilu.ini and the exam workspaces are kept. The menu entry also goes where the
# desktop looks.
set(QUARNEL_MENU_DIR "$ENV{HOME}/.local/share/applications" CACHE PATH
    "Folder of the user's desktop menu entries")
set(QUARNEL_DESKTOP_EXEC "\"${CMAKE_INSTALL_PREFIX}/quarnel\"")
set(QUARNEL_DESKTOP_ICON "${CMAKE_INSTALL_PREFIX}/quarnel.png")
configure_file(packaging/org.quarnel.Quarnel.desktop.in org.quarnel.Quarnel.desktop @ONLY)
install(TARGETS quarnel quarnel-cli RUNTIME DESTINATION .)
install(FILES packaging/quarnel.png ${CMAKE_CURRENT_BINARY_DIR}/org.quarnel.Quarnel.desktop
        DESTINATION .)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/org.quarnel.Quarnel.desktop
        DESTINATION ${QUARNEL_MENU_DIR})
# Fonts of the widths the workbooks are laid out for, standing in for 宋体 and 黑体, so that the
# spreadsheet program prints the sheets as they were made (packaging/60-quarnel-cjk-metrics.conf).
if(DEFINED ENV{XDG_CONFIG_HOME})
    set(quarnel_config_home "$ENV{XDG_CONFIG_HOME}")
else()
    set(quarnel_config_home "$ENV{HOME}/.config")
endif()
set(QUARNEL_FONTCONFIG_DIR "${quarnel_config_home}/fontconfig/conf.d" CACHE PATH
    "Folder of fontconfig settings that takes the font aliases")
install(FILES packaging/60-quarnel-cjk-metrics.conf DESTINATION ${QUARNEL_FONTCONFIG_DIR})

# What `cmake --install` puts under its prefix: the two programs, the
# interface catalogues, the desktop entry, the icon in the hicolor theme,
# AppStream metainfo, manual pages, bash completion and the package's
# documents; and the Debian package that CPack builds from the same tree.
# Included from the top-level list, so the generated files it makes can feed
# the window library's resources.

include(GNUInstallDirs)

set(GHS_DIST_SOURCE ${CMAKE_SOURCE_DIR}/dist)
set(GHS_DIST_OUTPUT ${CMAKE_BINARY_DIR}/dist)
set(GHS_DATA_DIR ${CMAKE_INSTALL_DATADIR}/ghstrings)
set(GHS_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/ghstrings)
set(GHS_RELEASE_DATE 2026-12-17)
set(GHS_RELEASE_DATE_RFC2822 "Thu, 17 Dec 2026 12:00:00 +0000")
set(GHS_MAINTAINER "Grimhollow fans <ghstrings@example.org>")

# The installed editor finds its data folder from its own folder, so a prefix
# that is moved as a whole keeps working.
file(RELATIVE_PATH GHS_DATA_FROM_BINARY ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/ghstrings)

# ---------------------------------------------------------------- icon
# The hicolor sizes are drawn from the SVG at build time; the window's own
# icon is made of the same drawings, so there is one design.
set(GHS_ICON_SIZES 16 24 32 48 64 128 256)
set(GHS_ICON_SVG ${GHS_DIST_SOURCE}/ghstrings.svg)
set(GHS_ICON_PNGS)
if(TARGET ghui)
  find_program(GHS_RSVG_CONVERT rsvg-convert)
  foreach(size ${GHS_ICON_SIZES})
    set(png ${GHS_DIST_OUTPUT}/icons/${size}.png)
    if(GHS_RSVG_CONVERT)
      set(draw ${GHS_RSVG_CONVERT} --width=${size} --height=${size} --output=${png} ${GHS_ICON_SVG})
    else()
      set(draw ${CMAKE_COMMAND} -E echo "rsvg-convert (Debian package librsvg2-bin) draws the icons" COMMAND
          ${CMAKE_COMMAND} -E false)
    endif()
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${GHS_DIST_OUTPUT}/icons
      COMMAND ${draw}
      DEPENDS ${GHS_ICON_SVG}
      COMMENT "Drawing the ${size} px icon" VERBATIM)
    list(APPEND GHS_ICON_PNGS ${png})
  endforeach()
  qt_add_resources(ghui ghs_application_icon PREFIX /icons BASE ${GHS_DIST_OUTPUT}/icons FILES ${GHS_ICON_PNGS})
  target_compile_definitions(ghui PRIVATE GHS_DATA_FROM_BINARY="${GHS_DATA_FROM_BINARY}")
endif()

# ---------------------------------------------------------------- texts
configure_file(${GHS_DIST_SOURCE}/ghstrings.desktop.in ${GHS_DIST_OUTPUT}/${GHS_APP_ID}.desktop @ONLY)
configure_file(${GHS_DIST_SOURCE}/ghstrings.metainfo.xml.in ${GHS_DIST_OUTPUT}/${GHS_APP_ID}.metainfo.xml @ONLY)
configure_file(${GHS_DIST_SOURCE}/changelog.in ${GHS_DIST_OUTPUT}/changelog @ONLY)

# Manual pages and the changelog are shipped compressed, as Debian wants
# them; gzip -n leaves out the time stamp so a rebuild gives the same bytes.
set(GHS_COMPRESSED)
foreach(page ghstrings.1 ghstrings-cli.1)
  configure_file(${GHS_DIST_SOURCE}/${page}.in ${GHS_DIST_OUTPUT}/man/${page} @ONLY)
endforeach()
foreach(plain man/ghstrings.1 man/ghstrings-cli.1 changelog)
  add_custom_command(OUTPUT ${GHS_DIST_OUTPUT}/${plain}.gz
    COMMAND gzip -9 -n -k -f ${GHS_DIST_OUTPUT}/${plain}
    DEPENDS ${GHS_DIST_OUTPUT}/${plain}
    VERBATIM)
  list(APPEND GHS_COMPRESSED ${GHS_DIST_OUTPUT}/${plain}.gz)
endforeach()

add_custom_target(ghs_dist_files ALL DEPENDS ${GHS_ICON_PNGS} ${GHS_COMPRESSED})

# bash-completion loads a command's completion on first use from the folder
# its pkg-config file names; it is taken relative to bash-completion's own
# prefix so it lands under ours.
set(GHS_COMPLETIONS_DIR ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
find_package(PkgConfig QUIET)
if(PKG_CONFIG_FOUND)
  pkg_check_modules(GHS_BASH_COMPLETION QUIET bash-completion)
  if(GHS_BASH_COMPLETION_FOUND)
    pkg_get_variable(completions bash-completion completionsdir)
    pkg_get_variable(completions_prefix bash-completion prefix)
    string(FIND "${completions}" "${completions_prefix}/" at)
    if(at EQUAL 0)
      string(LENGTH "${completions_prefix}/" skip)
      string(SUBSTRING "${completions}" ${skip} -1 GHS_COMPLETIONS_DIR)
    endif()
  endif()
endif()

# ---------------------------------------------------------------- install
foreach(program ghstrings ghstrings-cli)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()

install(FILES ${GHS_DIST_OUTPUT}/man/ghstrings-cli.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${GHS_DIST_SOURCE}/ghstrings-cli.bash DESTINATION ${GHS_COMPLETIONS_DIR} RENAME ghstrings-cli)
install(FILES ${GHS_DIST_SOURCE}/copyright ${GHS_DIST_OUTPUT}/changelog.gz DESTINATION ${GHS_DOC_DIR})

if(TARGET ghstrings)
  install(FILES ${GHS_CATALOGUES} DESTINATION ${GHS_DATA_DIR}/languages)
  install(FILES ${GHS_DIST_OUTPUT}/man/ghstrings.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${GHS_DIST_OUTPUT}/${GHS_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${GHS_DIST_OUTPUT}/${GHS_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  set(hicolor ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
  install(FILES ${GHS_ICON_SVG} DESTINATION ${hicolor}/scalable/apps RENAME ${GHS_APP_ID}.svg)
  foreach(size ${GHS_ICON_SIZES})
    install(FILES ${GHS_DIST_OUTPUT}/icons/${size}.png DESTINATION ${hicolor}/${size}x${size}/apps
            RENAME ${GHS_APP_ID}.png)
  endforeach()
endif()

# ---------------------------------------------------------------- Debian package
# `cpack -G DEB` in the build folder. Section "editors": the package is an
# editor of files (and a converter of them) for translators and level
# authors, not a game to play.
set(CPACK_PACKAGE_NAME ghstrings)
set(CPACK_PACKAGE_VENDOR "Grimhollow fans")
set(CPACK_PACKAGE_CONTACT "${GHS_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor and converter for the string tables of Grimhollow")
# Wrapped by hand: CPack copies the lines into the control file as they are.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Grimhollow String Editor views and edits the string tables of the game\n"
  "Grimhollow: every string of a game strings file as one numbered row, with\n"
  "find, replace, insert, delete and reorder.\n"
  "\n"
  "Translators export gettext templates from it and read their catalogues\n"
  "back; level authors take the message texts of level scripts into a new\n"
  "table. The game's own glyph sets for Russian, Korean and the Central\n"
  "European languages are read and written as ordinary text.\n"
  "\n"
  "The package also holds ghstrings-cli, which does the same conversions\n"
  "without a window, for build scripts.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${GHS_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own texts (buttons of its dialogs) in the interface's language, and
# the Hunspell dictionaries Debian ships for the game's languages.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, hunspell-en-us, hunspell-fr, hunspell-de-de, hunspell-it, hunspell-es, hunspell-nl, hunspell-sv, hunspell-pl, hunspell-cs, hunspell-ru, hunspell-ko")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS gettext)
include(CPack)

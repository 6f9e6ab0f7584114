# Installing the game as a Linux program (cmake --install BUILD --prefix DIR) and its Debian package
# (cpack -G DEB in the build folder). The tree, below the prefix:
#   bin/poppet                            (games/poppet in the Debian package)
#   share/poppet/content/                 the built content (the game looks there from bin/); the fonts'
#                                         licence travels beside them in Fonts/CREDITS.md
#   share/applications/<id>.desktop
#   share/metainfo/<id>.metainfo.xml      AppStream
#   share/icons/hicolor/<N>x<N>/apps/<id>.png and scalable/apps/<id>.svg
#   share/man/man6/poppet.6.gz            made from the text of --help
#   share/doc/poppet/                     copyright, changelog, README, examples/tour.txt
# scripts/package-check builds the release tree, installs it, checks it, starts it and builds the package.

include(GNUInstallDirs)

# The desktop id: the reverse-domain name the desktop, AppStream and the icon theme know the game by. The
# same as the App's identifier (AppConfig::identifier).
set(POPPET_APP_ID com.poppet.dressup)
set(POPPET_RELEASE_DATE 2027-01-03 CACHE STRING "Date of this release (the AppStream release entry), YYYY-MM-DD")
set(POPPET_ICON_SIZES 16 24 32 48 64 128 256 512)
set(_pkg ${CMAKE_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${_pkg})

configure_file(${PROJECT_SOURCE_DIR}/packaging/poppet.desktop.in ${_pkg}/${POPPET_APP_ID}.desktop @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/poppet.metainfo.xml.in ${_pkg}/${POPPET_APP_ID}.metainfo.xml @ONLY)

# Debian wants the copyright beside the docs: the game's notice, then the credits of what it ships.
file(READ ${PROJECT_SOURCE_DIR}/content/CREDITS.md _credits)
file(WRITE ${_pkg}/copyright.new
  "Poppet ${PROJECT_VERSION}\n\nCopyright the Poppet team. The game, its artwork, catalogue and music are the\n"
  "team's own work. The works of others it ships, and their licences, follow.\n\n${_credits}")
configure_file(${_pkg}/copyright.new ${_pkg}/copyright COPYONLY)

# The man page: help2man turns the text of --help (and --version) into it, with the name, description
# and examples from packaging/poppet.h2m; Debian wants it compressed, without a time stamp.
find_program(HELP2MAN help2man)
find_program(GZIP gzip REQUIRED)
if(HELP2MAN)
  set(_man ${_pkg}/poppet.6)
  set(_run_game ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0)
  add_custom_command(OUTPUT ${_man}.gz
    COMMAND ${_run_game} ${HELP2MAN} --section 6 --no-info --no-discard-stderr
            --include ${PROJECT_SOURCE_DIR}/packaging/poppet.h2m --output ${_man} $<TARGET_FILE:poppet>
    COMMAND ${GZIP} -9nf ${_man}
    DEPENDS poppet ${PROJECT_SOURCE_DIR}/packaging/poppet.h2m
    COMMENT "Writing the man page poppet.6 from --help"
    VERBATIM)
  add_custom_target(poppet_manpage ALL DEPENDS ${_man}.gz)
  install(FILES ${_man}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
else()
  message(WARNING "help2man not found (Debian package help2man): no man page is built or installed")
endif()

# The Debian changelog of a native package: one entry for this version.
file(WRITE ${_pkg}/changelog.new
  "poppet (${PROJECT_VERSION}) unstable; urgency=medium\n\n  * Release ${PROJECT_VERSION}.\n\n"
  " -- Poppet team <team@poppet.example.org>  Sun, 03 Jan 2027 12:00:00 +0000\n")
configure_file(${_pkg}/changelog.new ${_pkg}/changelog COPYONLY)
add_custom_command(OUTPUT ${_pkg}/changelog.gz
  COMMAND ${GZIP} -9nkf ${_pkg}/changelog
  DEPENDS ${_pkg}/changelog
  VERBATIM)

set(_icons ${_pkg}/icons)
if(TARGET poppet_pack)
  set(_size_args "")
  foreach(size IN LISTS POPPET_ICON_SIZES)
    list(APPEND _size_args --size ${size})
  endforeach()
  set(_tool_env "")
  if(POPPET_SANITIZE)
    set(_tool_env ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0)   # fontconfig's caches, see tools/
  endif()
  add_custom_command(OUTPUT ${_icons}/stamp
    COMMAND ${_tool_env} $<TARGET_FILE:poppet_pack> icon --svg ${PROJECT_SOURCE_DIR}/content/ui/app_icon.svg
            --out ${_icons} --name ${POPPET_APP_ID} ${_size_args}
    COMMAND ${CMAKE_COMMAND} -E touch ${_icons}/stamp
    DEPENDS poppet_pack ${PROJECT_SOURCE_DIR}/content/ui/app_icon.svg
    COMMENT "Drawing the desktop icons"
    VERBATIM)
  add_custom_target(poppet_icons ALL DEPENDS ${_icons}/stamp ${_pkg}/changelog.gz)
  install(DIRECTORY ${_icons}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor PATTERN stamp EXCLUDE)
else()
  add_custom_target(poppet_icons ALL DEPENDS ${_pkg}/changelog.gz)
endif()

set(_docdir ${CMAKE_INSTALL_DATADIR}/doc/poppet)   # the package's name, not the project's
# Debian keeps games in /usr/games (scripts/package-check builds the package with "games"); the game finds
# its content from either, as <folder>/../share/poppet/content.
set(POPPET_INSTALL_BINDIR ${CMAKE_INSTALL_BINDIR} CACHE STRING "Where the poppet program is installed, below the prefix")
install(TARGETS poppet RUNTIME DESTINATION ${POPPET_INSTALL_BINDIR})
# The translations below it are installed by poppet_translations (cmake/PoppetTranslations.cmake).
install(DIRECTORY ${POPPET_CONTENT_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/poppet/content PATTERN locale EXCLUDE)
install(FILES ${_pkg}/${POPPET_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_pkg}/${POPPET_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/content/ui/app_icon.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${POPPET_APP_ID}.svg)
install(FILES ${_pkg}/copyright ${_pkg}/changelog.gz ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${_docdir})
install(FILES ${PROJECT_SOURCE_DIR}/examples/tour.txt DESTINATION ${_docdir}/examples)

# ---- the Debian package ------------------------------------------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME poppet)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Poppet team")
set(CPACK_PACKAGE_CONTACT "Poppet team <team@poppet.example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "dress-up game: make dolls, dress them and show them off")
# The extended description under the summary line (CPack indents each line).
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Poppet is a dress-up game in a phone-shaped window. Make a doll, dress her\n"
  "from a catalogue of layered items, recolour them and save her; place your\n"
  "dolls on the showroom stage in front of a background and take pictures.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The runtime libraries' packages (SDL2 and its image, ttf and mixer libraries, SQLite, fmt, the C++
# runtime) as dpkg-shlibdeps reads them off the binary. The fonts are shipped in the content folder.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The faces that draw names in other scripts and emoji, read from their system paths (engine/render/
# FontFallback.cpp). Recommended, not required: without them the game refuses those characters at typing.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-core, fonts-droid-fallback, fonts-symbola")
# Stripped binaries, their debug information in the poppet-dbgsym package beside it: CPack splits it off
# the unstripped install (so no CPACK_STRIP_FILES, which would leave it nothing to split).
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
include(CPack)

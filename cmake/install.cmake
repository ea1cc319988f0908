# Installing and packaging the game. `cmake --install build --prefix P` puts the program in
# P/games for a system prefix (/usr or /usr/local, as Debian and the FHS keep games) and in
# P/bin for any other, its content in P/share/minigolf, and the desktop entry, icons, man page,
# licence and changelog where desktops, man and distributions look for them; `cpack -G DEB` in
# the build folder makes a .deb of the same, and debian/ builds that package from source.
# Only the game has install rules: the tests, benchmarks and tools stay in the build folder.
include(GNUInstallDirs)

# One name for the game across the desktop entry, the software-centre data and the icons.
set(MG_APP_ID org.example.minigolf)
set(MINIGOLF_HOMEPAGE "https://minigolf.example.org" CACHE STRING
  "The game's web site; software centres fetch the screenshots from docs/screenshots under it")
# The version is the Debian changelog's latest entry, so the package and the build agree.
file(STRINGS ${CMAKE_SOURCE_DIR}/debian/changelog mg_changelog_top LIMIT_COUNT 1)
string(REGEX REPLACE "^minigolf \\(([^)]+)\\).*" "\\1" MG_VERSION "${mg_changelog_top}")

set(MG_CONTENT_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/minigolf)
# The program looks for its content relative to itself, so an install that is moved still plays.
# games/ and bin/ sit at the same depth, so one relative path serves both.
file(RELATIVE_PATH mg_content_from_bin ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/minigolf)
target_compile_definitions(mg_app PRIVATE MG_CONTENT_FROM_BIN="${mg_content_from_bin}")
file(RELATIVE_PATH mg_locale_from_bin ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LOCALEDIR})
target_compile_definitions(mg_app PRIVATE MG_LOCALE_FROM_BIN="${mg_locale_from_bin}")

# The program's folder is chosen when installing, from the prefix of that install (cpack's is
# /usr), so one build serves a system package and a user's own prefix.
install(CODE [[
  if(CMAKE_INSTALL_PREFIX MATCHES "^/usr(/local)?/?$")
    set(MG_PROGRAM_DIR games)
  else()
    set(MG_PROGRAM_DIR bin)
  endif()
]])
install(TARGETS minigolf RUNTIME DESTINATION \${MG_PROGRAM_DIR})
install(DIRECTORY content/ DESTINATION ${MG_CONTENT_INSTALL_DIR})
install(DIRECTORY ${CMAKE_BINARY_DIR}/locale/ DESTINATION ${CMAKE_INSTALL_LOCALEDIR} OPTIONAL)
# The desktop entry and what software centres show of the game carry their texts in every
# shipped language: msgfmt merges the catalogues into them. It reads the languages from a
# LINGUAS beside the catalogues, so the build lists there those of po/LINGUAS that have one.
set(mg_po_dir ${CMAKE_BINARY_DIR}/po)
set(mg_po_present)
set(mg_po_files)
file(MAKE_DIRECTORY ${mg_po_dir})
foreach(language ${mg_linguas})
  if(EXISTS ${CMAKE_SOURCE_DIR}/po/${language}.po)
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/po/${language}.po ${mg_po_dir}/${language}.po SYMBOLIC)
    string(APPEND mg_po_present "${language}\n")
    list(APPEND mg_po_files ${CMAKE_SOURCE_DIR}/po/${language}.po)
  endif()
endforeach()
file(CONFIGURE OUTPUT ${mg_po_dir}/LINGUAS CONTENT "${mg_po_present}")
set(mg_desktop ${CMAKE_BINARY_DIR}/${MG_APP_ID}.desktop)
set(mg_metainfo ${CMAKE_BINARY_DIR}/${MG_APP_ID}.metainfo.xml)
configure_file(dist/${MG_APP_ID}.metainfo.xml.in ${CMAKE_BINARY_DIR}/${MG_APP_ID}.metainfo.xml.in @ONLY)
add_custom_command(OUTPUT ${mg_desktop}
  COMMAND ${MG_MSGFMT} --desktop --template=${CMAKE_SOURCE_DIR}/dist/${MG_APP_ID}.desktop.in -d ${mg_po_dir} -o ${mg_desktop}
  DEPENDS ${CMAKE_SOURCE_DIR}/dist/${MG_APP_ID}.desktop.in ${mg_po_files} ${mg_po_dir}/LINGUAS
  COMMENT "Translating the desktop entry" VERBATIM)
add_custom_command(OUTPUT ${mg_metainfo}
  COMMAND ${MG_MSGFMT} --xml --template=${CMAKE_BINARY_DIR}/${MG_APP_ID}.metainfo.xml.in -d ${mg_po_dir} -o ${mg_metainfo}
  DEPENDS ${CMAKE_BINARY_DIR}/${MG_APP_ID}.metainfo.xml.in ${mg_po_files} ${mg_po_dir}/LINGUAS
  COMMENT "Translating the software-centre data" VERBATIM)
add_custom_target(desktop_files ALL DEPENDS ${mg_desktop} ${mg_metainfo})
# A package builds the program alone (debian/rules): what it installs beside it comes along.
add_dependencies(minigolf desktop_files catalogues)
install(FILES ${mg_desktop} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${mg_metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
set(MG_ICON_SIZES 16 22 24 32 48 64 128 256 512)
foreach(size ${MG_ICON_SIZES})
  install(FILES dist/icons/${size}x${size}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME ${MG_APP_ID}.png)
endforeach()
# Man pages and changelogs are installed compressed, as Debian's are; -n keeps the bytes free
# of the time.
find_program(MG_GZIP gzip REQUIRED)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/minigolf.6.gz
  COMMAND ${MG_GZIP} -9n -c ${CMAKE_SOURCE_DIR}/docs/minigolf.6 > ${CMAKE_BINARY_DIR}/minigolf.6.gz
  DEPENDS ${CMAKE_SOURCE_DIR}/docs/minigolf.6 VERBATIM)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/changelog.gz
  COMMAND ${MG_GZIP} -9n -c ${CMAKE_SOURCE_DIR}/debian/changelog > ${CMAKE_BINARY_DIR}/changelog.gz
  DEPENDS ${CMAKE_SOURCE_DIR}/debian/changelog VERBATIM)
add_custom_target(man_page DEPENDS ${CMAKE_BINARY_DIR}/minigolf.6.gz ${CMAKE_BINARY_DIR}/changelog.gz)
add_dependencies(minigolf man_page)
install(FILES ${CMAKE_BINARY_DIR}/minigolf.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
# The licence in the machine-readable form distributions read, and the changelog.
install(FILES debian/copyright ${CMAKE_BINARY_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The icons are drawn by the texture tool like the game's other images, the window's own icon
# into the content; `--target textures` draws them again.
foreach(size ${MG_ICON_SIZES})
  add_custom_command(TARGET textures POST_BUILD
    COMMAND make_textures --icon ${size} ${CMAKE_SOURCE_DIR}/dist/icons/${size}x${size}.png)
endforeach()
add_custom_command(TARGET textures POST_BUILD COMMAND make_textures --icon 64 ${CMAKE_SOURCE_DIR}/content/assets/icon.png)

# The install test installs the build, packages it and runs the distributions' checkers on it.
if(TARGET test_app)
  string(REPLACE ";" " " mg_icon_sizes "${MG_ICON_SIZES}")
  # Whether cmake/hardening.cmake hardened this build, for the test that checks it did.
  set(mg_hardened $<CONFIG:Release,RelWithDebInfo,MinSizeRel>)
  if(MINIGOLF_SANITIZE)
    set(mg_hardened 0)
  endif()
  find_program(MG_LINTIAN lintian)
  find_program(MG_APPSTREAMCLI appstreamcli)
  find_program(MG_DESKTOP_FILE_VALIDATE desktop-file-validate)
  target_compile_definitions(test_app PRIVATE MG_BINARY_DIR="${CMAKE_BINARY_DIR}"
    MG_CMAKE_COMMAND="${CMAKE_COMMAND}" MG_CPACK_COMMAND="${CMAKE_CPACK_COMMAND}"
    MG_MAKE_TEXTURES="$<TARGET_FILE:make_textures>" MG_APP_ID="${MG_APP_ID}" MG_VERSION="${MG_VERSION}"
    MG_HOMEPAGE="${MINIGOLF_HOMEPAGE}" MG_ICON_SIZES="${mg_icon_sizes}"
    MG_LINTIAN="${MG_LINTIAN}" MG_APPSTREAMCLI="${MG_APPSTREAMCLI}"
    MG_DESKTOP_FILE_VALIDATE="${MG_DESKTOP_FILE_VALIDATE}"
    MG_HARDENED=${mg_hardened})
  add_dependencies(test_app make_textures)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME minigolf)
set(CPACK_PACKAGE_VERSION ${MG_VERSION})
set(CPACK_PACKAGE_VENDOR "Mini Golf developers")
set(CPACK_PACKAGE_CONTACT "Mini Golf developers <games@minigolf.example.org>")
# Lines of a Debian description stay within 80 columns; debian/control says the same.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "3D mini-golf game
A single-player mini-golf game in 3D: aim, charge the shot and putt the
ball around walls, bumpers, slopes and water on the eighteen holes of a
course. It plays with the mouse, a touch screen, the keyboard or a game pad.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${MINIGOLF_HOMEPAGE})
# The libraries the program links come from dpkg-shlibdeps. Beside them: OpenGL, which epoxy
# opens at run time rather than linking, and the default font.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, fonts-dejavu-core")
include(CPack)

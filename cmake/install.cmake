# Installing and packaging the game. `cmake --install build --prefix P` puts the program in
# P/bin, its content in P/share/minigolf, and the desktop entry, icon and man page where
# desktops and man look for them; `cpack -G DEB` in the build folder makes a .deb of the same.
# Only the game has install rules: the tests, benchmarks and tools stay in the build folder.
include(GNUInstallDirs)

set(MG_CONTENT_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/minigolf)
# The program looks for its content relative to itself, so an install that is moved still plays.
file(RELATIVE_PATH mg_content_from_bin ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/minigolf)
target_compile_definitions(mg_app PRIVATE MG_CONTENT_FROM_BIN="${mg_content_from_bin}")

install(TARGETS minigolf RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY content/ DESTINATION ${MG_CONTENT_INSTALL_DIR})
install(FILES dist/minigolf.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# What software centres show of the game.
install(FILES dist/minigolf.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES dist/minigolf.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
# Man pages are installed compressed, as Debian's are; -n keeps the bytes free of the time.
find_program(MG_GZIP gzip REQUIRED)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/minigolf.6.gz
  COMMAND ${MG_GZIP} -9n -c ${CMAKE_SOURCE_DIR}/docs/minigolf.6 > ${CMAKE_BINARY_DIR}/minigolf.6.gz
  DEPENDS ${CMAKE_SOURCE_DIR}/docs/minigolf.6 VERBATIM)
add_custom_target(man_page DEPENDS ${CMAKE_BINARY_DIR}/minigolf.6.gz)
add_dependencies(minigolf man_page)
install(FILES ${CMAKE_BINARY_DIR}/minigolf.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The icon is drawn by the texture tool like the game's other images; `--target textures`
# draws it again.
add_custom_command(TARGET textures POST_BUILD COMMAND make_textures --icon 256 ${CMAKE_SOURCE_DIR}/dist/minigolf.png)

# The install test installs the build and packages it.
if(TARGET test_app)
  target_compile_definitions(test_app PRIVATE MG_BINARY_DIR="${CMAKE_BINARY_DIR}"
    MG_CMAKE_COMMAND="${CMAKE_COMMAND}" MG_CPACK_COMMAND="${CMAKE_CPACK_COMMAND}"
    MG_MAKE_TEXTURES="$<TARGET_FILE:make_textures>")
  add_dependencies(test_app make_textures)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME minigolf)
set(CPACK_PACKAGE_VERSION 0.1.0)
set(CPACK_PACKAGE_VENDOR "Mini Golf developers")
set(CPACK_PACKAGE_CONTACT "Mini Golf developers <games@minigolf.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D mini-golf game")
set(CPACK_PACKAGE_DESCRIPTION
  "A single-player mini-golf game in 3D: aim, charge the shot and putt the ball around the holes of a course.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://minigolf.example.org)
# The libraries the program links come from dpkg-shlibdeps. Beside them: OpenGL, which epoxy
# opens at run time rather than linking, and the default font.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, fonts-dejavu-core")
include(CPack)

# The player's languages: every po/<language>.po is compiled into
# build/locale/<language>/LC_MESSAGES/minigolf.mo with the program (installed under the
# prefix's share/locale), and `cmake --build build --target pot` writes po/minigolf.pot again
# from the C++ (every tr("...")) and the content's text fields (tools/extract_texts).
find_program(MG_MSGFMT msgfmt REQUIRED)
find_program(MG_XGETTEXT xgettext REQUIRED)
find_program(MG_MSGCAT msgcat REQUIRED)

# po/LINGUAS lists the shipped languages in the order the options offer them (and store the
# choice by); a catalogue missing from it is compiled all the same but not offered.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/po/LINGUAS)
file(STRINGS ${CMAKE_SOURCE_DIR}/po/LINGUAS mg_linguas REGEX "^[^#]")
string(REPLACE ";" " " mg_linguas_words "${mg_linguas}")
set_property(SOURCE ${CMAKE_SOURCE_DIR}/src/core/translation.cpp APPEND PROPERTY COMPILE_DEFINITIONS
  MG_LINGUAS="${mg_linguas_words}")

file(GLOB mg_catalogues CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/po/*.po)
set(mg_compiled)
foreach(po ${mg_catalogues})
  get_filename_component(language ${po} NAME_WE)
  if(NOT language IN_LIST mg_linguas)
    message(WARNING "po/${language}.po is not in po/LINGUAS: the options will not offer it")
  endif()
  set(mo ${CMAKE_BINARY_DIR}/locale/${language}/LC_MESSAGES/minigolf.mo)
  add_custom_command(OUTPUT ${mo}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/locale/${language}/LC_MESSAGES
    COMMAND ${MG_MSGFMT} --check -o ${mo} ${po}
    DEPENDS ${po} COMMENT "Compiling the ${language} catalogue")
  list(APPEND mg_compiled ${mo})
endforeach()
add_custom_target(catalogues ALL DEPENDS ${mg_compiled})

add_executable(extract_texts tools/extract_texts.cpp)
target_compile_options(extract_texts PRIVATE ${MG_WARNINGS})
target_link_libraries(extract_texts PRIVATE nlohmann_json::nlohmann_json)
add_custom_target(pot
  COMMAND ${CMAKE_SOURCE_DIR}/tools/make_pot.sh ${CMAKE_SOURCE_DIR} $<TARGET_FILE:extract_texts>
  DEPENDS extract_texts
  COMMENT "Writing po/minigolf.pot")
if(TARGET test_platform)
  target_compile_definitions(test_platform PRIVATE MG_EXTRACT_TEXTS="$<TARGET_FILE:extract_texts>")
  add_dependencies(test_platform extract_texts)
endif()

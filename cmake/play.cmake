# "Play": the build ./play makes in a fresh clone, so the game starts after about half the
# compile of a developer's build: optimised (-O1: the frame's time is the GL driver's, the
# game's own work is a few percent of it), no debug information (two fifths of every compile
# at -O2), and the headers nearly every file includes parsed once a library, not once a file.
# Its code runs the same as the other builds' (the same traces; no fast-math either way).
# A whole tools/setup.sh run turns such a folder into the developers' RelWithDebInfo build.
set(CMAKE_CXX_FLAGS_PLAY "-O1 -DNDEBUG" CACHE STRING "C++ flags of a Play build")
set(CMAKE_C_FLAGS_PLAY "-O1 -DNDEBUG" CACHE STRING "C flags of a Play build")
set(CMAKE_EXE_LINKER_FLAGS_PLAY "" CACHE STRING "Linker flags of a Play build")
mark_as_advanced(CMAKE_CXX_FLAGS_PLAY CMAKE_C_FLAGS_PLAY CMAKE_EXE_LINKER_FLAGS_PLAY)

if(CMAKE_BUILD_TYPE STREQUAL "Play")
  set(mg_play_headers <algorithm> <cmath> <functional> <map> <memory> <optional> <string> <vector>
      "${CMAKE_SOURCE_DIR}/src/core/component.h" "${CMAKE_SOURCE_DIR}/src/core/registry.h"
      "${CMAKE_SOURCE_DIR}/src/core/scene.h" "${CMAKE_SOURCE_DIR}/src/core/scene_object.h"
      "${CMAKE_SOURCE_DIR}/src/core/services.h" "${CMAKE_SOURCE_DIR}/src/core/ui.h")
  # The game's libraries share their flags, so they share one precompiled header; the platform
  # library has include paths of its own, and the JSON reader, Bullet and the runtime besides.
  target_precompile_headers(mg_core PRIVATE ${mg_play_headers})
  foreach(lib mg_events mg_persistence mg_frontend mg_game mg_ball mg_cameras mg_ads mg_shell mg_bot mg_app)
    target_precompile_headers(${lib} REUSE_FROM mg_core)
  endforeach()
  target_precompile_headers(mg_platform PRIVATE ${mg_play_headers} <nlohmann/json.hpp> <btBulletDynamicsCommon.h>
    "${CMAKE_SOURCE_DIR}/src/platform/runtime/runtime.h")
endif()

# Release builds are hardened the way Debian builds its packages: fortified libc calls, stack
# protectors, a position-independent program, and relocations made read-only and bound at
# start-up (full RELRO). Debug and sanitized builds are left as they are, since fortification
# needs optimisation and the sanitizers do their own checking.
if(NOT MINIGOLF_SANITIZE)
  include(CheckPIESupported)
  check_pie_supported(LANGUAGES C CXX)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  set(mg_release $<CONFIG:Release,RelWithDebInfo,MinSizeRel>)
  # Fortification redefined, not just defined, so a level the compiler or CFLAGS set does not clash.
  add_compile_options($<${mg_release}:-U_FORTIFY_SOURCE> $<${mg_release}:-D_FORTIFY_SOURCE=2>
                      $<${mg_release}:-fstack-protector-strong> $<${mg_release}:-fstack-clash-protection>)
  add_link_options($<${mg_release}:LINKER:-z,relro> $<${mg_release}:LINKER:-z,now>)
endif()

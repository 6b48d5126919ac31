# A cheap guard that keeps Linux-only calls out of the core: where
# dist/windows/build has left its cross-built libraries (and so the cross
# compiler is there), the test windows_core compiles the core and the
# converter for Windows. Elsewhere, as on a machine that never built for
# Windows, there is no such test and nothing changes.
set(GHS_WINDOWS_CACHE_GUESS "$ENV{GHS_WINDOWS_CACHE}")
if(NOT GHS_WINDOWS_CACHE_GUESS)
  set(GHS_WINDOWS_CACHE_GUESS "$ENV{HOME}/.cache/ghstrings-windows")
endif()
find_program(GHS_MINGW_CXX x86_64-w64-mingw32-g++-posix)
if(NOT GHS_SANITIZE AND GHS_MINGW_CXX AND EXISTS "${GHS_WINDOWS_CACHE_GUESS}/stamps/nuspell")
  set(guard ${CMAKE_BINARY_DIR}/windows-core)
  add_test(NAME windows_core
    COMMAND bash ${CMAKE_SOURCE_DIR}/dist/windows/guard.sh ${CMAKE_SOURCE_DIR} ${guard} "${GHS_WINDOWS_CACHE_GUESS}/prefix")
endif()

# On Windows each program carries a version resource (what Explorer's
# Properties show, from the one project version) and the icon, drawn from
# dist/ghstrings.svg at build time. Elsewhere this does nothing.
function(ghs_windows_resources target description)
  if(NOT WIN32)
    return()
  endif()
  set(ico ${CMAKE_BINARY_DIR}/generated/ghstrings.ico)
  if(NOT TARGET ghs_windows_icon)
    find_program(GHS_RSVG_CONVERT rsvg-convert REQUIRED)
    find_program(GHS_MAGICK convert REQUIRED)
    set(pngs)
    foreach(size 16 24 32 48 64 256)
      list(APPEND pngs ${CMAKE_BINARY_DIR}/generated/icon-${size}.png)
      add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/generated/icon-${size}.png
        COMMAND ${GHS_RSVG_CONVERT} -w ${size} -h ${size} -o ${CMAKE_BINARY_DIR}/generated/icon-${size}.png
          ${CMAKE_SOURCE_DIR}/dist/ghstrings.svg
        DEPENDS ${CMAKE_SOURCE_DIR}/dist/ghstrings.svg VERBATIM)
    endforeach()
    add_custom_command(OUTPUT ${ico} COMMAND ${GHS_MAGICK} ${pngs} ${ico} DEPENDS ${pngs} VERBATIM)
    add_custom_target(ghs_windows_icon DEPENDS ${ico})
  endif()
  set(GHS_RESOURCE_DESCRIPTION "${description}")
  set(GHS_RESOURCE_FILE_NAME "${target}.exe")
  string(REPLACE "." "," GHS_RESOURCE_VERSION_NUMBERS "${PROJECT_VERSION}")
  set(GHS_RESOURCE_ICON "${ico}")
  set(rc ${CMAKE_BINARY_DIR}/generated/${target}.rc)
  configure_file(${CMAKE_SOURCE_DIR}/dist/windows/version.rc.in ${rc} @ONLY)
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${ico})
  target_sources(${target} PRIVATE ${rc})
  add_dependencies(${target} ghs_windows_icon)
endfunction()

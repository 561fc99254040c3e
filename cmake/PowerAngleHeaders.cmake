# Each library exposes its own headers and no others, so that the layering
# (app, cli -> common and chart -> chart_core -> stability -> calc, app,
# cli, chart -> look; app and cli never each other) holds by construction,
# not by discipline.
#
#   power_angle_headers(calc PUBLIC failures.h ... PRIVATE soft_extended.h ...)
#
# The headers are linked into include directories of the target's own in the
# build tree, under the folder they are included by, the target's folder
# in the source tree ("calc/failures.h", "chart/core/series.h").
# PUBLIC headers are for every target that links this one; PRIVATE headers
# are for the target's own sources, and for its tests through the INTERFACE
# target <target>_internal.
function(power_angle_headers target)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "PUBLIC;PRIVATE")
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  file(REMOVE_RECURSE ${root})
  foreach(scope PUBLIC PRIVATE)
    foreach(header IN LISTS ARG_${scope})
      set(link ${root}/${scope}/${folder}/${header})
      get_filename_component(link_dir ${link} DIRECTORY)
      file(MAKE_DIRECTORY ${link_dir})
      file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${header} ${link} SYMBOLIC)
    endforeach()
  endforeach()
  file(MAKE_DIRECTORY ${root}/PUBLIC ${root}/PRIVATE)
  target_include_directories(${target} PUBLIC ${root}/PUBLIC PRIVATE ${root}/PRIVATE)
  add_library(${target}_internal INTERFACE)
  target_include_directories(${target}_internal INTERFACE ${root}/PRIVATE)
  target_link_libraries(${target}_internal INTERFACE ${target})
endfunction()

# The Windows resources of a program: version information (the project's
# version), the icon and the application manifest, from orvcfg.rc.in.
#   orv_add_windows_resources(TARGET DESCRIPTION ORIGINAL_FILENAME)
# DESCRIPTION is the file description Windows shows (Explorer's properties,
# the Task Manager); ORIGINAL_FILENAME the name the .exe is shipped under.
include_guard(GLOBAL)
enable_language(RC)

# Some MinGW toolchains link a default manifest (default-manifest.o, found
# by the compiler driver like a start file) into every program. With ours it
# would make two RT_MANIFEST resources, so such a toolchain is given an empty
# object under that name, searched first (-B).
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=default-manifest.o
                OUTPUT_VARIABLE _orv_default_manifest OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE _orv_result ERROR_QUIET)
set(_orv_no_default_manifest "")
if(_orv_result EQUAL 0 AND IS_ABSOLUTE "${_orv_default_manifest}" AND EXISTS "${_orv_default_manifest}")
  set(_orv_no_default_manifest ${CMAKE_BINARY_DIR}/no-default-manifest)
  set_property(GLOBAL PROPERTY ORV_NO_DEFAULT_MANIFEST_DIR ${_orv_no_default_manifest})
  file(MAKE_DIRECTORY ${_orv_no_default_manifest})
  file(WRITE ${_orv_no_default_manifest}/empty.cpp "// Stands in for the toolchain's default manifest.\n")
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -c ${_orv_no_default_manifest}/empty.cpp
                          -o ${_orv_no_default_manifest}/default-manifest.o
                  RESULT_VARIABLE _orv_result)
  if(NOT _orv_result EQUAL 0)
    message(FATAL_ERROR "cannot compile the empty stand-in for ${_orv_default_manifest}")
  endif()
  message(STATUS "The toolchain's default manifest (${_orv_default_manifest}) is left out of the programs")
endif()

function(orv_add_windows_resources target description original_filename)
  set(ORV_RC_TARGET ${target})
  set(ORV_RC_DESCRIPTION ${description})
  set(ORV_RC_ORIGINAL_FILENAME ${original_filename})
  set(ORV_RC_PRODUCT "Конфигуратор УОО Орвела 4 IP/GPRS")
  set(ORV_RC_ICON ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/orvcfg.ico)
  set(ORV_RC_MANIFEST ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/orvcfg.manifest)
  # Four numbers, as the version resource holds them.
  set(_parts ${PROJECT_VERSION_MAJOR} ${PROJECT_VERSION_MINOR} ${PROJECT_VERSION_PATCH} ${PROJECT_VERSION_TWEAK})
  set(_numbers)
  foreach(_part IN LISTS _parts)
    if(_part STREQUAL "")
      set(_part 0)
    endif()
    list(APPEND _numbers ${_part})
  endforeach()
  list(JOIN _numbers "." ORV_RC_VERSION)
  list(JOIN _numbers "," ORV_RC_VERSION_COMMAS)
  set(_rc ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/orvcfg.rc.in ${_rc} @ONLY)
  target_sources(${target} PRIVATE ${_rc})
  # The resource compiler does not see the icon and the manifest as inputs.
  set_property(SOURCE ${_rc} APPEND PROPERTY OBJECT_DEPENDS ${ORV_RC_ICON} ${ORV_RC_MANIFEST})
  get_property(_no_default_manifest GLOBAL PROPERTY ORV_NO_DEFAULT_MANIFEST_DIR)
  if(_no_default_manifest)
    target_link_options(${target} PRIVATE -B${_no_default_manifest}/)
  endif()
endfunction()

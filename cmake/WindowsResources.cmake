# Gives a Windows program its version information (windows_version.rc.in,
# from the project's version); `description` is what Explorer shows for it.
function(imgorder_version_resource target description)
  set(IMGORDER_PROGRAM ${target})
  set(IMGORDER_FILE_DESCRIPTION ${description})
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/windows_version.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
endfunction()

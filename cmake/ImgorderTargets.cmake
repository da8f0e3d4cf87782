# What every target of ours shares: C++20, the warnings (for our code only,
# not for GoogleTest's), and headers seen layer by layer.

add_library(imgorder_warnings INTERFACE)
add_library(imgorder::warnings ALIAS imgorder_warnings)
if(MSVC)
  target_compile_options(imgorder_warnings INTERFACE /W4 /utf-8)
else()
  target_compile_options(imgorder_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion)
endif()
if(IMGORDER_WERROR)
  target_compile_options(imgorder_warnings INTERFACE $<IF:$<CXX_COMPILER_ID:MSVC>,/WX,-Werror>)
endif()

# Gives `target` an include folder holding only `folders` (paths below the
# source root, spelt as the #include lines spell them), so that whoever links
# it sees those headers and none of another layer it does not link.
function(imgorder_layer_headers target)
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  foreach(folder IN LISTS ARGN)
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    if(NOT EXISTS ${root}/${folder})
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
    endif()
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()

# A library or program of ours: C++20 and the warnings.
function(imgorder_target target)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    target_compile_features(${target} PRIVATE cxx_std_20)
  else()
    target_compile_features(${target} PUBLIC cxx_std_20)
  endif()
  target_link_libraries(${target} PRIVATE imgorder::warnings)
endfunction()

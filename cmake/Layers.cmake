# The layers of the code, lowest first. Each layer is one static library made from every source
# under its folder (built once the folder holds sources) and may include and link only the layers
# below it: engine < framework < services < scene < {app, grooming, spare}, where app, grooming and
# spare all sit on scene and never see each other.
#
# The build enforces the order: a layer does not get the project's root as include folder but an
# include tree of its own in the build folder, holding links to its own folder and to the folders
# of the layers below only, so an include of a higher (or sibling) layer fails to compile.
# Programs of our own (tests, the desktop host, tools, benchmarks, fuzz targets) link the static
# layers directly with petsalon_link_layers and include from the root.
#
# Used by the project and by the layer probe (tests configure a small tree with it), so it relies
# on nothing but PETSALON_LAYER_ROOT, the folder holding the layer folders.

set(PETSALON_LAYERS engine framework services scene app grooming spare)
set(PETSALON_LAYER_TOPS app grooming spare)

# The layers below <layer>, lowest first.
function(petsalon_layers_below layer out)
  set(_below)
  foreach(_l ${PETSALON_LAYERS})
    if(_l STREQUAL layer OR _l IN_LIST PETSALON_LAYER_TOPS)
      break()
    endif()
    list(APPEND _below ${_l})
  endforeach()
  set(${out} ${_below} PARENT_SCOPE)
endfunction()

# petsalon_add_layer(<layer> [EXCLUDE <regex>]): the static library <layer> from the sources under
# PETSALON_LAYER_ROOT/<layer> (those matching EXCLUDE left out), linking the layers below it that
# exist (PRIVATE: each layer names what it uses itself). Does nothing when the folder holds no
# sources. The layer's third-party libraries are linked by the caller afterwards.
function(petsalon_add_layer layer)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "EXCLUDE" "")
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS ${PETSALON_LAYER_ROOT}/${layer}/*.cpp)
  if(arg_EXCLUDE)
    list(FILTER _src EXCLUDE REGEX "${arg_EXCLUDE}")
  endif()
  if(NOT _src)
    return()
  endif()
  add_library(${layer} STATIC ${_src})
  petsalon_layers_below(${layer} _below)
  petsalon_layer_include_tree(${layer} _tree)
  target_include_directories(${layer} PRIVATE ${_tree})
  foreach(_l ${_below})
    if(TARGET ${_l})
      target_link_libraries(${layer} PRIVATE ${_l})
    endif()
  endforeach()
  # Nothing leaves a shared library that links the layers unless it is marked for export.
  set_target_properties(${layer} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  set_property(GLOBAL APPEND PROPERTY PETSALON_LAYER_TARGETS ${layer})
endfunction()

# The include tree of <layer>: links to the folders of the layer and of the layers below.
function(petsalon_layer_include_tree layer out)
  set(_tree ${CMAKE_BINARY_DIR}/layers/${layer})
  petsalon_layers_below(${layer} _below)
  file(REMOVE_RECURSE ${_tree})
  file(MAKE_DIRECTORY ${_tree})
  foreach(_l ${_below} ${layer})
    file(CREATE_LINK ${PETSALON_LAYER_ROOT}/${_l} ${_tree}/${_l} SYMBOLIC)
  endforeach()
  set(${out} ${_tree} PARENT_SCOPE)
endfunction()

# Every layer library made so far, lowest first.
function(petsalon_layer_targets out)
  get_property(_targets GLOBAL PROPERTY PETSALON_LAYER_TARGETS)
  set(${out} ${_targets} PARENT_SCOPE)
endfunction()

# A program of our own: links every layer statically (one copy of each singleton in the process)
# and includes from the project's root.
function(petsalon_link_layers target)
  petsalon_layer_targets(_targets)
  # The scene layers at the top are taken whole: their scenes register themselves from static
  # initialisers in objects that nothing else references, which a plain static link would drop.
  # (The lower layers come in through them and must keep the default link feature.)
  foreach(_layer ${_targets})
    if(_layer MATCHES "^(app|grooming|spare)$")
      target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${_layer}>")
    else()
      target_link_libraries(${target} PRIVATE ${_layer})
    endif()
  endforeach()
  target_include_directories(${target} PRIVATE ${PETSALON_LAYER_ROOT})
endfunction()

# Fails when a source includes a header of a folder it may not use.
#   cmake -DROOT=<project folder> -DMAP=<allowed.cmake> -P CheckLayers.cmake
# MAP sets TZ_UNIT_FOLDERS (each unit's folder relative to ROOT) and, per unit folder F,
# TZ_ALLOW_F: the folders F may include from (itself and every library it links). A library that
# only exports src/ as include path would let an upward include of a header-only file compile;
# this check is what stops it.
cmake_minimum_required(VERSION 3.25)
include(${MAP})

# The unit a folder belongs to: the folder itself or the nearest parent that is a unit folder
# (a library may keep its sources in subfolders); "" when none is.
function(owning_unit folder out)
  set(_f ${folder})
  while(_f AND NOT "${_f}" IN_LIST TZ_UNIT_FOLDERS)
    get_filename_component(_f ${_f} DIRECTORY)
  endwhile()
  set(${out} "${_f}" PARENT_SCOPE)
endfunction()

set(_bad 0)
foreach(unit ${TZ_UNIT_FOLDERS})
  file(GLOB_RECURSE _files ${ROOT}/${unit}/*.h ${ROOT}/${unit}/*.cpp)
  foreach(f ${_files})
    # A subfolder that is a unit of its own is checked as that unit.
    file(RELATIVE_PATH _own ${ROOT} ${f})
    get_filename_component(_own ${_own} DIRECTORY)
    owning_unit(${_own} _own)
    if(NOT _own STREQUAL unit)
      continue()
    endif()
    file(STRINGS ${f} _lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
    foreach(line ${_lines})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" inc "${line}")
      # The compiler looks beside the including file first, then in src/ and tests/.
      get_filename_component(_here ${f} DIRECTORY)
      set(_target "")
      foreach(base ${_here} ${ROOT}/src ${ROOT}/tests)
        if(EXISTS ${base}/${inc} AND NOT IS_DIRECTORY ${base}/${inc})
          cmake_path(SET _target NORMALIZE ${base}/${inc})
          break()
        endif()
      endforeach()
      if(NOT _target)
        continue()   # generated (moc, ui) or missing: the compiler speaks for those
      endif()
      file(RELATIVE_PATH _rel ${ROOT} ${_target})
      get_filename_component(_to ${_rel} DIRECTORY)
      owning_unit(${_to} _to_unit)
      if(_to_unit)
        set(_to ${_to_unit})
      endif()
      if(NOT _to MATCHES "^(src|tests)(/|$)" OR "${_to}" IN_LIST TZ_ALLOW_${unit})
        continue()
      endif()
      # Report with a line number; only offending files are read whole.
      file(READ ${f} _text)
      string(FIND "${_text}" "${line}" _pos)
      string(SUBSTRING "${_text}" 0 ${_pos} _before)
      string(REGEX MATCHALL "\n" _breaks "${_before}")
      list(LENGTH _breaks _n)
      math(EXPR _n "${_n} + 1")
      file(RELATIVE_PATH _from ${ROOT} ${f})
      string(REPLACE ";" ", " _may "${TZ_ALLOW_${unit}}")
      if("${_to}" IN_LIST TZ_UNIT_FOLDERS)
        message(NOTICE "${_from}:${_n}: includes \"${inc}\" of ${_to}, which ${unit} does not build on; "
                       "it may include from ${_may}")
      else()
        message(NOTICE "${_from}:${_n}: includes \"${inc}\" of ${_to}, which is in no library of "
                       "this build; ${unit} may include from ${_may}")
      endif()
      math(EXPR _bad "${_bad} + 1")
    endforeach()
  endforeach()
endforeach()

if(_bad GREATER 0)
  message(FATAL_ERROR "${_bad} include(s) against the layer order (see src/CMakeLists.txt and the "
                      "DEPS of each folder)")
endif()

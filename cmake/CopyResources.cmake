# Copies resources/ beside the program. The settings file the program writes ("mysetup.ini") is
# copied only when there is none yet, so a rebuild keeps the user's settings.
file(GLOB_RECURSE _files RELATIVE ${SRC} ${SRC}/*)
foreach(f ${_files})
  get_filename_component(_name ${f} NAME)
  if(_name STREQUAL "mysetup.ini" AND EXISTS ${DST}/${f})
    continue()
  endif()
  configure_file(${SRC}/${f} ${DST}/${f} COPYONLY)
endforeach()

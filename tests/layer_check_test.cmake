# Runs the layer check on a small tree: model builds on app, files on model, and a test folder on
# its library and the shared support folder. Every upward or sideways include must be named with
# its line; every allowed one must pass.
file(REMOVE_RECURSE ${WORK})
function(put path text)
  file(WRITE ${WORK}/${path} "${text}")
endfunction()

put(src/app/text.h "#pragma once\n")
put(src/model/record.h "#pragma once\n#include \"app/text.h\"\n#include <vector>\n")
put(src/model/record.cpp "#include \"record.h\"\n#include \"model/record.h\"\n#include \"moc_record.cpp\"\n")
put(src/files/io.h "#pragma once\n#include \"model/record.h\"\n")
put(src/radio/image/map.h "#pragma once\n")
put(tests/support/env.h "#pragma once\n#include \"app/text.h\"\n")
put(tests/model/record_test.cpp "#include \"model/record.h\"\n#include \"support/env.h\"\n")
# A library with its sources in subfolders: they include each other and what the library builds on.
put(src/ui/editors/frame.h "#pragma once\n#include \"model/record.h\"\n")
put(src/ui/editors/channels/dialog.h "#pragma once\n#include \"ui/editors/frame.h\"\n#include \"ui/editors/contacts/picker.h\"\n")
put(src/ui/editors/contacts/picker.h "#pragma once\n#include \"app/text.h\"\n")
set(allowed [=[
set("TZ_ALLOW_src/app" "src/app")
set("TZ_ALLOW_src/model" "src/model;src/app")
set("TZ_ALLOW_src/files" "src/files;src/model;src/app")
set("TZ_ALLOW_tests/support" "tests/support;src/app")
set("TZ_ALLOW_tests/model" "tests/model;src/model;tests/support;src/app")
set("TZ_ALLOW_src/ui/editors" "src/ui/editors;src/model;src/app")
set(TZ_UNIT_FOLDERS "src/app;src/model;src/files;tests/support;tests/model;src/ui/editors")
]=])
put(allowed.cmake "${allowed}")

function(check expect_ok)
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${WORK} -DMAP=${WORK}/allowed.cmake -P ${CHECKER}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(out "${out}${err}" PARENT_SCOPE)
  if(expect_ok AND NOT rc EQUAL 0)
    message(FATAL_ERROR "a clean tree was refused:\n${out}${err}")
  elseif(NOT expect_ok AND rc EQUAL 0)
    message(FATAL_ERROR "a tree with upward includes passed:\n${out}${err}")
  endif()
endfunction()

check(TRUE)

# Upward (model -> files), sideways into a folder that is no library (radio/image, header-only),
# and a test reaching past its library.
put(src/model/record.cpp
    "#include \"record.h\"\n\n#include \"files/io.h\"\n#include \"radio/image/map.h\"\n")
put(tests/support/env.h "#pragma once\n#include \"app/text.h\"\n#include \"model/record.h\"\n")
put(src/ui/editors/contacts/picker.h "#pragma once\n#include \"app/text.h\"\n#include \"files/io.h\"\n")
put(src/model/uses_editor.h "#pragma once\n#include \"ui/editors/channels/dialog.h\"\n")
check(FALSE)
foreach(expected
    "src/model/record.cpp:3: includes \"files/io.h\" of src/files, which src/model does not build on"
    "src/model/record.cpp:4: includes \"radio/image/map.h\" of src/radio/image, which is in no library"
    "tests/support/env.h:3: includes \"model/record.h\" of src/model"
    "src/ui/editors/contacts/picker.h:3: includes \"files/io.h\" of src/files, which src/ui/editors does not"
    "src/model/uses_editor.h:2: includes \"ui/editors/channels/dialog.h\" of src/ui/editors, which src/model")
  string(FIND "${out}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "missing: ${expected}\nin:\n${out}")
  endif()
endforeach()
foreach(allowed "record.cpp:1" "app/text.h\" of" "tests/model" "dialog.h:" "frame.h:")
  string(FIND "${out}" "${allowed}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "an allowed include was refused (${allowed}):\n${out}")
  endif()
endforeach()

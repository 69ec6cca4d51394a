cmake_minimum_required(VERSION 3.25)
# The header check starts a header from a precompiled <QString> only when the header brings in
# <QString> anyway. Its include lines are followed as the compiler finds them: beside the
# including file first, then under src/ and tests/; a header that only a neighbour includes, or
# that no path finds, brings in nothing.
include(${HELPER})
file(REMOVE_RECURSE ${WORK})
function(put path text)
  file(WRITE ${WORK}/${path} "${text}")
endfunction()

put(src/app/text.h "#pragma once\n#include <QString>\n#include <vector>\n")
put(src/model/record.h "#pragma once\n  #  include \"app/text.h\"\n#include <array>\n")
put(src/model/plain.h "#pragma once\n#include <cstdint>\n#include \"missing/nowhere.h\"\n")
put(src/model/cycle_a.h "#pragma once\n#include \"model/cycle_b.h\"\n")
put(src/model/cycle_b.h "#pragma once\n#include \"model/cycle_a.h\"\n#include <span>\n")
put(tests/support/env.h "#pragma once\n#include \"model/record.h\"\n")
put(tests/model/local.h "#pragma once\n#include \"beside.h\"\n")
put(tests/model/beside.h "#pragma once\n#include <QDialog>\n")
put(tests/files/beside.h "#pragma once\n#include <QByteArray>\n")
put(tests/files/other.h "#pragma once\n#include \"support/env.h\"\n")

foreach(case
    "src/app/text.h|QString;vector"
    "src/model/record.h|array;QString;vector"
    "src/model/plain.h|cstdint"
    "src/model/cycle_a.h|span"
    "tests/support/env.h|array;QString;vector"
    "tests/model/local.h|QDialog"
    "tests/files/other.h|array;QString;vector")
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 header)
  list(SUBLIST parts 1 -1 expected)
  tz_header_system_includes(${WORK}/${header} ${WORK} got)
  list(SORT got)
  list(SORT expected)
  if(NOT got STREQUAL expected)
    message(FATAL_ERROR "${header}: brings in \"${got}\", expected \"${expected}\"")
  endif()
endforeach()

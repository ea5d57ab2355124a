# Turns the Umm al-Qura month-start table (TSV) into C++ initialiser rows
# {hijri year, hijri month, gregorian year, month, day}. Run by the build with
# -DINPUT=<tsv> -DOUTPUT=<inc>; any malformed row stops the build.
file(STRINGS "${INPUT}" lines ENCODING UTF-8)
set(rows "")
set(count 0)
foreach(line IN LISTS lines)
  if(line MATCHES "^#" OR line MATCHES "^hijri_year" OR line STREQUAL "")
    continue()
  endif()
  if(NOT line MATCHES "^([0-9]+)\t([0-9]+)\t([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])\t([0-9]*)$")
    message(FATAL_ERROR "${INPUT}: malformed row: ${line}")
  endif()
  # Strip leading zeros so the numbers are not read as octal.
  math(EXPR gm "${CMAKE_MATCH_4}")
  math(EXPR gd "${CMAKE_MATCH_5}")
  string(APPEND rows "    {${CMAKE_MATCH_1}, ${CMAKE_MATCH_2}, ${CMAKE_MATCH_3}, ${gm}, ${gd}},\n")
  math(EXPR count "${count} + 1")
endforeach()
file(WRITE "${OUTPUT}"
  "// Generated from umm-al-qura-month-starts.tsv at build time; do not edit.\n${rows}")

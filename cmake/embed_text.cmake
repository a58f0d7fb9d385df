# Turns one text file into a header that defines one string constant:
#   cmake -DINPUT=<file> -DOUTPUT=<header> -DNAME=<constant> -P embed_text.cmake
file(READ "${INPUT}" content)
set(delimiter "ordwell_embed")
string(FIND "${content}" ")${delimiter}\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "${INPUT} contains the raw-string delimiter")
endif()
file(WRITE "${OUTPUT}.tmp"
  "// Generated from ${INPUT}; edit that file instead.\n"
  "#pragma once\n\n#include <string_view>\n\n"
  "namespace ordwell {\n\ninline constexpr std::string_view ${NAME} = R\"${delimiter}(${content})${delimiter}\";\n\n}  // namespace ordwell\n")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")

# Turns one text file into a header that defines one string constant:
#   cmake -DINPUT=<file> -DOUTPUT=<header> -DNAME=<constant> [-DINLINE_SCRIPT=ON] -P embed_text.cmake
# INLINE_SCRIPT checks that the text can stand inside a page's <script> or
# <style> element.
file(READ "${INPUT}" content)
set(delimiter "ordwell_embed")
string(FIND "${content}" ")${delimiter}\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "${INPUT} contains the raw-string delimiter")
endif()
if(INLINE_SCRIPT)
  string(TOLOWER "${content}" lowered)
  string(FIND "${lowered}" "</script" closing)
  string(FIND "${lowered}" "<!--" comment)
  if(NOT closing EQUAL -1 OR NOT comment EQUAL -1)
    message(FATAL_ERROR "${INPUT} holds \"</script\" or \"<!--\", so it cannot stand inline in a page")
  endif()
endif()
file(WRITE "${OUTPUT}.tmp"
  "// Generated from ${INPUT}; edit that file instead.\n"
  "#pragma once\n\n#include <string_view>\n\n"
  "namespace ordwell {\n\n"
  # The length comes from the array's size: counting it at compile time
  # would loop past the compiler's limit on a large script.
  "inline constexpr char ${NAME}Text[] = R\"${delimiter}(${content})${delimiter}\";\n"
  "inline constexpr std::string_view ${NAME}{${NAME}Text, sizeof(${NAME}Text) - 1};\n\n"
  "}  // namespace ordwell\n")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")

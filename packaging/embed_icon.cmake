# cmake -DINPUT=icon.png -DOUTPUT=window_icon.cpp -P embed_icon.cmake
# Writes the bytes of INPUT into OUTPUT as the array behind WindowIconPng().
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" digits)
if(digits EQUAL 0)
  message(FATAL_ERROR "the icon ${INPUT} is empty")
endif()
# Sixteen bytes (32 digits) a line keeps the file readable in an editor.
math(EXPR last "${digits} - 1")
set(lines "")
foreach(at RANGE 0 ${last} 32)
  string(SUBSTRING "${hex}" ${at} 32 line)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," line "${line}")
  string(APPEND lines "  ${line}\n")
endforeach()
file(WRITE "${OUTPUT}.new"
  "// Made by the build from the art generator's icon; not to be edited.\n"
  "#include \"packaging/window_icon.h\"\n\n"
  "namespace vh {\n\nnamespace {\nconst uint8_t kIcon[] = {\n${lines}};\n}  // namespace\n\n"
  "std::span<const uint8_t> WindowIconPng() { return kIcon; }\n\n}  // namespace vh\n")
file(RENAME "${OUTPUT}.new" "${OUTPUT}")

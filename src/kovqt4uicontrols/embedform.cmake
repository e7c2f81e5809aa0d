# Writes the bytes of a stored form (made by kovformconv) as a C++ source that defines
# <NAME> (the bytes) and <NAME>Size in namespace <NAMESPACE>, declared by <HEADER>.
#   cmake -DINPUT=<form.bin> -DOUTPUT=<form.cpp> -DNAME=<symbol> -DNAMESPACE=<namespace>
#         -DHEADER=<include path> -P embedform.cmake
file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){16})" "\\1\n    " bytes "${bytes}")
file(WRITE ${OUTPUT}.new
"// Made at build time from a form source by kovformconv and embedform.cmake: do not edit.
#include \"${HEADER}\"

namespace ${NAMESPACE} {

extern const unsigned char ${NAME}[] = {
    ${bytes}
};
extern const unsigned int ${NAME}Size = ${size};

} // namespace ${NAMESPACE}
")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)

# cmake -DINPUT=<file> -DOUTPUT=<file.cpp> -DFUNCTION=<name in namespace pictures> -P embed_file.cmake
# Writes a C++ source that holds the input file as a byte set: 32-bit 1, 32-bit length, the bytes.
file(SIZE "${INPUT}" length)
file(READ "${INPUT}" hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)"
       "\\1\n" bytes "${bytes}")
get_filename_component(name "${INPUT}" NAME)
file(WRITE "${OUTPUT}" "// Made from ${name} at build time.
#include <cstddef>

#include \"reader/assets/pictures.h\"

namespace {
struct Block {
  ByteSetHeader header;
  unsigned char bytes[${length}];
};
static_assert(offsetof(Block, bytes) == sizeof(ByteSetHeader));
constexpr Block block = {{1, ${length}}, {
${bytes}}};
}  // namespace

const ByteSetHeader* pictures::${FUNCTION}() { return &block.header; }
")

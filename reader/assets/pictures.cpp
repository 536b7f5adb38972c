#include "reader/assets/pictures.h"

namespace pictures {

std::string_view FileBytes(const ByteSetHeader* picture) {
  // The file's bytes follow the header in the same block.
  return {reinterpret_cast<const char*>(picture + 1), static_cast<std::size_t>(picture->length)};
}

}  // namespace pictures

#pragma once
// The largest picture the runtime decodes. A file's header may declare any size, so a few hostile bytes
// could otherwise ask for gigabytes; anything larger is refused before its pixels are allocated.
#include <cstdint>

namespace runtime {

constexpr std::int64_t MaxPictureSide = 16384;
constexpr std::int64_t MaxPictureBytes = std::int64_t{256} << 20;   // at 4 bytes a pixel

constexpr bool IsWithinPictureBounds(std::int64_t width, std::int64_t height) {
  return width > 0 && height > 0 && width <= MaxPictureSide && height <= MaxPictureSide &&
         width * height * 4 <= MaxPictureBytes;
}

}  // namespace runtime

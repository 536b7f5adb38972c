#pragma once
// Image files as the runtime reads them: icon files with one image, 24-bit bitmap files, progressive
// JPEG files.
#include <cstdint>
#include <vector>

#include "canvas.h"

using Bytes = std::vector<std::uint8_t>;

// One image of 24 or 32 bits, bottom-up, with its 1-bit mask (set where the image is transparent).
Bytes IconFile(const Canvas& canvas, int bitsPerPixel);
// A 24-bit bitmap file, bottom-up; alpha is ignored.
Bytes BitmapFile(const Canvas& canvas);
// Progressive JPEG, 24-bit colour; alpha is ignored.
Bytes ProgressiveJpegFile(const Canvas& canvas, int quality);

#pragma once
// JPEG data decoded with libjpeg (baseline and progressive; colour, greyscale and CMYK). Corrupt or
// truncated data, other colour spaces and pictures beyond the runtime's bounds give a null image instead
// of ending the program, as libjpeg's own error handler would.
#include <QImage>
#include <string_view>

namespace runtime {

bool LooksLikeJpeg(std::string_view bytes);
QImage DecodeJpeg(std::string_view bytes);

}  // namespace runtime

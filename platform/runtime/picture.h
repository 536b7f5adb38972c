#pragma once
// Pictures stored with the window definitions: JPEG (through libjpeg), icon and bitmap files. An icon or
// bitmap without alpha gets its top-left pixel's colour transparent. Undecodable bytes give a null image.
#include <QImage>
#include <string_view>

namespace runtime {

QImage DecodePicture(std::string_view fileBytes);

}  // namespace runtime

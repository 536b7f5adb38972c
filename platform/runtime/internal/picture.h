#pragma once
// Pictures stored with the window definitions: JPEG (through libjpeg), icon and bitmap files. An icon or
// bitmap without alpha gets its top-left pixel's colour transparent. Undecodable bytes, and pictures beyond
// the bounds of picture_bounds.h, give a null image.
#include <QIcon>
#include <QImage>
#include <QRect>
#include <cstdint>
#include <string_view>

class QPainter;

namespace runtime {

QImage DecodePicture(std::string_view fileBytes);

// An icon file as the system shows icons: every image it holds, transparent where its alpha or mask
// says so (no top-left rule). Undecodable bytes give a null icon; images beyond the bounds are left out.
QIcon IconFromFile(std::string_view fileBytes);

// Draws a window's background picture in its client area; mode 3 stretches it over the whole area
// without keeping its proportions, any other mode draws it once at the top-left corner.
void PaintBackPicture(QPainter& painter, const QRect& clientArea, const QImage& picture, std::int32_t mode);

}  // namespace runtime

#include "platform/runtime/internal/jpeg_decoder.h"

#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

#include "platform/runtime/internal/picture_bounds.h"

namespace runtime {
namespace {

struct ErrorManager {
  jpeg_error_mgr standard;
  std::jmp_buf escape;
};

[[noreturn]] void EscapeOnError(j_common_ptr decoder) {
  std::longjmp(reinterpret_cast<ErrorManager*>(decoder->err)->escape, 1);
}

void IgnoreMessage(j_common_ptr) {}

// Any other colour space is left unknown, which no image format takes.
void ChooseOutputSpace(jpeg_decompress_struct& decoder) {
  switch (decoder.jpeg_color_space) {
    case JCS_GRAYSCALE: decoder.out_color_space = JCS_GRAYSCALE; break;
    case JCS_CMYK:
    case JCS_YCCK: decoder.out_color_space = JCS_CMYK; break;
    case JCS_RGB:
    case JCS_YCbCr: decoder.out_color_space = JCS_RGB; break;
    default: decoder.out_color_space = JCS_UNKNOWN; break;
  }
}

QImage::Format FormatFor(const jpeg_decompress_struct& decoder) {
  switch (decoder.out_color_space) {
    case JCS_GRAYSCALE: return QImage::Format_Grayscale8;
    case JCS_RGB: return QImage::Format_RGB888;
    case JCS_CMYK: return QImage::Format_RGB32;
    default: return QImage::Format_Invalid;
  }
}

// CMYK JPEGs with an APP14 marker store the inks inverted, so each channel times K gives the colour directly.
void CmykToRgb(const JSAMPLE* cmyk, QRgb* rgb, JDIMENSION width) {
  for (JDIMENSION x = 0; x < width; ++x, cmyk += 4) {
    const int k = cmyk[3];
    rgb[x] = qRgb(cmyk[0] * k / 255, cmyk[1] * k / 255, cmyk[2] * k / 255);
  }
}

// Kept apart from every C++ object with a destructor, since libjpeg's errors arrive by longjmp. The
// image is made before the jump target can be taken and only filled afterwards.
bool Decode(jpeg_decompress_struct& decoder, ErrorManager& errors, std::string_view bytes, QImage& image,
            JSAMPLE* cmykRow) {
  if (setjmp(errors.escape) != 0) return false;
  jpeg_mem_src(&decoder, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&decoder, TRUE);
  ChooseOutputSpace(decoder);
  jpeg_start_decompress(&decoder);
  if (image.width() != static_cast<int>(decoder.output_width) ||
      image.height() != static_cast<int>(decoder.output_height) || image.format() != FormatFor(decoder)) {
    return false;
  }
  while (decoder.output_scanline < decoder.output_height) {
    auto* line = image.scanLine(static_cast<int>(decoder.output_scanline));
    JSAMPROW row = decoder.out_color_space == JCS_CMYK ? cmykRow : line;
    jpeg_read_scanlines(&decoder, &row, 1);
    if (decoder.out_color_space == JCS_CMYK) CmykToRgb(cmykRow, reinterpret_cast<QRgb*>(line), decoder.output_width);
  }
  jpeg_finish_decompress(&decoder);
  return true;
}

// Reads the header alone, to size the image before decoding.
bool ReadSize(jpeg_decompress_struct& decoder, ErrorManager& errors, std::string_view bytes, QImage::Format& format,
              JDIMENSION& width, JDIMENSION& height) {
  if (setjmp(errors.escape) != 0) return false;
  jpeg_mem_src(&decoder, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&decoder, TRUE);
  ChooseOutputSpace(decoder);
  jpeg_calc_output_dimensions(&decoder);
  format = FormatFor(decoder);
  width = decoder.output_width;
  height = decoder.output_height;
  jpeg_abort_decompress(&decoder);
  return true;
}

}  // namespace

bool LooksLikeJpeg(std::string_view bytes) { return bytes.size() >= 3 && bytes.substr(0, 3) == "\xFF\xD8\xFF"; }

QImage DecodeJpeg(std::string_view bytes) {
  if (!LooksLikeJpeg(bytes)) return {};
  jpeg_decompress_struct decoder{};
  ErrorManager errors{};
  decoder.err = jpeg_std_error(&errors.standard);
  errors.standard.error_exit = EscapeOnError;
  errors.standard.output_message = IgnoreMessage;
  jpeg_create_decompress(&decoder);
  // libjpeg's own buffers (a progressive picture holds all its coefficients) stay within the same bound.
  decoder.mem->max_memory_to_use = 2 * MaxPictureBytes;

  QImage::Format format = QImage::Format_Invalid;
  JDIMENSION width = 0, height = 0;
  QImage image;
  if (ReadSize(decoder, errors, bytes, format, width, height) && format != QImage::Format_Invalid &&
      IsWithinPictureBounds(width, height)) {
    image = QImage(static_cast<int>(width), static_cast<int>(height), format);
    std::vector<JSAMPLE> cmykRow(format == QImage::Format_RGB32 ? std::size_t{width} * 4 : 0);
    if (image.isNull() || !Decode(decoder, errors, bytes, image, cmykRow.data())) image = QImage();
  }
  jpeg_destroy_decompress(&decoder);
  return image;
}

}  // namespace runtime

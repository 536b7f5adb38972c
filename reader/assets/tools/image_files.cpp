/*
 * Encodes a Canvas into icon, bitmap and JPEG bytes held in memory. The icon and bitmap writers
 * compute their sizes first, since the headers come before the pixels, then append header and rows
 * through shared helpers. These helpers append in call order, so the order of the calls is the
 * file layout. Pixels come from Canvas::Channel, which gives zeros for fully transparent ones;
 * those turn black in the formats that drop alpha.
 */
#include "image_files.h"

#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace {

void Put16(Bytes& out, std::uint32_t v) {
  out.push_back(v & 0xff);
  out.push_back((v >> 8) & 0xff);
}

// Low half first, which together with Put16 gives little-endian order on any host.
void Put32(Bytes& out, std::uint32_t v) {
  Put16(out, v & 0xffff);
  Put16(out, v >> 16);
}

// Rounds the bits up to whole 32-bit units: 5 pixels of 24 bits are 120 bits, giving 16 bytes, one
// of them padding.
int RowBytes(int width, int bitsPerPixel) { return (width * bitsPerPixel + 31) / 32 * 4; }

void PutInfoHeader(Bytes& out, int width, int height, int bitsPerPixel, std::uint32_t imageBytes) {
  Put32(out, 40);
  Put32(out, width);
  Put32(out, height);
  Put16(out, 1);
  Put16(out, bitsPerPixel);
  Put32(out, 0);   // no compression
  Put32(out, imageBytes);
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, 0);
}

// Pixel rows bottom-up in blue, green, red (and alpha) order, each padded to 32 bits.
void PutPixels(Bytes& out, const Canvas& canvas, int bitsPerPixel) {
  const int padding = RowBytes(canvas.width(), bitsPerPixel) - canvas.width() * bitsPerPixel / 8;
  for (int y = canvas.height() - 1; y >= 0; --y) {
    for (int x = 0; x < canvas.width(); ++x) {
      out.push_back(canvas.Channel(x, y, 2));
      out.push_back(canvas.Channel(x, y, 1));
      out.push_back(canvas.Channel(x, y, 0));
      if (bitsPerPixel == 32) out.push_back(canvas.Channel(x, y, 3));
    }
    out.insert(out.end(), padding, 0);
  }
}

void PutMask(Bytes& out, const Canvas& canvas) {
  const int rowBytes = RowBytes(canvas.width(), 1);
  for (int y = canvas.height() - 1; y >= 0; --y) {
    // Starts with all bits clear, meaning opaque. The leftmost pixel takes the highest bit of each
    // byte, so x = 10 sets 0x20 in byte 1.
    Bytes row(rowBytes, 0);
    for (int x = 0; x < canvas.width(); ++x)
      if (canvas.Channel(x, y, 3) == 0) row[x / 8] |= 0x80 >> (x % 8);
    out.insert(out.end(), row.begin(), row.end());
  }
}

}  // namespace

Bytes IconFile(const Canvas& canvas, int bitsPerPixel) {
  const int width = canvas.width(), height = canvas.height();
  const std::uint32_t pixelBytes = RowBytes(width, bitsPerPixel) * height;
  const std::uint32_t maskBytes = RowBytes(width, 1) * height;
  // For the 240 x 240 tray icon at 32 bits this is 40 + 230400 + 7680 = 238120, and the 22 bytes
  // in front make a file of 238142.
  const std::uint32_t imageBytes = 40 + pixelBytes + maskBytes;
  Bytes out;
  Put16(out, 0);   // reserved
  Put16(out, 1);   // icon
  Put16(out, 1);   // one image
  out.push_back(width & 0xff);   // 256 would be written as 0
  out.push_back(height & 0xff);
  out.push_back(0);   // no palette
  out.push_back(0);
  Put16(out, 1);   // planes
  Put16(out, bitsPerPixel);
  Put32(out, imageBytes);
  // Offset of the image: 6 bytes of file header plus 16 for the single directory entry.
  Put32(out, 22);
  // The image's height counts the pixel rows and the mask rows together.
  PutInfoHeader(out, width, height * 2, bitsPerPixel, pixelBytes + maskBytes);
  PutPixels(out, canvas, bitsPerPixel);
  PutMask(out, canvas);
  return out;
}

Bytes BitmapFile(const Canvas& canvas) {
  const std::uint32_t pixelBytes = RowBytes(canvas.width(), 24) * canvas.height();
  Bytes out;
  out.push_back('B');
  out.push_back('M');
  Put32(out, 14 + 40 + pixelBytes);
  Put32(out, 0);
  // The pixels start right after the two headers, at byte 54.
  Put32(out, 14 + 40);
  PutInfoHeader(out, canvas.width(), canvas.height(), 24, pixelBytes);
  PutPixels(out, canvas, 24);
  return out;
}

Bytes ProgressiveJpegFile(const Canvas& canvas, int quality) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr error;
  // The standard error handler ends the process on a fatal library error, so no failure is
  // returned to the caller.
  cinfo.err = jpeg_std_error(&error);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // The library allocates the buffer and may replace it as it grows, so buffer and size are read
  // only after jpeg_finish_compress.
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = canvas.width();
  cinfo.image_height = canvas.height();
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  // Needs the input colour space to be set already, and must precede the quality and progression
  // calls, which adjust these defaults.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_simple_progression(&cinfo);
  jpeg_start_compress(&cinfo, TRUE);
  Bytes row(static_cast<std::size_t>(canvas.width()) * 3);
  // jpeg_write_scanlines advances next_scanline, which ends the loop.
  while (cinfo.next_scanline < cinfo.image_height) {
    const int y = cinfo.next_scanline;
    for (int x = 0; x < canvas.width(); ++x)
      for (int c = 0; c < 3; ++c) row[x * 3 + c] = canvas.Channel(x, y, c);
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  Bytes out(buffer, buffer + size);
  // jpeg_destroy_compress does not release the output buffer; it came from malloc and belongs to
  // this function.
  std::free(buffer);
  return out;
}

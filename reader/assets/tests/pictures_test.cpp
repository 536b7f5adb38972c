/*
 * Takes the embedded picture files apart: small little-endian readers check the icon and bitmap
 * headers and pixels, and libjpeg decodes the splash picture. The icon tests run once for each
 * entry of the table below them. Their offsets rest on one layout: a 6-byte directory, a 16-byte
 * entry, a 40-byte bitmap header, the pixel rows and then the mask rows. Rows are stored from the
 * bottom up, so the top-left pixel starts the last row.
 */
#include "reader/assets/pictures.h"

#include <cstdio>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <jpeglib.h>

namespace {

// Goes through unsigned char because plain char may be signed, and a byte of 0xFF would then widen
// to -1 and fill the upper bits. The caller must keep at + 1 inside the file.
std::uint32_t Read16(std::string_view bytes, std::size_t at) {
  return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
}
std::uint32_t Read32(std::string_view bytes, std::size_t at) { return Read16(bytes, at) | Read16(bytes, at + 2) << 16; }
std::uint8_t Byte(std::string_view bytes, std::size_t at) { return static_cast<unsigned char>(bytes[at]); }

// Bitmap rows are padded to a multiple of 4 bytes. Sixteen pixels take 48 bytes at 24 bits, and 4
// bytes, not 2, at 1 bit.
int RowBytes(int width, int bits) { return (width * bits + 31) / 32 * 4; }

struct IconCase {
  const char* name;
  const ByteSetHeader* (*picture)();
  int size;
  int bits;
};

class IconFiles : public testing::TestWithParam<IconCase> {};

// One image, its directory entry and bitmap header agreeing with the bytes that follow.
TEST_P(IconFiles, HoldOneImageWithItsMask) {
  const IconCase& c = GetParam();
  const ByteSetHeader* block = c.picture();
  const std::string_view file = pictures::FileBytes(block);
  // For the tray icon this gives 960 * 240 = 230400 bytes of pixels and 32 * 240 = 7680 of mask;
  // with 62 bytes of headers the file has 238142.
  const std::size_t pixels = RowBytes(c.size, c.bits) * c.size, mask = RowBytes(c.size, 1) * c.size;
  ASSERT_EQ(block->one, 1);
  // An ASSERT, since the reads below use fixed offsets and must not run past a shorter file.
  ASSERT_EQ(file.size(), 22 + 40 + pixels + mask);

  EXPECT_EQ(Read16(file, 0), 0u);    // reserved
  EXPECT_EQ(Read16(file, 2), 1u);    // icon
  EXPECT_EQ(Read16(file, 4), 1u);    // one image
  // The directory gives width and height one byte each, so 240 still fits; the format writes 256
  // as 0.
  EXPECT_EQ(Byte(file, 6), c.size);  // width
  EXPECT_EQ(Byte(file, 7), c.size);  // height
  EXPECT_EQ(Byte(file, 8), 0);       // no palette
  EXPECT_EQ(Read16(file, 10), 1u);   // planes
  EXPECT_EQ(Read16(file, 12), static_cast<std::uint32_t>(c.bits));
  EXPECT_EQ(Read32(file, 14), file.size() - 22);
  EXPECT_EQ(Read32(file, 18), 22u);

  EXPECT_EQ(Read32(file, 22), 40u);
  EXPECT_EQ(Read32(file, 26), static_cast<std::uint32_t>(c.size));
  EXPECT_EQ(Read32(file, 30), static_cast<std::uint32_t>(2 * c.size));   // pixel rows and mask rows
  EXPECT_EQ(Read16(file, 34), 1u);
  EXPECT_EQ(Read16(file, 36), static_cast<std::uint32_t>(c.bits));
  EXPECT_EQ(Read32(file, 38), 0u);   // uncompressed
}

// 32-bit images are transparent where their mask says so and nowhere else; 24-bit ones are opaque
// on white, the top-left colour that the picture buttons draw transparent.
TEST_P(IconFiles, MaskAndBackgroundMatchThePixels) {
  const IconCase& c = GetParam();
  const std::string_view file = pictures::FileBytes(c.picture());
  const std::size_t pixelsAt = 62, maskAt = pixelsAt + RowBytes(c.size, c.bits) * c.size;
  const int bytesPerPixel = c.bits / 8;
  int transparent = 0;
  for (int row = 0; row < c.size; ++row) {
    for (int x = 0; x < c.size; ++x) {
      const std::size_t p = pixelsAt + row * RowBytes(c.size, c.bits) + x * bytesPerPixel;
      // The mask has one bit for a pixel, the leftmost in the highest bit: x = 10 is tested in
      // byte 1 with 0x80 >> 2 = 0x20.
      const bool masked = Byte(file, maskAt + row * RowBytes(c.size, 1) + x / 8) & (0x80 >> (x % 8));
      // The fourth byte of a 32-bit pixel is its alpha. A 24-bit pixel has none, so clear stays
      // false and its mask bit must be 0.
      const bool clear = c.bits == 32 && Byte(file, p + 3) == 0;
      ASSERT_EQ(masked, clear) << "pixel " << x << ", row " << row << " from the bottom";
      transparent += clear;
    }
  }
  const std::size_t topLeft = pixelsAt + (c.size - 1) * RowBytes(c.size, c.bits);
  if (c.bits == 32) {
    EXPECT_EQ(Byte(file, topLeft + 3), 0) << "transparent background";
    EXPECT_GT(transparent, 0);
    // The limit is three quarters of the area, 192 of 256 pixels for a 16 x 16 picture.
    EXPECT_LT(transparent, c.size * c.size / 2 + c.size * c.size / 4) << "the picture is mostly empty";
  } else {
    EXPECT_EQ(Read16(file, topLeft) | Byte(file, topLeft + 2) << 16, 0xFFFFFFu) << "white background";
  }
}

// The music note is left out because it is a bitmap file without icon directory or mask. The last
// argument names the test runs, so the names must be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(Pictures, IconFiles,
                         testing::Values(IconCase{"TrayIcon", pictures::TrayIcon, 240, 32},
                                         IconCase{"OpenFolder", pictures::OpenFolderButton, 16, 24},
                                         IconCase{"HeartFolder", pictures::HeartFolderButton, 16, 32},
                                         IconCase{"Lips", pictures::LipsButton, 16, 32}),
                         [](const testing::TestParamInfo<IconCase>& info) { return info.param.name; });

TEST(TrayIcon, IsExactlyTheSizeTheRuntimeExpects) {
  EXPECT_EQ(pictures::TrayIcon()->length, 238142);
  EXPECT_EQ(pictures::FileBytes(pictures::TrayIcon()).size(), 238142u);
}

TEST(TrayIcon, LowerLipIsRed) {
  const std::string_view file = pictures::FileBytes(pictures::TrayIcon());
  // Row 190 from the top, in the middle: the full lower lip.
  const std::size_t p = 62 + (239 - 190) * 240 * 4 + 120 * 4;
  // Pixels are stored as blue, green, red, alpha, so p + 2 is the red byte. Row 190 from the top
  // is row 49 from the bottom, which puts p at 62 + 47040 + 480 = 47582.
  EXPECT_EQ(Byte(file, p + 3), 255);
  EXPECT_GT(Byte(file, p + 2), 150);
  EXPECT_LT(Byte(file, p + 1), 100);
  EXPECT_LT(Byte(file, p), 100);
}

TEST(MusicNoteButton, IsA24BitBitmapFileOnWhite) {
  const std::string_view file = pictures::FileBytes(pictures::MusicNoteButton());
  // File header, bitmap header and 16 rows of 48 bytes make 822; no mask follows.
  ASSERT_EQ(file.size(), 14u + 40 + 16 * 48);
  EXPECT_EQ(file.substr(0, 2), "BM");
  EXPECT_EQ(Read32(file, 2), file.size());
  EXPECT_EQ(Read32(file, 10), 54u);
  EXPECT_EQ(Read32(file, 14), 40u);
  EXPECT_EQ(Read32(file, 18), 16u);
  EXPECT_EQ(Read32(file, 22), 16u);   // positive: bottom-up
  EXPECT_EQ(Read16(file, 28), 24u);
  EXPECT_EQ(Read32(file, 30), 0u);
  const std::size_t topLeft = 54 + 15 * 48;
  EXPECT_EQ(Read16(file, topLeft) | Byte(file, topLeft + 2) << 16, 0xFFFFFFu);
}

TEST(SplashPicture, IsAProgressiveJpegOf540By391InColour) {
  const std::string_view file = pictures::FileBytes(pictures::SplashPicture());
  EXPECT_GE(file.size(), 30000u);
  EXPECT_LE(file.size(), 40000u);

  jpeg_decompress_struct cinfo;
  jpeg_error_mgr error;
  // The standard handler ends the process on a fatal error, so a file that libjpeg cannot read at
  // all stops the whole test program instead of failing one check.
  cinfo.err = jpeg_std_error(&error);
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(file.data()), file.size());
  ASSERT_EQ(jpeg_read_header(&cinfo, TRUE), JPEG_HEADER_OK);
  EXPECT_TRUE(cinfo.progressive_mode);
  EXPECT_EQ(cinfo.image_width, 540u);
  EXPECT_EQ(cinfo.image_height, 391u);
  EXPECT_EQ(cinfo.num_components, 3);

  // The whole picture decodes, and it is a blue field.
  cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&cinfo);
  // output_width is filled in by jpeg_start_decompress, so the buffer can only be sized after it.
  // The colour space had to be set before that call and after the header was read, which sets its
  // default.
  std::vector<unsigned char> row(cinfo.output_width * 3);
  double sum[3] = {};
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW rows[] = {row.data()};
    jpeg_read_scanlines(&cinfo, rows, 1);
    // Samples run red, green, blue, so i % 3 picks the channel and sum[2] collects blue.
    for (std::size_t i = 0; i < row.size(); ++i) sum[i % 3] += row[i];
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  // libjpeg patches over damaged data with a warning and carries on, so only a count of zero shows
  // that the picture decoded intact.
  EXPECT_EQ(error.num_warnings, 0);
  EXPECT_GT(sum[2], sum[0] * 1.5);
  EXPECT_GT(sum[2], sum[1] * 1.2);
}

}  // namespace

/*
 * Builds JPEG, bitmap and icon files in memory and checks what the runtime decodes, paints and
 * shows from them. EncodeJpeg lets libjpeg do the writing; Dib writes a bitmap body byte by byte
 * through Put, and IconFile and BitmapFile set a header before such a body. WithDeclaredSize,
 * MonochromeBitmap and PngIcon make short files that declare large sizes. The tests share one
 * TestApplication, created before the first of them and deleted after the last, so the program
 * icon set by a test outlives it.
 */
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/runtime/internal/picture.h"
#include "platform/runtime/program_icon.h"
#include "platform/runtime/testing/runtime_testing.h"

// After the runtime's headers: libjpeg defines TRUE and FALSE as macros.
#include <jpeglib.h>

namespace {

// Any two of these differ by far more than Near's tolerance in some channel, so lossy JPEG colours
// can't be taken for one another. Their alpha is 0xFF, which lets lossless pictures be compared
// exactly.
constexpr QRgb Red = 0xFFE00000, Blue = 0xFF0000E0, Green = 0xFF00C000, White = 0xFFFFFFFF, Yellow = 0xFFF0F000;

// A picture of four quadrants: red, green above; blue, yellow below.
QRgb QuadrantColour(int x, int y, int width, int height) {
  // The halves round down: of 391 rows, 0 to 194 are above and 195 to 390 below.
  if (y < height / 2) return x < width / 2 ? Red : Green;
  return x < width / 2 ? Blue : Yellow;
}

// Encodes the quadrants in memory, row by row. The result is lossy even at quality 95, so its
// pixels are compared through Near.
std::string EncodeJpeg(int width, int height, bool progressive, bool greyscale = false) {
  jpeg_compress_struct encoder{};
  jpeg_error_mgr errors{};
  // The error handler has to be in place before jpeg_create_compress, which may already report
  // through it.
  encoder.err = jpeg_std_error(&errors);
  jpeg_create_compress(&encoder);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // With a null buffer and size 0, libjpeg allocates the output itself and enlarges it as needed;
  // the caller must free it.
  jpeg_mem_dest(&encoder, &buffer, &size);
  encoder.image_width = static_cast<JDIMENSION>(width);
  encoder.image_height = static_cast<JDIMENSION>(height);
  encoder.input_components = greyscale ? 1 : 3;
  encoder.in_color_space = greyscale ? JCS_GRAYSCALE : JCS_RGB;
  // Reads in_color_space, so the colour space is set before. It also clears any scan script, so
  // jpeg_simple_progression has to come after.
  jpeg_set_defaults(&encoder);
  jpeg_set_quality(&encoder, 95, TRUE);
  if (progressive) jpeg_simple_progression(&encoder);
  jpeg_start_compress(&encoder, TRUE);
  std::vector<JSAMPLE> row(static_cast<std::size_t>(width) * encoder.input_components);
  while (encoder.next_scanline < encoder.image_height) {
    const int y = static_cast<int>(encoder.next_scanline);
    for (int x = 0; x < width; ++x) {
      const QRgb colour = QuadrantColour(x, y, width, height);
      if (greyscale) {
        row[x] = static_cast<JSAMPLE>(qGray(colour));
      } else {
        row[3 * x] = static_cast<JSAMPLE>(qRed(colour));
        row[3 * x + 1] = static_cast<JSAMPLE>(qGreen(colour));
        row[3 * x + 2] = static_cast<JSAMPLE>(qBlue(colour));
      }
    }
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&encoder, rows, 1);
  }
  // Writes out what is still pending and stores the final address and length in buffer and size,
  // which are not valid before this.
  jpeg_finish_compress(&encoder);
  jpeg_destroy_compress(&encoder);
  // Destroying the encoder leaves the output buffer alone, so it is copied here and then freed.
  std::string bytes(reinterpret_cast<char*>(buffer), size);
  std::free(buffer);
  return bytes;
}

// Appends the low bytes of the value, lowest first: 0x1234 with width 2 becomes 34 12. The width
// may be 4 at most, as a larger shift of 32 bits is undefined.
void Put(std::string& bytes, std::uint32_t value, int width) {
  for (int i = 0; i < width; ++i) bytes.push_back(static_cast<char>(value >> (8 * i)));
}

// A bottom-up device-independent bitmap of 24 or 32 bits from top-down pixels; with a mask (true:
// transparent), the icon form: the height doubled and the 1-bit mask after the colours.
std::string Dib(int width, int height, int bitCount, const std::vector<QRgb>& pixels,
                const std::vector<bool>* mask = nullptr) {
  std::string bytes;
  // The header's own length: 4 + 4 + 4 + 2 + 2 bytes and six zero fields of 4 make 40. The zeros
  // include the compression field, meaning plain pixels.
  Put(bytes, 40, 4);
  Put(bytes, static_cast<std::uint32_t>(width), 4);
  Put(bytes, static_cast<std::uint32_t>(mask != nullptr ? 2 * height : height), 4);
  Put(bytes, 1, 2);
  Put(bytes, static_cast<std::uint32_t>(bitCount), 2);
  for (int i = 0; i < 6; ++i) Put(bytes, 0, 4);
  // Rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits take 15 bytes, stored as 16.
  const int rowBytes = (width * bitCount / 8 + 3) / 4 * 4;
  for (int y = height - 1; y >= 0; --y) {
    std::string row;
    for (int x = 0; x < width; ++x) {
      const QRgb p = pixels[static_cast<std::size_t>(y * width + x)];
      row += {static_cast<char>(qBlue(p)), static_cast<char>(qGreen(p)), static_cast<char>(qRed(p))};
      if (bitCount == 32) row.push_back(static_cast<char>(qAlpha(p)));
    }
    row.resize(static_cast<std::size_t>(rowBytes), '\0');
    bytes += row;
  }
  if (mask != nullptr) {
    // Mask rows are padded to 32 bits as well: widths of 4 and 16 both take 4 bytes.
    const int maskRowBytes = (width + 31) / 32 * 4;
    for (int y = height - 1; y >= 0; --y) {
      std::string row(static_cast<std::size_t>(maskRowBytes), '\0');
      for (int x = 0; x < width; ++x) {
        // The leftmost pixel is the highest bit: x = 9 sets 0x40 in the second byte.
        if ((*mask)[static_cast<std::size_t>(y * width + x)]) row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
      }
      bytes += row;
    }
  }
  return bytes;
}

// Wraps one image as an icon file: 6 bytes of header, one 16-byte directory entry, then the image,
// which therefore starts at offset 22.
std::string IconFile(int width, int height, int bitCount, const std::string& dib) {
  std::string bytes;
  Put(bytes, 0, 2);
  Put(bytes, 1, 2);
  Put(bytes, 1, 2);
  // The directory has one byte for a side, so 256 is written as 0.
  bytes.push_back(static_cast<char>(width));
  bytes.push_back(static_cast<char>(height));
  Put(bytes, 0, 2);
  Put(bytes, 1, 2);
  Put(bytes, static_cast<std::uint32_t>(bitCount), 2);
  Put(bytes, static_cast<std::uint32_t>(dib.size()), 4);
  Put(bytes, 22, 4);
  return bytes + dib;
}

std::string BitmapFile(int width, int height, const std::vector<QRgb>& pixels) {
  const std::string dib = Dib(width, height, 24, pixels);
  std::string bytes = "BM";
  // The file header is 14 bytes, and 14 + 40 gives the pixel offset of 54 below. A 4 x 4 picture
  // has 48 bytes of pixels, 102 in all.
  Put(bytes, static_cast<std::uint32_t>(14 + dib.size()), 4);
  Put(bytes, 0, 4);
  Put(bytes, 54, 4);
  return bytes + dib;
}

// The JPEG's frame header made to declare another size; the data stays that of the small picture, which
// libjpeg pads out with grey.
std::string WithDeclaredSize(std::string jpeg, int width, int height) {
  // Starts after the two-byte start marker and goes from segment to segment until it meets a
  // baseline (C0) or progressive (C2) frame header.
  for (std::size_t at = 2; at + 9 < jpeg.size();) {
    const auto marker = static_cast<unsigned char>(jpeg[at + 1]);
    if (marker == 0xC0 || marker == 0xC2) {
      // Marker, length and sample precision take the first five bytes; height, then width follow,
      // high byte first. 65,000 is stored as FD E8.
      jpeg[at + 5] = static_cast<char>(height >> 8);
      jpeg[at + 6] = static_cast<char>(height);
      jpeg[at + 7] = static_cast<char>(width >> 8);
      jpeg[at + 8] = static_cast<char>(width);
      return jpeg;
    }
    // A segment's length counts its own two bytes but not the marker: length 16 at offset 2 leads
    // to offset 20. The casts to unsigned char keep bytes from 0x80 up from turning negative.
    at += 2 + (static_cast<std::size_t>(static_cast<unsigned char>(jpeg[at + 2])) << 8 |
               static_cast<unsigned char>(jpeg[at + 3]));
  }
  ADD_FAILURE() << "no frame header";
  return jpeg;
}

// A black 1-bit bitmap, a few bytes for each row however wide.
std::string MonochromeBitmap(int width, int height) {
  // 16,384 pixels take 2,048 bytes a row, and 16,385 take 2,052.
  const int rowBytes = (width + 31) / 32 * 4;
  std::string bytes = "BM";
  // 62 is 14 bytes of file header, 40 of bitmap header and two palette entries of 4. The zero
  // pixel bits choose the first entry, black.
  Put(bytes, static_cast<std::uint32_t>(62 + rowBytes * height), 4);
  Put(bytes, 0, 4);
  Put(bytes, 62, 4);
  Put(bytes, 40, 4);
  Put(bytes, static_cast<std::uint32_t>(width), 4);
  Put(bytes, static_cast<std::uint32_t>(height), 4);
  Put(bytes, 1, 2);
  Put(bytes, 1, 2);
  for (int i = 0; i < 6; ++i) Put(bytes, 0, 4);
  Put(bytes, 0x000000, 4);
  Put(bytes, 0xFFFFFF, 4);
  return bytes + std::string(static_cast<std::size_t>(rowBytes * height), '\0');
}

// An icon file whose one image is a PNG of this size.
std::string PngIcon(int width, int height) {
  QImage image(width, height, QImage::Format_Mono);
  image.fill(0);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  // A directory size of 0 x 0 stands for 256 x 256, so the size under test is found in the PNG's
  // own header alone.
  return IconFile(0, 0, 32, png.toStdString());
}

// A 4 x 4 picture on white with a blue cross, its top-left pixel white.
std::vector<QRgb> CrossOnWhite() {
  std::vector<QRgb> pixels(16, White);
  // Fills row 1 (indices 4 to 7) and column 1 (1, 5, 9, 13), leaving the top-left pixel cut off
  // from the other white ones.
  for (int i = 0; i < 4; ++i) pixels[static_cast<std::size_t>(4 + i)] = pixels[static_cast<std::size_t>(i * 4 + 1)] = Blue;
  return pixels;
}

// Compares channel by channel and ignores alpha: against Red's 224, a red value from 200 to 248
// passes.
bool Near(QRgb a, QRgb b, int tolerance = 24) {
  return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
         std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

class Pictures : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { application = new runtime::testing::TestApplication(ProgramDefinition{}, false); }
  static void TearDownTestSuite() { delete application; }
  static inline runtime::testing::TestApplication* application = nullptr;
};

TEST_F(Pictures, JpegIsDecodedBaselineProgressiveAndGreyscale) {
  for (const bool progressive : {false, true}) {
    const QImage picture = runtime::DecodePicture(EncodeJpeg(540, 391, progressive));
    ASSERT_EQ(picture.size(), QSize(540, 391)) << progressive;
    // The quadrants meet at (270, 195). The four points lie far from there, clear of the blur that
    // JPEG leaves along edges.
    EXPECT_TRUE(Near(picture.pixel(100, 100), Red));
    EXPECT_TRUE(Near(picture.pixel(440, 100), Green));
    EXPECT_TRUE(Near(picture.pixel(100, 300), Blue));
    EXPECT_TRUE(Near(picture.pixel(440, 300), Yellow));
    EXPECT_FALSE(picture.hasAlphaChannel());
  }
  const QImage grey = runtime::DecodePicture(EncodeJpeg(64, 64, false, true));
  ASSERT_EQ(grey.size(), QSize(64, 64));
  // qGray weighs the channels 11, 16 and 5 out of 32, so Red's 224 becomes 77.
  EXPECT_TRUE(Near(grey.pixel(10, 10), qRgb(qGray(Red), qGray(Red), qGray(Red))));
}

TEST_F(Pictures, BackPictureModeThreeStretchesOverTheWholeClientArea) {
  const QImage picture = runtime::DecodePicture(EncodeJpeg(540, 391, true));
  QImage client(420, 269, QImage::Format_RGB32);
  // Magenta isn't in the picture, so a pixel that stays magenta was not painted.
  client.fill(Qt::magenta);
  {
    // The painter's scope ends before the pixels are read, so that painting on the image is
    // finished.
    QPainter painter(&client);
    runtime::PaintBackPicture(painter, client.rect(), picture, 3);
  }
  EXPECT_TRUE(Near(client.pixel(2, 2), Red));
  EXPECT_TRUE(Near(client.pixel(417, 2), Green));
  EXPECT_TRUE(Near(client.pixel(2, 266), Blue));
  EXPECT_TRUE(Near(client.pixel(417, 266), Yellow));
  // Proportions are not kept: the quadrants meet at the middle of the area, not of a fitted copy.
  EXPECT_TRUE(Near(client.pixel(205, 130), Red));
  // The area's middle is (210, 134). A copy fitted to the height would be about 371 wide; set at
  // the left edge, its halves would meet near x = 186 and (205, 130) would be green.
  EXPECT_TRUE(Near(client.pixel(215, 140), Yellow));
  for (int y = 0; y < client.height(); ++y) {
    for (int x = 0; x < client.width(); ++x) ASSERT_NE(client.pixel(x, y), qRgb(255, 0, 255)) << x << "," << y;
  }
}

TEST_F(Pictures, CorruptOrTruncatedJpegNeverEndsTheProgram) {
  const std::string jpeg = EncodeJpeg(64, 64, false);
  // Starts like a JPEG and goes on as junk. libjpeg's standard handler exits the process on a
  // fatal error, so reaching the next line is part of the check.
  EXPECT_TRUE(runtime::DecodePicture(std::string("\xFF\xD8\xFF") + std::string(200, 'x')).isNull());
  // Whether half a file gives a picture is left open; the call just has to return.
  runtime::DecodePicture(jpeg.substr(0, jpeg.size() / 2));
  runtime::DecodePicture(jpeg.substr(0, 3));
  EXPECT_TRUE(runtime::DecodePicture("").isNull());
  EXPECT_TRUE(runtime::DecodePicture("not a picture").isNull());
}

// A few bytes may declare any size: beyond 16,384 a side or 256 MB of pixels nothing is allocated.
TEST_F(Pictures, PicturesBeyondTheBoundsGiveNothing) {
  // At four bytes a pixel, 8192 x 8192 is exactly 256 MB, so 8192 x 8193 is one row of 32,768
  // bytes too many although both sides are within 16,384.
  const std::string jpeg = EncodeJpeg(8, 8, false);
  const std::string progressive = EncodeJpeg(8, 8, true);
  const struct {
    const char* what;
    std::string file;
    QSize decoded;   // 0 x 0: refused
  } cases[] = {
      {"a JPEG of 65,000 x 65,000", WithDeclaredSize(jpeg, 65000, 65000), {0, 0}},
      {"a progressive JPEG of 65,000 x 65,000", WithDeclaredSize(progressive, 65000, 65000), {0, 0}},
      {"a JPEG one pixel too wide", WithDeclaredSize(jpeg, 16385, 8), {0, 0}},
      {"a JPEG just over 256 MB", WithDeclaredSize(jpeg, 8192, 8193), {0, 0}},
      {"a JPEG as wide as allowed", WithDeclaredSize(jpeg, 16384, 8), {16384, 8}},
      {"a bitmap one pixel too wide", MonochromeBitmap(16385, 1), {0, 0}},
      {"a bitmap as wide as allowed", MonochromeBitmap(16384, 1), {16384, 1}},
      {"an icon of a PNG one pixel too high", PngIcon(1, 16385), {0, 0}},
      {"an icon of a PNG as high as allowed", PngIcon(1, 16384), {1, 16384}},
  };
  for (const auto& [what, file, decoded] : cases) {
    EXPECT_EQ(runtime::DecodePicture(file).size(), decoded) << what;
  }
  // The icon path keeps the same limit on a side as DecodePicture.
  EXPECT_TRUE(runtime::IconFromFile(PngIcon(1, 16385)).isNull());
  EXPECT_FALSE(runtime::IconFromFile(PngIcon(1, 16384)).isNull());
}

TEST_F(Pictures, PicturesWithoutAlphaGetTheirTopLeftColourTransparent) {
  const std::vector<QRgb> pixels = CrossOnWhite();
  // The mask marks no pixel transparent, so the transparency found below comes from the top-left
  // colour.
  const std::vector<bool> opaque(16, false);
  const std::pair<const char*, std::string> files[] = {
      {"a 24-bit icon", IconFile(4, 4, 24, Dib(4, 4, 24, pixels, &opaque))},
      {"a 24-bit bitmap", BitmapFile(4, 4, pixels)},
  };
  for (const auto& [what, file] : files) {
    const QImage picture = runtime::DecodePicture(file);
    ASSERT_EQ(picture.size(), QSize(4, 4)) << what;
    EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0) << what;
    // The blue cross separates this white pixel from the top-left one: the colour is cleared
    // wherever it occurs, not just in the area joined to the corner.
    EXPECT_EQ(qAlpha(picture.pixel(3, 3)), 0) << what;
    EXPECT_EQ(picture.pixel(1, 0), Blue) << what;
    EXPECT_EQ(picture.pixel(2, 1), Blue) << what;
  }
}

TEST_F(Pictures, AnIconWithAlphaKeepsItsOwnTransparency) {
  std::vector<QRgb> pixels = CrossOnWhite();
  pixels[15] = 0x00000000;   // transparent in the image; white elsewhere stays opaque
  // An empty mask again, so the one transparent pixel owes its transparency to its alpha byte.
  const std::vector<bool> mask(16, false);
  const QImage picture = runtime::DecodePicture(IconFile(4, 4, 32, Dib(4, 4, 32, pixels, &mask)));
  ASSERT_EQ(picture.size(), QSize(4, 4));
  EXPECT_EQ(picture.pixel(0, 0), White);
  EXPECT_EQ(qAlpha(picture.pixel(3, 3)), 0);
  EXPECT_EQ(picture.pixel(1, 0), Blue);
}

TEST_F(Pictures, AnIconFileGivesTheNotificationAreaIcon) {
  const std::vector<bool> mask(256, false);
  const std::string file = IconFile(16, 16, 32, Dib(16, 16, 32, std::vector<QRgb>(256, Red), &mask));
  const QIcon icon = runtime::IconFromFile(file);
  ASSERT_FALSE(icon.isNull());
  // Asks for the size stored in the file, so no scaling blurs the colour and it can be compared
  // exactly.
  EXPECT_EQ(icon.pixmap(16, 16).toImage().pixel(8, 8), Red);
  EXPECT_TRUE(runtime::IconFromFile("junk").isNull());
}

TEST_F(Pictures, TheProgramIconIsWhatWindowsWithoutTheirOwnShow) {
  const std::vector<bool> mask(256, false);
  SetProgramIcon(IconFile(16, 16, 32, Dib(16, 16, 32, std::vector<QRgb>(256, Green), &mask)));
  EXPECT_EQ(QApplication::windowIcon().pixmap(16, 16).toImage().pixel(8, 8), Green);
  // Data that can't be decoded leaves the icon set before in place.
  SetProgramIcon("junk");
  EXPECT_EQ(QApplication::windowIcon().pixmap(16, 16).toImage().pixel(8, 8), Green);
}

}  // namespace

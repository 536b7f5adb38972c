#include "platform/runtime/internal/picture.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <optional>

#include "platform/runtime/internal/jpeg_decoder.h"
#include "platform/runtime/internal/picture_bounds.h"

namespace runtime {
namespace {

std::uint32_t Little(std::string_view bytes, std::size_t at, std::size_t width) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < width && at + i < bytes.size(); ++i) {
    value |= std::uint32_t{static_cast<unsigned char>(bytes[at + i])} << (8 * i);
  }
  return value;
}

void PutLittle(std::string& bytes, std::size_t at, std::uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
}

bool IsIconFile(std::string_view bytes) { return bytes.size() >= 6 && Little(bytes, 0, 2) == 0 && Little(bytes, 2, 2) == 1; }
bool IsBitmapFile(std::string_view bytes) { return bytes.size() >= 2 && bytes.substr(0, 2) == "BM"; }
bool IsPng(std::string_view bytes) { return bytes.size() >= 8 && bytes.substr(0, 8) == "\x89PNG\r\n\x1a\n"; }

void Bound(QImageReader& reader) { reader.setAllocationLimit(static_cast<int>(MaxPictureBytes >> 20)); }

bool IsWithinBounds(QSize size) { return IsWithinPictureBounds(size.width(), size.height()); }

// The image the reader is at, unless its header declares more than the bounds. A reader that cannot tell
// the size ahead (an icon's PNG image) is held by the allocation limit while it reads.
QImage ReadBounded(QImageReader& reader) {
  const QSize declared = reader.size();
  if (declared.isValid() && !IsWithinBounds(declared)) return {};
  QImage image = reader.read();
  return IsWithinBounds(image.size()) ? image : QImage();
}

QImage ReadImage(std::string_view bytes, const char* format, int index = 0) {
  QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, format);
  Bound(reader);
  if (index > 0 && !reader.jumpToImage(index)) return {};
  return ReadBounded(reader);
}

// The colour of the top-left pixel becomes transparent wherever it occurs.
QImage WithTopLeftTransparent(const QImage& picture) {
  if (picture.isNull()) return picture;
  QImage image = picture.convertToFormat(QImage::Format_ARGB32);
  const QRgb key = image.pixel(0, 0) & RGB_MASK;
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      if ((line[x] & RGB_MASK) == key) line[x] &= RGB_MASK;
    }
  }
  return image;
}

struct IconEntry {
  int index;
  std::string_view data;
};

// The largest image of an icon file; an entry whose data lies outside the file is skipped.
std::optional<IconEntry> LargestIconImage(std::string_view file) {
  std::optional<IconEntry> best;
  std::uint32_t bestArea = 0;
  const std::uint32_t count = Little(file, 4, 2);
  for (std::uint32_t i = 0; i < count && 6 + 16 * (i + 1) <= file.size(); ++i) {
    const std::size_t entry = 6 + 16 * i;
    const std::uint32_t width = Little(file, entry, 1) == 0 ? 256 : Little(file, entry, 1);
    const std::uint32_t height = Little(file, entry + 1, 1) == 0 ? 256 : Little(file, entry + 1, 1);
    const std::uint32_t size = Little(file, entry + 8, 4);
    const std::uint32_t offset = Little(file, entry + 12, 4);
    if (offset > file.size() || size > file.size() - offset) continue;
    if (!best || width * height > bestArea) {
      best = IconEntry{static_cast<int>(i), file.substr(offset, size)};
      bestArea = width * height;
    }
  }
  return best;
}

// An icon image below 32 bits per pixel, read as the bitmap it is without its mask: its colours
// alone, for the top-left rule.
QImage IconImageColours(std::string_view dib) {
  const std::uint32_t headerSize = Little(dib, 0, 4);
  const std::uint32_t bitCount = Little(dib, 14, 2);
  if (headerSize < 40 || dib.size() < headerSize) return {};
  std::uint32_t paletteEntries = Little(dib, 32, 4);
  if (paletteEntries == 0 && bitCount <= 8) paletteEntries = 1u << bitCount;
  // A stored count beyond what the image holds would only push the data offset astray (or wrap it).
  paletteEntries = std::min<std::uint32_t>(paletteEntries, (dib.size() - headerSize) / 4);
  std::string file(14, '\0');
  file[0] = 'B';
  file[1] = 'M';
  PutLittle(file, 2, static_cast<std::uint32_t>(14 + dib.size()));
  PutLittle(file, 10, 14 + headerSize + 4 * paletteEntries);
  file.append(dib);
  // The stored height counts the colour rows and the mask rows together.
  PutLittle(file, 14 + 8, static_cast<std::uint32_t>(static_cast<std::int32_t>(Little(dib, 8, 4)) / 2));
  PutLittle(file, 14 + 20, 0);
  return ReadImage(file, "BMP");
}

QImage DecodeIcon(std::string_view file) {
  const std::optional<IconEntry> entry = LargestIconImage(file);
  if (!entry) return {};
  if (IsPng(entry->data)) return ReadImage(entry->data, "PNG");
  if (Little(entry->data, 14, 2) == 32) return ReadImage(file, "ICO", entry->index);
  return WithTopLeftTransparent(IconImageColours(entry->data));
}

QImage DecodeBitmap(std::string_view file) {
  const QImage image = ReadImage(file, "BMP");
  return image.hasAlphaChannel() ? image : WithTopLeftTransparent(image);
}

}  // namespace

QImage DecodePicture(std::string_view fileBytes) {
  if (LooksLikeJpeg(fileBytes)) return DecodeJpeg(fileBytes);
  if (IsIconFile(fileBytes)) return DecodeIcon(fileBytes);
  if (IsBitmapFile(fileBytes)) return DecodeBitmap(fileBytes);
  return {};
}

QIcon IconFromFile(std::string_view fileBytes) {
  QIcon icon;
  QByteArray data = QByteArray::fromRawData(fileBytes.data(), static_cast<qsizetype>(fileBytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, IsIconFile(fileBytes) ? "ICO" : QByteArray());
  Bound(reader);
  const int count = std::max(reader.imageCount(), 1);
  for (int i = 0; i < count; ++i) {
    if (i > 0 && !reader.jumpToImage(i)) break;
    const QImage image = ReadBounded(reader);
    if (!image.isNull()) icon.addPixmap(QPixmap::fromImage(image));
  }
  return icon;
}

void PaintBackPicture(QPainter& painter, const QRect& clientArea, const QImage& picture, std::int32_t mode) {
  if (picture.isNull()) return;
  if (mode == 3) {
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(clientArea, picture);
    painter.restore();
  } else {
    painter.drawImage(clientArea.topLeft(), picture);
  }
}

}  // namespace runtime

/*
 * Converts between the raw values of property calls and C++ types. Incoming addresses become
 * views, which callers copy if they keep them; outgoing texts, byte sets and fonts become new heap
 * blocks. Fonts are stored with their own face name, and StoreFont and RecordOf translate between
 * that form and the pointer-carrying record.
 */
#include "platform/runtime/units/property_values.h"

#include <cstring>

#include "platform/runtime/internal/gbk_text.h"

namespace runtime {

std::string_view TextValue(std::uintptr_t valueLow) {
  return GbkView(reinterpret_cast<const char*>(valueLow));
}

std::string_view ByteSetValue(std::uintptr_t valueLow) {
  const auto* header = reinterpret_cast<const ByteSetHeader*>(valueLow);
  // The header is read only after the null test, and a negative length is refused before the cast
  // below could turn it into a huge size.
  if (header == nullptr || header->one != 1 || header->length < 0) return {};
  return {reinterpret_cast<const char*>(header + 1), static_cast<std::size_t>(header->length)};
}

std::uintptr_t HeapText(std::string_view gbk) { return reinterpret_cast<std::uintptr_t>(NewHeapText(gbk)); }

std::uintptr_t HeapByteSet(std::string_view bytes) {
  if (bytes.empty()) return 0;
  // The length in the header counts the data alone, while the block also has room for the header.
  auto* block = static_cast<char*>(AllocateMemory(static_cast<std::int32_t>(sizeof(ByteSetHeader) + bytes.size())));
  const ByteSetHeader header{1, static_cast<std::int32_t>(bytes.size())};
  std::memcpy(block, &header, sizeof header);
  std::memcpy(block + sizeof header, bytes.data(), bytes.size());
  return reinterpret_cast<std::uintptr_t>(block);
}

StoredFont StoreFont(const FontRecord& record) {
  StoredFont font;
  font.numbers = record;
  // The caller's pointer is dropped, as its text may not outlive the call. RecordOf supplies a
  // pointer to the copy instead.
  font.numbers.FaceName = nullptr;
  // Remembers a null face name apart from an empty one, which faceName alone could not do.
  font.hasFaceName = record.FaceName != nullptr;
  font.faceName = GbkView(record.FaceName);
  return font;
}

FontRecord RecordOf(const StoredFont& font) {
  FontRecord record = font.numbers;
  // The pointer is good only while font exists and its faceName is unchanged.
  record.FaceName = font.hasFaceName ? font.faceName.c_str() : nullptr;
  return record;
}

std::uintptr_t ReadFont(const StoredFont& font, std::int32_t member) {
  const FontRecord& n = font.numbers;
  switch (member) {
    case -1: {
      // One byte more for the closing zero: "Arial" takes 6. A null face name takes none.
      const std::size_t faceBytes = font.hasFaceName ? font.faceName.size() + 1 : 0;
      auto* block = static_cast<char*>(AllocateMemory(static_cast<std::int32_t>(sizeof(FontRecord) + faceBytes)));
      FontRecord record = n;
      record.FaceName = nullptr;
      if (font.hasFaceName) {
        // The name follows the record in the same block, so releasing that one block releases
        // both.
        char* face = block + sizeof(FontRecord);
        std::memcpy(face, font.faceName.c_str(), faceBytes);
        record.FaceName = face;
      }
      std::memcpy(block, &record, sizeof record);
      return reinterpret_cast<std::uintptr_t>(block);
    }
    case 0: return FromNumber(n.Angle);
    case 1: return FromNumber(n.Bold);
    case 2: return FromNumber(n.Italic);
    case 3: return FromNumber(n.StrikeOut);
    case 4: return FromNumber(n.Underline);
    case 5: return FromNumber(n.PointSize);
    case 6: return HeapText(font.faceName);
    default: return 0;
  }
}

void WriteFont(StoredFont& font, std::int32_t member, std::uintptr_t valueLow) {
  FontRecord& n = font.numbers;
  const std::int32_t number = NumberValue(valueLow);
  switch (member) {
    case -1:
      if (const auto* record = reinterpret_cast<const FontRecord*>(valueLow)) font = StoreFont(*record);
      break;
    case 0: n.Angle = number; break;
    case 1: n.Bold = number; break;
    case 2: n.Italic = number; break;
    case 3: n.StrikeOut = number; break;
    case 4: n.Underline = number; break;
    case 5: n.PointSize = number; break;
    case 6:
      // A null address clears the face name, while the address of an empty text stores an empty
      // name that counts as present.
      font.hasFaceName = valueLow != 0;
      font.faceName = TextValue(valueLow);
      break;
    default: break;
  }
}

}  // namespace runtime

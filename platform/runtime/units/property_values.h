#pragma once
// Property values as ReadUnitProperty and WriteUnitProperty carry them: a number in the low 32 bits,
// or the address of a text, byte set or font record. Values read out are new heap blocks.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime/runtime.h"

namespace runtime {

inline std::int32_t NumberValue(std::uintptr_t valueLow) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(valueLow));
}
inline std::uintptr_t FromNumber(std::int32_t number) { return static_cast<std::uint32_t>(number); }

// A text address (null: empty).
std::string_view TextValue(std::uintptr_t valueLow);
// A ByteSet block's bytes (null, or a block whose header is not (1, length >= 0): empty).
std::string_view ByteSetValue(std::uintptr_t valueLow);

std::uintptr_t HeapText(std::string_view gbk);       // 0 when empty
std::uintptr_t HeapByteSet(std::string_view bytes);  // 0 when empty

// A font as the runtime keeps it: the record's numbers with its own copy of the face name.
struct StoredFont {
  FontRecord numbers{};   // FaceName unused here
  std::string faceName;
  bool hasFaceName = false;
};
StoredFont StoreFont(const FontRecord& record);
// Member -1: a new heap FontRecord whose face name lies in the same block; members 0 to 6: that field
// (the face name as a new heap text).
std::uintptr_t ReadFont(const StoredFont& font, std::int32_t member);
// Member -1: valueLow is a FontRecord address (null ignored); members 0 to 5 set one number, 6 the face.
void WriteFont(StoredFont& font, std::int32_t member, std::uintptr_t valueLow);
FontRecord RecordOf(const StoredFont& font);   // FaceName points into font

}  // namespace runtime

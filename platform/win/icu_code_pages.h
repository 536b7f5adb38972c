#pragma once
// What the code pages take from ICU, the one place that includes it: the GBK tables of code page 936 as
// Windows has it (ICU's "windows-936", with its user-defined areas in the Private Use Area), built once,
// and UTF-8 to and from UTF-16.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace win_detail {

struct GbkTables {
  static constexpr char16_t NoCharacter = u'\uFFFD';
  static constexpr std::uint16_t NoBytes = 0xFFFF;   // no GBK sequence has 0xFF as its second byte

  // The character of each single byte; NoCharacter for a lead byte (0x81 to 0xFE).
  std::array<char16_t, 256> single;
  std::array<bool, 256> lead;
  // The character of lead and trail, at (lead - 0x81) * 256 + trail; NoCharacter where the pair is none.
  std::array<char16_t, 126 * 256> pair;
  // The bytes of each UTF-16 unit: below 0x100 one byte, otherwise lead * 256 + trail; NoBytes for a
  // character that the code page lacks and for surrogates. Every entry decodes back to its unit.
  std::array<std::uint16_t, 0x10000> bytes;

  char16_t Pair(unsigned char leadByte, unsigned char trail) const { return pair[(leadByte - 0x81) * 256 + trail]; }
};

// Built from ICU on first use; the same tables for every thread.
const GbkTables& Gbk();

// UTF-8 and UTF-16 both ways: each malformed sequence (or unpaired surrogate) becomes U+FFFD. Returns the
// length of the whole result, and writes it when out holds at least that many units; -1 when the input
// is too long for ICU. *substituted tells whether U+FFFD took the place of anything.
std::ptrdiff_t Utf8ToUtf16(std::string_view bytes, char16_t* out, std::size_t capacity);
std::ptrdiff_t Utf16ToUtf8(std::u16string_view text, char* out, std::size_t capacity, bool* substituted = nullptr);

}  // namespace win_detail

#include "platform/win/code_page.h"

#include <locale.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <cwctype>

#include "platform/win/icu_code_pages.h"

namespace {

using win_detail::Gbk;
using win_detail::GbkTables;

constexpr std::size_t NoRoom = static_cast<std::size_t>(-1);

bool IsSupported(UINT codePage) { return codePage == CP_ACP || codePage == CP_GBK || codePage == CP_UTF8; }
bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit < 0xDC00; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit < 0xE000; }

// The character at the start of bytes and how many bytes it takes: a pair when the first byte leads one
// that the code page maps, otherwise one byte, which is U+FFFD when it is no character on its own.
struct Character {
  char16_t unit;
  std::size_t size;
};
inline Character FirstCharacter(const GbkTables& tables, const unsigned char* at, const unsigned char* end) {
  const unsigned byte = at[0];
  if (tables.lead[byte] && at + 1 < end) {
    const char16_t unit = tables.Pair(static_cast<unsigned char>(byte), at[1]);
    if (unit != GbkTables::NoCharacter) return {unit, 2};
  }
  return {tables.single[byte], 1};
}

// Decodes GBK into out, or only counts the units when Write is false. NoRoom when out is too small.
template <bool Write>
std::size_t DecodeGbk(std::string_view bytes, char16_t* out, std::size_t capacity) {
  const GbkTables& tables = Gbk();
  const auto* at = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* end = at + bytes.size();
  std::size_t count = 0;
  while (at < end) {
    const Character character = FirstCharacter(tables, at, end);
    at += character.size;
    if constexpr (Write) {
      if (count == capacity) return NoRoom;
      out[count] = character.unit;
    }
    ++count;
  }
  return count;
}

// Encodes UTF-16 as GBK into out, or only counts the bytes when Write is false. A character the code
// page lacks, a surrogate pair or an unpaired surrogate becomes the one byte defaultChar. NoRoom when
// out is too small.
template <bool Write>
std::size_t EncodeGbk(std::u16string_view text, char* out, std::size_t capacity, char defaultChar, bool& usedDefault) {
  const GbkTables& tables = Gbk();
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::uint16_t code = tables.bytes[text[i]];
    if (code == GbkTables::NoBytes) {
      usedDefault = true;
      if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) ++i;
      code = static_cast<unsigned char>(defaultChar);
    }
    const std::size_t size = code < 0x100 ? 1 : 2;
    if constexpr (Write) {
      if (capacity - count < size) return NoRoom;
      if (size == 2) out[count++] = static_cast<char>(code >> 8);
      out[count++] = static_cast<char>(code & 0xFF);
    } else {
      count += size;
    }
  }
  return count;
}

// The size of a conversion into capacity units (0: only the size), as the Windows calls report it:
// the size when it fits, 0 when it does not or is too large for an int.
int Reported(std::ptrdiff_t size, int capacity) {
  if (size < 0 || size > INT_MAX) return 0;
  if (capacity > 0 && size > capacity) return 0;
  return static_cast<int>(size);
}

int Reported(std::size_t size, int capacity) {
  return size == NoRoom ? 0 : Reported(static_cast<std::ptrdiff_t>(std::min<std::size_t>(size, PTRDIFF_MAX)), capacity);
}

// Case mapping for whole characters, independent of the locale the process runs in.
class UnicodeLowerCase final {
 public:
  UnicodeLowerCase() : locale_(newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr))) {}
  ~UnicodeLowerCase() { if (locale_) freelocale(locale_); }
  UnicodeLowerCase(const UnicodeLowerCase&) = delete;
  UnicodeLowerCase& operator=(const UnicodeLowerCase&) = delete;

  // A character without a lower-case form, or any character when the locale is missing, stays as it is.
  char16_t Lower(char16_t unit) const {
    if (!locale_ || IsHighSurrogate(unit) || IsLowSurrogate(unit)) return unit;
    wint_t lowered = towlower_l(unit, locale_);
    return lowered <= 0xFFFF ? static_cast<char16_t>(lowered) : unit;
  }

 private:
  locale_t locale_;
};

}  // namespace

int MultiByteToWideChar(UINT codePage, DWORD, const char* multiByte, int cbMultiByte, WCHAR* wideChar,
                        int cchWideChar) {
  if (!IsSupported(codePage) || !multiByte || cbMultiByte == 0 || cbMultiByte < -1 || cchWideChar < 0 ||
      (cchWideChar > 0 && !wideChar)) {
    return 0;
  }
  const std::size_t length = cbMultiByte == -1 ? std::strlen(multiByte) + 1 : static_cast<std::size_t>(cbMultiByte);
  const std::string_view bytes(multiByte, length);
  const auto capacity = static_cast<std::size_t>(cchWideChar);
  if (codePage == CP_UTF8) {
    return Reported(win_detail::Utf8ToUtf16(bytes, cchWideChar > 0 ? wideChar : nullptr, capacity), cchWideChar);
  }
  return Reported(cchWideChar == 0 ? DecodeGbk<false>(bytes, nullptr, 0) : DecodeGbk<true>(bytes, wideChar, capacity),
                  cchWideChar);
}

int WideCharToMultiByte(UINT codePage, DWORD, const WCHAR* wideChar, int cchWideChar, char* multiByte,
                        int cbMultiByte, const char* defaultChar, BOOL* usedDefaultChar) {
  const bool utf8 = codePage == CP_UTF8;
  if (!IsSupported(codePage) || !wideChar || cchWideChar == 0 || cchWideChar < -1 || cbMultiByte < 0 ||
      (cbMultiByte > 0 && !multiByte) || (utf8 && (defaultChar || usedDefaultChar))) {
    return 0;
  }
  const std::u16string_view text = cchWideChar == -1
      ? std::u16string_view(wideChar, std::char_traits<char16_t>::length(wideChar) + 1)
      : std::u16string_view(wideChar, static_cast<std::size_t>(cchWideChar));
  const auto capacity = static_cast<std::size_t>(cbMultiByte);
  if (utf8) return Reported(win_detail::Utf16ToUtf8(text, cbMultiByte > 0 ? multiByte : nullptr, capacity), cbMultiByte);
  const char substitute = defaultChar ? *defaultChar : '?';
  bool used = false;
  const std::size_t size = cbMultiByte == 0 ? EncodeGbk<false>(text, nullptr, 0, substitute, used)
                                            : EncodeGbk<true>(text, multiByte, capacity, substitute, used);
  if (usedDefaultChar) *usedDefaultChar = used ? TRUE : FALSE;
  return Reported(size, cbMultiByte);
}

BOOL IsDBCSLeadByte(BYTE byte) { return Gbk().lead[byte] ? TRUE : FALSE; }

DWORD CharLowerBuffA(char* text, DWORD length) {
  if (!text) return 0;
  static const UnicodeLowerCase lowerCase;
  const GbkTables& tables = Gbk();
  auto* at = reinterpret_cast<unsigned char*>(text);
  const auto* end = at + length;
  while (at < end) {
    const Character character = FirstCharacter(tables, at, end);
    if (character.size == 1) {
      if (*at >= 'A' && *at <= 'Z') *at = static_cast<unsigned char>(*at + ('a' - 'A'));
    } else {
      // A double-byte character is lowered as a whole, and only into another double-byte character.
      const std::uint16_t lowered = tables.bytes[lowerCase.Lower(character.unit)];
      if (lowered != GbkTables::NoBytes && lowered >= 0x100) {
        at[0] = static_cast<unsigned char>(lowered >> 8);
        at[1] = static_cast<unsigned char>(lowered & 0xFF);
      }
    }
    at += character.size;
  }
  return length;
}

namespace code_page {

std::u16string Decode(UINT codePage, std::string_view bytes) {
  std::u16string text;
  if (codePage == CP_UTF8) {
    const std::ptrdiff_t size = win_detail::Utf8ToUtf16(bytes, nullptr, 0);
    if (size <= 0) return text;
    text.resize(static_cast<std::size_t>(size));
    win_detail::Utf8ToUtf16(bytes, text.data(), text.size());
  } else if (IsSupported(codePage)) {
    text.resize(DecodeGbk<false>(bytes, nullptr, 0));
    DecodeGbk<true>(bytes, text.data(), text.size());
  }
  return text;
}

std::string Encode(UINT codePage, std::u16string_view text, bool* usedDefaultChar) {
  std::string bytes;
  bool used = false;
  if (codePage == CP_UTF8) {
    const std::ptrdiff_t size = win_detail::Utf16ToUtf8(text, nullptr, 0);
    if (size > 0) {
      bytes.resize(static_cast<std::size_t>(size));
      win_detail::Utf16ToUtf8(text, bytes.data(), bytes.size(), &used);
    }
  } else if (IsSupported(codePage)) {
    bytes.resize(EncodeGbk<false>(text, nullptr, 0, '?', used));
    EncodeGbk<true>(text, bytes.data(), bytes.size(), '?', used);
  }
  if (usedDefaultChar) *usedDefaultChar = used;
  return bytes;
}

}  // namespace code_page

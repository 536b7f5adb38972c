#include "platform/win/code_page.h"

#include <locale.h>

#include <climits>
#include <cstring>
#include <cwctype>

#include "platform/win/iconv_converter.h"

namespace {

using win_detail::IconvConverter;

constexpr char16_t kReplacement = u'\uFFFD';
constexpr std::string_view kUtf8Replacement = "\xEF\xBF\xBD";

const char* CharsetOf(UINT codePage) {
  switch (codePage) {
    case CP_ACP:
    case CP_GBK: return "GBK";
    case CP_UTF8: return "UTF-8";
    default: return nullptr;
  }
}

std::u16string ToU16(const std::string& units) {
  std::u16string text(units.size() / 2, u'\0');
  std::memcpy(text.data(), units.data(), text.size() * 2);
  return text;
}

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit < 0xDC00; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit < 0xE000; }

// Decodes bytes, replacing each byte that does not start a valid character with U+FFFD.
bool DecodeInto(const char* charset, std::string_view bytes, std::u16string& text) {
  IconvConverter& converter = win_detail::ToUtf16(charset);
  std::string units;
  for (;;) {
    IconvConverter::Step step = converter.Convert(bytes, units);
    if (step == IconvConverter::Step::Done) break;
    if (step == IconvConverter::Step::Failed) return false;
    units.append(reinterpret_cast<const char*>(&kReplacement), sizeof kReplacement);
    bytes.remove_prefix(1);
  }
  text = ToU16(units);
  return true;
}

// Encodes text, replacing each character the charset lacks (or a surrogate without its partner) with
// the replacement bytes.
bool EncodeInto(const char* charset, std::u16string_view text, std::string_view replacement,
                std::string& bytes, bool& usedReplacement) {
  IconvConverter& converter = win_detail::FromUtf16(charset);
  std::string_view units(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(char16_t));
  usedReplacement = false;
  for (;;) {
    IconvConverter::Step step = converter.Convert(units, bytes);
    if (step == IconvConverter::Step::Done) return true;
    if (step == IconvConverter::Step::Failed) return false;
    bytes.append(replacement);
    usedReplacement = true;
    std::size_t rest = units.size() / sizeof(char16_t);
    std::u16string_view remaining = text.substr(text.size() - rest);
    bool pair = remaining.size() >= 2 && IsHighSurrogate(remaining[0]) && IsLowSurrogate(remaining[1]);
    units.remove_prefix(pair ? 2 * sizeof(char16_t) : sizeof(char16_t));
  }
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

// Lowers one double-byte character in place when its lower-case form is again one double-byte character.
void LowerDoubleByte(char* character) {
  static const UnicodeLowerCase lowerCase;
  std::u16string wide;
  if (!DecodeInto("GBK", std::string_view(character, 2), wide) || wide.size() != 1 || wide[0] == kReplacement) {
    return;
  }
  char16_t lowered = lowerCase.Lower(wide[0]);
  if (lowered == wide[0]) return;
  std::string bytes;
  bool replaced = false;
  if (!EncodeInto("GBK", std::u16string_view(&lowered, 1), "?", bytes, replaced) || replaced || bytes.size() != 2) {
    return;
  }
  std::memcpy(character, bytes.data(), 2);
}

}  // namespace

int MultiByteToWideChar(UINT codePage, DWORD, const char* multiByte, int cbMultiByte, WCHAR* wideChar,
                        int cchWideChar) {
  const char* charset = CharsetOf(codePage);
  if (!charset || !multiByte || cbMultiByte == 0 || cbMultiByte < -1 || cchWideChar < 0 ||
      (cchWideChar > 0 && !wideChar)) {
    return 0;
  }
  std::size_t length = cbMultiByte == -1 ? std::strlen(multiByte) + 1 : static_cast<std::size_t>(cbMultiByte);
  std::u16string wide;
  if (!DecodeInto(charset, std::string_view(multiByte, length), wide) || wide.size() > INT_MAX) return 0;
  int needed = static_cast<int>(wide.size());
  if (cchWideChar == 0) return needed;
  if (needed > cchWideChar) return 0;
  std::memcpy(wideChar, wide.data(), wide.size() * sizeof(WCHAR));
  return needed;
}

int WideCharToMultiByte(UINT codePage, DWORD, const WCHAR* wideChar, int cchWideChar, char* multiByte,
                        int cbMultiByte, const char* defaultChar, BOOL* usedDefaultChar) {
  const char* charset = CharsetOf(codePage);
  bool utf8 = codePage == CP_UTF8;
  if (!charset || !wideChar || cchWideChar == 0 || cchWideChar < -1 || cbMultiByte < 0 ||
      (cbMultiByte > 0 && !multiByte) || (utf8 && (defaultChar || usedDefaultChar))) {
    return 0;
  }
  std::u16string_view text = cchWideChar == -1
      ? std::u16string_view(wideChar, std::char_traits<char16_t>::length(wideChar) + 1)
      : std::u16string_view(wideChar, static_cast<std::size_t>(cchWideChar));
  std::string_view replacement = utf8 ? kUtf8Replacement : std::string_view(defaultChar ? defaultChar : "?", 1);
  std::string bytes;
  bool replaced = false;
  if (!EncodeInto(charset, text, replacement, bytes, replaced) || bytes.size() > INT_MAX) return 0;
  if (usedDefaultChar) *usedDefaultChar = replaced ? TRUE : FALSE;
  int needed = static_cast<int>(bytes.size());
  if (cbMultiByte == 0) return needed;
  if (needed > cbMultiByte) return 0;
  std::memcpy(multiByte, bytes.data(), bytes.size());
  return needed;
}

BOOL IsDBCSLeadByte(BYTE byte) { return byte >= 0x81 && byte <= 0xFE ? TRUE : FALSE; }

DWORD CharLowerBuffA(char* text, DWORD length) {
  if (!text) return 0;
  DWORD index = 0;
  while (index < length) {
    auto byte = static_cast<BYTE>(text[index]);
    if (IsDBCSLeadByte(byte)) {
      // A lead byte without its trail byte stays as it is.
      if (index + 1 == length) break;
      LowerDoubleByte(text + index);
      index += 2;
      continue;
    }
    if (byte >= 'A' && byte <= 'Z') text[index] = static_cast<char>(byte + ('a' - 'A'));
    ++index;
  }
  return length;
}

namespace code_page {

std::u16string Decode(UINT codePage, std::string_view bytes) {
  const char* charset = CharsetOf(codePage);
  std::u16string text;
  if (!charset || !DecodeInto(charset, bytes, text)) return {};
  return text;
}

std::string Encode(UINT codePage, std::u16string_view text, bool* usedDefaultChar) {
  const char* charset = CharsetOf(codePage);
  std::string bytes;
  bool replaced = false;
  std::string_view replacement = codePage == CP_UTF8 ? kUtf8Replacement : std::string_view("?");
  if (!charset || !EncodeInto(charset, text, replacement, bytes, replaced)) bytes.clear();
  if (usedDefaultChar) *usedDefaultChar = replaced;
  return bytes;
}

}  // namespace code_page

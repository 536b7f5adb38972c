// GBK conversion both ways and the case-insensitive helpers of the Windows layer. The input is taken as
// GBK bytes, as UTF-16 units and as a key name. Each output goes into a heap block of exactly the size
// the size query gave, so a write past it trips the sanitizer; a property that fails aborts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "platform/win/code_page.h"
#include "platform/win/registry.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

std::u16string DecodeGbk(std::string_view bytes) {
  if (bytes.empty()) return {};
  const int size = static_cast<int>(bytes.size());
  const int units = MultiByteToWideChar(CP_GBK, 0, bytes.data(), size, nullptr, 0);
  Check(units > 0 && units <= size);
  auto wide = std::make_unique<WCHAR[]>(static_cast<std::size_t>(units));
  Check(MultiByteToWideChar(CP_GBK, 0, bytes.data(), size, wide.get(), units) == units);
  if (units > 1) Check(MultiByteToWideChar(CP_GBK, 0, bytes.data(), size, wide.get(), units - 1) == 0);
  return std::u16string(wide.get(), static_cast<std::size_t>(units));
}

std::string EncodeGbk(std::u16string_view text, bool& used) {
  if (text.empty()) return {};
  const int units = static_cast<int>(text.size());
  BOOL queried = FALSE;
  const int size = WideCharToMultiByte(CP_GBK, 0, text.data(), units, nullptr, 0, nullptr, &queried);
  Check(size > 0 && size <= 2 * units);
  auto bytes = std::make_unique<char[]>(static_cast<std::size_t>(size));
  BOOL converted = FALSE;
  Check(WideCharToMultiByte(CP_GBK, 0, text.data(), units, bytes.get(), size, nullptr, &converted) == size);
  Check(queried == converted);
  if (size > 1) Check(WideCharToMultiByte(CP_GBK, 0, text.data(), units, bytes.get(), size - 1, nullptr, nullptr) == 0);
  used = converted != FALSE;
  return std::string(bytes.get(), static_cast<std::size_t>(size));
}

// Decoding then encoding gives the bytes back where they were valid, and "?" for each malformed byte.
void CheckGbkBytes(std::string_view bytes) {
  const std::u16string wide = DecodeGbk(bytes);
  bool used = false;
  const std::string back = EncodeGbk(wide, used);
  const bool malformed = wide.find(u'\uFFFD') != std::u16string::npos;
  Check(used == malformed);
  if (!malformed) Check(back == bytes);
  Check(DecodeGbk(back).size() == wide.size());
}

// Encoding then decoding gives the text back, but for "?" in place of each character GBK lacks.
void CheckUtf16(std::u16string_view text) {
  bool used = false;
  const std::string bytes = EncodeGbk(text, used);
  const std::u16string back = DecodeGbk(bytes);
  Check(back.find(u'\uFFFD') == std::u16string::npos);
  if (!used) Check(back == text);
  Check(back.size() <= text.size());
}

void CheckUtf8(std::string_view bytes) {
  if (bytes.empty()) return;
  const int size = static_cast<int>(bytes.size());
  const int units = MultiByteToWideChar(CP_UTF8, 0, bytes.data(), size, nullptr, 0);
  Check(units > 0 && units <= size);
  auto wide = std::make_unique<WCHAR[]>(static_cast<std::size_t>(units));
  Check(MultiByteToWideChar(CP_UTF8, 0, bytes.data(), size, wide.get(), units) == units);
  const int length = WideCharToMultiByte(CP_UTF8, 0, wide.get(), units, nullptr, 0, nullptr, nullptr);
  Check(length > 0);
  auto back = std::make_unique<char[]>(static_cast<std::size_t>(length));
  Check(WideCharToMultiByte(CP_UTF8, 0, wide.get(), units, back.get(), length, nullptr, nullptr) == length);
}

bool IsPairAt(std::string_view text, std::size_t i) {
  return IsDBCSLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() && DecodeGbk(text.substr(i, 2)).size() == 1;
}

// Lowering keeps every character where it was and its size, and a second lowering changes nothing.
void CheckLowerCasing(std::string_view bytes) {
  auto lowered = std::make_unique<char[]>(bytes.size() + 1);
  std::memcpy(lowered.get(), bytes.data(), bytes.size());
  const auto length = static_cast<DWORD>(bytes.size());
  Check(CharLowerBuffA(lowered.get(), length) == length);
  const std::string once(lowered.get(), bytes.size());
  Check(DecodeGbk(once).size() == DecodeGbk(bytes).size());
  for (std::size_t i = 0; i < bytes.size();) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    const bool pair = IsPairAt(bytes, i);
    Check(pair == IsPairAt(once, i));
    if (!pair && byte >= 'A' && byte <= 'Z') Check(once[i] == byte + ('a' - 'A'));
    i += pair ? 2 : 1;
  }
  Check(CharLowerBuffA(lowered.get(), length) == length);
  Check(std::string_view(lowered.get(), bytes.size()) == once);
}

std::string AsciiUpper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - ('a' - 'A'));
  }
  return text;
}

// Key paths and value names match without regard to ASCII case, whatever else they hold.
void CheckRegistryNames(std::string_view bytes) {
  static const bool seeded = [] {
    registry::SetString(HKEY_LOCAL_MACHINE, "SOFTWARE\\Fuzz\\Key", "Name", u"value");
    return true;
  }();
  (void)seeded;
  const std::string name(bytes.substr(0, bytes.find('\0')));
  HKEY opened = nullptr, openedUpper = nullptr;
  const LONG status = RegOpenKeyExA(HKEY_LOCAL_MACHINE, name.c_str(), 0, KEY_READ, &opened);
  const LONG statusUpper = RegOpenKeyExA(HKEY_LOCAL_MACHINE, AsciiUpper(name).c_str(), 0, KEY_READ, &openedUpper);
  Check(status == statusUpper);
  if (opened) RegCloseKey(opened);
  if (openedUpper) RegCloseKey(openedUpper);

  HKEY key = nullptr;
  Check(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "software\\fuzz\\KEY", 0, KEY_READ, &key) == ERROR_SUCCESS);
  DWORD size = 0, sizeUpper = 0;
  const LONG query = RegQueryValueExA(key, name.c_str(), nullptr, nullptr, nullptr, &size);
  const LONG queryUpper = RegQueryValueExA(key, AsciiUpper(name).c_str(), nullptr, nullptr, nullptr, &sizeUpper);
  Check(query == queryUpper && size == sizeUpper);
  RegCloseKey(key);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 4096) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CheckGbkBytes(bytes);
  std::u16string units(size / 2, u'\0');
  std::memcpy(units.data(), data, units.size() * 2);
  CheckUtf16(units);
  CheckUtf8(bytes);
  CheckLowerCasing(bytes);
  CheckRegistryNames(bytes);
  return 0;
}

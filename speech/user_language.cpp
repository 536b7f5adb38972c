/*
 * Finds one language source for the running system and turns every failure into 0 on the way, so
 * that GetUserUiLanguage needs a single fallback. PlatformUiLanguage chooses the source; the two
 * registry readers go through ReadHexValue and ParseHexNumber and keep the low 16 bits of the
 * locale.
 */
#include "speech/user_language.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <iterator>
#include <optional>

#include "platform/win/modules.h"
#include "platform/win/registry.h"
#include "platform/win/system_info.h"

namespace {
constexpr LANGID EnglishUnitedStates = 0x409;
// Languages that Windows NT before version 5 cannot show in its interface.
constexpr LANGID RightToLeftOrComplexScript[] = {0x401, 0x40D, 0x41E};

constexpr std::size_t LocaleArea = 64;
constexpr std::size_t ResourceLocaleArea = 32;

// Drops the sort order above the language: 0x00010407 gives 0x407.
LANGID LowWord(std::uint32_t value) { return static_cast<LANGID>(value & 0xFFFF); }

// Looked up at run time, as older systems lack the entry.
LANGID AskSystemUiLanguage() {
  const HMODULE kernel = LoadLibraryW(u"kernel32.dll");
  if (!kernel) return 0;
  const FARPROC entry = GetProcAddress(kernel, "GetUserDefaultUILanguage");
  const LANGID language = entry ? reinterpret_cast<LANGID (*)()>(entry)() : 0;
  FreeLibrary(kernel);
  return language;
}

template <std::size_t AreaSize>
std::optional<std::int32_t> ReadHexValue(const char* keyPath, const char* valueName) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_USERS, keyPath, 0, KEY_READ, &key) != ERROR_SUCCESS) return std::nullopt;
  std::array<char, AreaSize> area{};
  DWORD size = AreaSize;
  // A value longer than the area fails here and counts as absent.
  const LONG read = RegQueryValueExA(key, valueName, nullptr, nullptr, reinterpret_cast<BYTE*>(area.data()), &size);
  RegCloseKey(key);
  if (read != ERROR_SUCCESS) return std::nullopt;
  return ParseHexNumber(std::string_view(area.data(), area.size()));
}

LANGID ReadNtLocale() {
  const std::optional<std::int32_t> locale =
      ReadHexValue<LocaleArea>(".DEFAULT\\Control Panel\\International", "Locale");
  if (!locale) return 0;
  const LANGID language = LowWord(static_cast<std::uint32_t>(*locale));
  // A stored 0x40D, for example, comes back as 0x409.
  const bool unshown = std::ranges::find(RightToLeftOrComplexScript, language) != std::end(RightToLeftOrComplexScript);
  return unshown ? EnglishUnitedStates : language;
}

LANGID ReadResourceLocale() {
  const std::optional<std::int32_t> locale =
      ReadHexValue<ResourceLocaleArea>(".Default\\Control Panel\\desktop\\ResourceLocale", "");
  return locale ? LowWord(static_cast<std::uint32_t>(*locale)) : 0;
}

LANGID PlatformUiLanguage() {
  OSVERSIONINFOA version{};
  // GetVersionExA fails unless the size is set first.
  version.dwOSVersionInfoSize = sizeof version;
  if (!GetVersionExA(&version)) return 0;
  if (version.dwPlatformId != VER_PLATFORM_WIN32_NT) return ReadResourceLocale();
  return version.dwMajorVersion >= 5 ? AskSystemUiLanguage() : ReadNtLocale();
}
}  // namespace

LANGID GetUserUiLanguage() {
  const LANGID language = PlatformUiLanguage();
  return language != 0 ? language : GetUserDefaultLangID();
}

std::int32_t ParseHexNumber(std::string_view area) {
  // A terminated copy: the registry may have filled the area without a terminator.
  std::array<char, 65> text{};
  // Without a terminator find gives npos, and the cap of 64 leaves the last of the 65 zeros in
  // place to end the text.
  area = area.substr(0, std::min(area.find('\0'), text.size() - 1));
  std::ranges::copy(area, text.begin());
  // Read as 64 bits so that the clamp sees the whole value: FFFFFFFF becomes 2147483647, not -1.
  // Text without digits gives 0, which the callers above treat as no language.
  const long long value = std::strtoll(text.data(), nullptr, 16);
  return static_cast<std::int32_t>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

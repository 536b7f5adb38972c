/*
 * Answers Windows version and language queries from one mutex-guarded block of settings. Each
 * getter takes the lock and reads the stored value; a language without one is worked out from the
 * locale variables during that very call, so a changed environment shows up in the next answer.
 * The setters in system_info write to the same block, and Reset restores its initial state.
 */
#include "platform/win/system_info.h"

#include <array>
#include <cstdlib>
#include <mutex>
#include <string_view>

namespace {

constexpr LANGID EnglishUnitedStates = 0x409;
constexpr system_info::Version WindowsXp{VER_PLATFORM_WIN32_NT, 5, 1};
constexpr DWORD WindowsXpBuild = 2600;

struct LocaleLanguage {
  std::string_view locale;   // "ll_CC", or "ll" for a language's usual country
  LANGID id;
};

// Names are compared exactly and with regard to case, so full and bare names share one table. A
// bare entry catches countries that are not listed: de_LU has no entry of its own and ends up at
// de, 0x407.
constexpr std::array Languages{
    LocaleLanguage{"zh_CN", 0x804}, LocaleLanguage{"zh_TW", 0x404}, LocaleLanguage{"zh_HK", 0xC04},
    LocaleLanguage{"zh_SG", 0x1004}, LocaleLanguage{"zh_MO", 0x1404}, LocaleLanguage{"en_US", 0x409},
    LocaleLanguage{"en_GB", 0x809}, LocaleLanguage{"en_AU", 0xC09}, LocaleLanguage{"en_CA", 0x1009},
    LocaleLanguage{"de_DE", 0x407}, LocaleLanguage{"de_AT", 0xC07}, LocaleLanguage{"de_CH", 0x807},
    LocaleLanguage{"fr_FR", 0x40C}, LocaleLanguage{"fr_CA", 0xC0C}, LocaleLanguage{"fr_BE", 0x80C},
    LocaleLanguage{"es_ES", 0xC0A}, LocaleLanguage{"es_MX", 0x80A}, LocaleLanguage{"it_IT", 0x410},
    LocaleLanguage{"pt_BR", 0x416}, LocaleLanguage{"pt_PT", 0x816}, LocaleLanguage{"nl_NL", 0x413},
    LocaleLanguage{"ru_RU", 0x419}, LocaleLanguage{"pl_PL", 0x415}, LocaleLanguage{"ja_JP", 0x411},
    LocaleLanguage{"ko_KR", 0x412}, LocaleLanguage{"ar_SA", 0x401}, LocaleLanguage{"he_IL", 0x40D},
    LocaleLanguage{"th_TH", 0x41E},
    LocaleLanguage{"zh", 0x804}, LocaleLanguage{"en", 0x409}, LocaleLanguage{"de", 0x407},
    LocaleLanguage{"fr", 0x40C}, LocaleLanguage{"es", 0xC0A}, LocaleLanguage{"it", 0x410},
    LocaleLanguage{"pt", 0x816}, LocaleLanguage{"nl", 0x413}, LocaleLanguage{"ru", 0x419},
    LocaleLanguage{"pl", 0x415}, LocaleLanguage{"ja", 0x411}, LocaleLanguage{"ko", 0x412},
    LocaleLanguage{"ar", 0x401}, LocaleLanguage{"he", 0x40D}, LocaleLanguage{"th", 0x41E},
};

// Returns 0 for no match. No entry has that id, so LanguageOfLocale can test the result as a
// condition.
LANGID LookUp(std::string_view locale) {
  for (const auto& entry : Languages) {
    if (entry.locale == locale) return entry.id;
  }
  return 0;
}

// The first locale variable that is set, as POSIX orders them for messages.
std::string_view LocaleName() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    // A variable set to an empty string counts as unset, so an empty LC_ALL still lets LANG
    // decide. The view points into the environment's own storage and holds only until that
    // variable changes.
    if (value && *value) return value;
  }
  return {};
}

LANGID LanguageOfLocale() {
  std::string_view name = LocaleName();
  // Cuts off encoding and modifier: de_LU.UTF-8 becomes de_LU. Without either, find_first_of gives
  // npos and the whole name stays. C, POSIX and an empty name match neither lookup below and fall
  // through to 0x409.
  name = name.substr(0, name.find_first_of(".@"));
  if (LANGID id = LookUp(name)) return id;
  if (LANGID id = LookUp(name.substr(0, name.find('_')))) return id;
  return EnglishUnitedStates;
}

// Empty means different things here: without a version GetVersionExA fails, while without a
// language id the locale decides.
struct Settings {
  std::mutex mutex;
  std::optional<system_info::Version> version = WindowsXp;
  std::optional<LANGID> langId;
  std::optional<LANGID> uiLanguage;
};

// Lives until the process ends, so that static destructors of other layers and threads still running at
// exit may call in.
Settings& CurrentSettings() {
  static Settings& settings = *new Settings;
  return settings;
}

}  // namespace

BOOL GetVersionExA(OSVERSIONINFOA* info) {
  // The caller must fill in the size field beforehand. Both failure paths return before the first
  // write, so the structure is then left untouched.
  if (!info || info->dwOSVersionInfoSize != sizeof(OSVERSIONINFOA)) return FALSE;
  Settings& settings = CurrentSettings();
  std::lock_guard lock(settings.mutex);
  if (!settings.version) return FALSE;
  info->dwMajorVersion = settings.version->major;
  info->dwMinorVersion = settings.version->minor;
  info->dwBuildNumber = WindowsXpBuild;
  info->dwPlatformId = settings.version->platformId;
  info->szCSDVersion[0] = '\0';
  return TRUE;
}

LANGID GetUserDefaultLangID() {
  Settings& settings = CurrentSettings();
  std::lock_guard lock(settings.mutex);
  return settings.langId ? *settings.langId : LanguageOfLocale();
}

LANGID GetUserDefaultUILanguage() {
  Settings& settings = CurrentSettings();
  std::lock_guard lock(settings.mutex);
  return settings.uiLanguage ? *settings.uiLanguage : LanguageOfLocale();
}

namespace system_info {

void SetVersion(std::optional<Version> version) {
  Settings& settings = CurrentSettings();
  std::lock_guard lock(settings.mutex);
  settings.version = version;
}

void SetUserDefaultLangID(LANGID id) {
  Settings& settings = CurrentSettings();
  std::lock_guard lock(settings.mutex);
  settings.langId = id;
}

void SetUserDefaultUILanguage(LANGID id) {
  Settings& settings = CurrentSettings();
  std::lock_guard lock(settings.mutex);
  settings.uiLanguage = id;
}

void Reset() {
  Settings& settings = CurrentSettings();
  std::lock_guard lock(settings.mutex);
  settings.version = WindowsXp;
  // The language setters take a plain id and cannot clear one, so this is the way back to the
  // locale.
  settings.langId.reset();
  settings.uiLanguage.reset();
}

}  // namespace system_info
